// Moving and resizing the running clock with the X display's own mouse: a drag on the face moves
// it, a drag on the corner square resizes it, square while Shift is held, each stopped by its own
// setting; the new place and size reach the settings key.
#include <gtest/gtest.h>

#include <optional>

#include "tests/windows/e2e/support/ClockProcess.h"
#include "tests/windows/e2e/support/ConfigKey.h"
#include "tests/windows/e2e/support/ProgramCopy.h"
#include "tests/windows/e2e/support/Rect.h"
#include "tests/windows/e2e/support/UnixCommand.h"
#include "tests/windows/e2e/support/WindowPlace.h"
#include "tests/windows/e2e/support/XInput.h"

namespace {

constexpr UINT kApplySettingsMessage = WM_USER + 101;

constexpr LONG kLeft = 200, kTop = 150, kSide = 301, kEdge = 12;
const RECT kStart = PlaceAndSize(kLeft, kTop, kSide, kSide);
// Far from the corner square, and a press well inside it.
const POINT kOnFace{kLeft + 60, kTop + 60};
const POINT kOnCorner{kLeft + kSide - kEdge / 2, kTop + kSide - kEdge / 2};
constexpr POINT kDragBy{130, 90};
constexpr POINT kSizeBy{90, 40};

const RECT kMoved = PlaceAndSize(kLeft + kDragBy.x, kTop + kDragBy.y, kSide, kSide);
const RECT kResized = PlaceAndSize(kLeft, kTop, kSide + kSizeBy.x, kSide + kSizeBy.y);
const RECT kSquare = PlaceAndSize(kLeft, kTop, kSide + kSizeBy.y, kSide + kSizeBy.y);

struct DragCase {
    const char* name;
    DWORD noMove;
    DWORD noSize;
    bool onCorner;
    bool withShift;
    RECT expected;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseDrag : public testing::TestWithParam<DragCase> {};

TEST_P(MouseDrag, PlacesTheWindowAndTheKeyFollows) {
    if (!CanRunUnixCommands())
        GTEST_SKIP() << "the mouse is driven on the X display, which only Wine reaches";
    const DragCase& c = GetParam();
    const CProgramCopy program(UniqueAppName(L"drag"));
    const CConfigKey key(program.AppName());
    // An opaque background: pixels in the key colour would let the press through to the desktop.
    key.WriteNumbers({{L"X", kLeft},
                      {L"Y", kTop},
                      {L"W", kSide},
                      {L"H", kSide},
                      {L"WEDGE", kEdge},
                      {L"CBACKGROUND", 0x404040},
                      {L"BNOMOVE", c.noMove},
                      {L"BNOSIZE", c.noSize}});
    CClockProcess clock(program);
    const HWND hWnd = clock.WaitForClockWindow();
    ASSERT_NE(hWnd, nullptr) << "no clock window";
    ASSERT_EQ(WaitForRect(hWnd, kStart), kStart);

    // Also the sign that the window manager has taken the window on, which its move loop needs.
    ASSERT_TRUE(XActivate(hWnd)) << "the clock never became the active window";

    const POINT from = c.onCorner ? kOnCorner : kOnFace;
    const POINT by = c.onCorner ? kSizeBy : kDragBy;
    {
        std::optional<CXHeldShift> shift;
        if (c.withShift) {
            shift.emplace(hWnd);
            ASSERT_TRUE(shift->Held());
        }
        ASSERT_TRUE(XDrag(from, POINT{from.x + by.x, from.y + by.y}));
    }
    WaitForRect(hWnd, c.expected);
    EXPECT_EQ(WaitForSettledRect(hWnd), c.expected);

    // A save on apply takes the place and size as the move and size handlers kept them.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(
        SendMessageTimeoutW(hWnd, kApplySettingsMessage, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(StoredRect(key.ReadAll()), c.expected) << "kept while running";

    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(clock.WaitForExit());
    EXPECT_EQ(StoredRect(key.ReadAll()), c.expected) << "saved at the end";
}

INSTANTIATE_TEST_SUITE_P(
    FaceOrCorner, MouseDrag,
    testing::Values(DragCase{"FaceMoves", 0, 0, false, false, kMoved},
                    DragCase{"CornerResizes", 0, 0, true, false, kResized},
                    DragCase{"CornerWithShiftStaysSquare", 0, 0, true, true, kSquare},
                    DragCase{"NoMoveKeepsThePlace", 1, 0, false, false, kStart},
                    DragCase{"NoSizeKeepsSizeAndPlace", 0, 1, true, false, kStart},
                    DragCase{"NoMoveStillResizes", 1, 0, true, false, kResized},
                    DragCase{"NoSizeStillMoves", 0, 1, false, false, kMoved}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
