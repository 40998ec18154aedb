// Dragging the real clock with the X display's own pointer: anywhere moves it, the corner square
// resizes it from the bottom-right, Shift keeps it square, the no-move and no-size settings hold,
// and the place it ends up at is what the settings file keeps.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"
#include "tests/linux/clock-e2e/support/XInput.h"

namespace {

constexpr XRect kStart{200, 200, 413, 413};

struct DragCase {
    const char* name;
    SettingsValues settings;
    int pressX; // in the window
    int pressY;
    int dx;
    int dy;
    bool shift;
    XRect expected;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class Dragging : public testing::TestWithParam<DragCase> {};

TEST_P(Dragging, EndsWhereTheRulesSayAndIsSavedThere) {
    const DragCase& c = GetParam();
    const CClockHome home;
    SettingsValues stored{
        {"X", kStart.x}, {"Y", kStart.y}, {"W", kStart.width}, {"H", kStart.height}};
    stored.insert(c.settings.begin(), c.settings.end());
    home.Settings().Write(stored);
    CXDisplay display;
    CClockProcess clock(home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitFor([&] { return display.Place(window) == kStart; }));

    // The press must meet the face as it is shown: its shape with the key cut out, or whole.
    const bool keyedOut = !Find(c.settings, "CTRANSPARENT");
    ASSERT_TRUE(
        WaitFor([&] { return Contains(display.Shape(window), c.pressX, c.pressY) != keyedOut; }));

    const int x = kStart.x + c.pressX, y = kStart.y + c.pressY;
    Drag(x, y, x + c.dx, y + c.dy, c.shift);
    WaitFor([&] { return display.Place(window) == c.expected; }, 3000);
    EXPECT_EQ(ToString(display.Place(window)), ToString(c.expected));

    clock.Signal(SIGTERM);
    ASSERT_EQ(clock.WaitForExit(), 0);
    const SettingsValues saved = home.Settings().Read();
    const XRect storedPlace{static_cast<int>(Find(saved, "X").value_or(-1)),
                            static_cast<int>(Find(saved, "Y").value_or(-1)),
                            static_cast<int>(Find(saved, "W").value_or(-1)),
                            static_cast<int>(Find(saved, "H").value_or(-1))};
    EXPECT_EQ(ToString(storedPlace), ToString(c.expected));
}

// The key colour white is drawn nowhere, so every pixel of the face belongs to the window.
const SettingsValues kOpaque{{"CTRANSPARENT", 0xFFFFFF}};
const SettingsValues kNoMove{{"CTRANSPARENT", 0xFFFFFF}, {"BNOMOVE", 1}};
const SettingsValues kNoSize{{"CTRANSPARENT", 0xFFFFFF}, {"BNOSIZE", 1}};

// Presses 4 px inside the bottom-right corner lie on the 8 px corner square.
const DragCase kCases[] = {
    {"PressOnTheFaceMoves", kOpaque, 100, 150, 150, 100, false, {350, 300, 413, 413}},
    {"MovedPastTheLeftEdge", kOpaque, 100, 150, -250, 0, false, {-50, 200, 413, 413}},
    {"PressOnTheCornerResizes", kOpaque, 409, 409, -113, -213, false, {200, 200, 300, 200}},
    // The window manager keeps it square through a 1:1 aspect hint, and openbox always makes
    // the side the width the pointer gave.
    {"ShiftKeepsItSquare", kOpaque, 409, 409, -113, -213, true, {200, 200, 300, 300}},
    {"NoMoveIgnoresAPressOnTheFace", kNoMove, 100, 150, 150, 100, false, kStart},
    {"NoMoveStillResizes", kNoMove, 409, 409, -113, -213, false, {200, 200, 300, 200}},
    {"NoSizeNeitherResizesNorMoves", kNoSize, 409, 409, -113, -213, false, kStart},
    // With the shipped colours the background is keyed out: a press there, beyond the reach of
    // every hand, reaches the desktop.
    {"PressOnTheKeyedBackgroundGoesThrough", {}, 12, 12, 150, 100, false, kStart},
};

INSTANTIATE_TEST_SUITE_P(Cases, Dragging, testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// openbox reads the aspect when its resize begins: a hint that came with the first motion would
// leave the start of the resize free.
TEST(DragStart, ShiftPressOnTheCornerAsksForASquareBeforeAnyMotion) {
    const CClockHome home;
    home.Settings().Write({{"X", kStart.x},
                           {"Y", kStart.y},
                           {"W", kStart.width},
                           {"H", kStart.height},
                           {"CTRANSPARENT", 0xFFFFFF}});
    CXDisplay display;
    CClockProcess clock(home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitFor([&] { return display.Place(window) == kStart; }));
    EXPECT_FALSE(display.HasSquareAspectHint(window));
    {
        const CKeyHeld shift("shift");
        const CButtonHeld press(kStart.x + 409, kStart.y + 409);
        EXPECT_TRUE(WaitFor([&] { return display.HasSquareAspectHint(window); }, 1000));
        EXPECT_EQ(ToString(display.Place(window)), ToString(kStart)) << "it moved without motion";
    }
    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

} // namespace
