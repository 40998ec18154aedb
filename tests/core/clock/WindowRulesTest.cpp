// The press, square-resize and size-command rules of the clock window.
#include "core/clock/WindowRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "core/config/ClockConfig.h"
#include "tests/CaseName.h"

// Checks the rules that decide what a mouse press on the clock does and how a resize is kept
// square. IsInResizeCorner finds the corner square, PressActionAt is tested at points in and out
// of that square together with the two forbidding flags, and SquareResize and SizeCommandPosition
// are tested on their own.
void PrintTo(const WindowRect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

struct CornerCase {
    int x;
    int y;
    int edge;
    bool inside;
};

void PrintTo(const CornerCase& c, std::ostream* out) {
    *out << "(" << c.x << ", " << c.y << ") edge " << c.edge;
}

class ResizeCorner : public testing::TestWithParam<CornerCase> {};

// Both coordinates must reach 413 - 8 = 405, the same place where the face tests expect the drawn
// square; (404, 412) is one column short.
TEST_P(ResizeCorner, MatchesTheSquareTheFaceFills) {
    const CornerCase& c = GetParam();
    EXPECT_EQ(IsInResizeCorner(c.x, c.y, 413, 413, c.edge), c.inside);
}

// An edge of INT_MIN has to count as no square, although 413 - INT_MIN does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Window413, ResizeCorner,
    testing::Values(CornerCase{405, 405, 8, true}, CornerCase{412, 412, 8, true},
                    CornerCase{404, 412, 8, false}, CornerCase{412, 404, 8, false},
                    // No square: every press in the client area moves.
                    CornerCase{412, 412, 0, false}, CornerCase{412, 412, -8, false},
                    CornerCase{412, 412, INT_MIN, false},
                    // A square larger than the window takes all of it.
                    CornerCase{0, 0, 413, true}, CornerCase{0, 0, INT_MAX, true},
                    // Presses are signed: a captured press left of the window is not inside.
                    CornerCase{-1, 412, 413, false}),
    [](const testing::TestParamInfo<CornerCase>& testInfo) {
        const CornerCase& c = testInfo.param;
        // SignedName keeps the minus sign out of the name: (412, 412) with edge -8 becomes
        // At412_412EdgeMinus8.
        return "At" + SignedName(c.x) + "_" + SignedName(c.y) + "Edge" + SignedName(c.edge);
    });

struct PressCase {
    int x;
    int y;
    int noMove;
    int noSize;
    PressAction action;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << "(" << c.x << ", " << c.y << ") nomove " << c.noMove << " nosize " << c.noSize;
}

class PressActionTable : public testing::TestWithParam<PressCase> {};

TEST_P(PressActionTable, CornerResizesElsewhereMovesUnlessForbidden) {
    const PressCase& c = GetParam();
    CClockConfig config;
    // The record is not loaded here, so the edge must be set; 8 puts the start of the corner at
    // 405.
    config.m_nEdge = 8;
    config.m_bNoMove = c.noMove;
    config.m_bNoSize = c.noSize;
    EXPECT_EQ(PressActionAt(c.x, c.y, 413, 413, config), c.action);
}

INSTANTIATE_TEST_SUITE_P(Flags, PressActionTable,
                         testing::Values(PressCase{100, 100, 0, 0, PressAction::Move},
                                         PressCase{405, 405, 0, 0, PressAction::Resize},
                                         PressCase{100, 100, 1, 0, PressAction::None},
                                         PressCase{405, 405, 1, 0, PressAction::Resize},
                                         // A forbidden resize does not fall back to a move.
                                         PressCase{405, 405, 0, 1, PressAction::None},
                                         PressCase{100, 100, 0, 1, PressAction::Move},
                                         PressCase{100, 100, -1, 0, PressAction::None}),
                         [](const testing::TestParamInfo<PressCase>& testInfo) {
                             const PressCase& c = testInfo.param;
                             // The table presses only at 100 and 405, so x alone tells the corner
                             // from the rest.
                             std::string name = c.x >= 405 ? "Corner" : "Face";
                             // The flag's value goes into the name because 1 and -1 both forbid
                             // the move and would otherwise give two cases one name.
                             if (c.noMove)
                                 name += "NoMove" + SignedName(c.noMove);
                             if (c.noSize)
                                 name += "NoSize" + SignedName(c.noSize);
                             return name;
                         });

// In the first case 300 by 200 becomes 200 by 200, so right moves to 100 + 200 = 300 while left
// and top stay.
TEST(SquareResize, ShorterSideWinsAndTopLeftStays) {
    const struct {
        WindowRect proposed;
        WindowRect squared;
    } cases[] = {
        {{100, 50, 400, 250}, {100, 50, 300, 250}},
        {{100, 50, 300, 350}, {100, 50, 300, 250}},
        {{-50, -20, 150, 180}, {-50, -20, 150, 180}},
        {{-50, 10, 250, 210}, {-50, 10, 150, 210}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SquareResize(c.proposed), c.squared) << testing::PrintToString(c.proposed);
    }
}

TEST(SizeCommandPosition, PacksSixteenBitsOfEachCoordinate) {
    // x takes the low half and y the high half: 405 is 0x195 and 412 is 0x19C.
    EXPECT_EQ(SizeCommandPosition(405, 412), 0x019C0195u);
    // A negative x must be cut to 16 bits before joining, or its sign bits would overwrite y.
    EXPECT_EQ(SizeCommandPosition(-1, 3), 0x0003FFFFu);
    EXPECT_EQ(SizeCommandPosition(3, -2), 0xFFFE0003u);
    // Higher bits are dropped: 0x12345 leaves 0x2345.
    EXPECT_EQ(SizeCommandPosition(0x12345, 0x6789A), 0x789A2345u);
}

} // namespace
