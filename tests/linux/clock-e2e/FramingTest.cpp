// The clock under a window manager that frames a new window at 0,0 and places the frame only a
// moment later, telling nobody: whatever Qt took for the clock's place meanwhile must not be what
// the clock works from once it is on the screen. This manager offers no move of its own either, so
// a drag moves the window from the place Qt believes it has.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/FramingWindowManager.h"
#include "tests/linux/clock-e2e/support/PrivateDisplay.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"
#include "tests/linux/clock-e2e/support/XInput.h"

namespace {

constexpr XRect kClock{600, 500, 201, 201};
// Long enough for the clock to have handled the ConfigureNotify sent while its frame is at 0,0.
constexpr int kPlacingDelayMs = 500;

class FramedLate : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_screen.Started()) << "no Xvfb";
        ASSERT_TRUE(m_manager.Running()) << "the window manager did not start";
        m_home.Settings().Write({{"X", kClock.x},
                                 {"Y", kClock.y},
                                 {"W", kClock.width},
                                 {"H", kClock.height},
                                 {"CTRANSPARENT", 0xFFFFFF}});
    }

    CPrivateDisplay m_screen;
    CFramingWindowManager m_manager{kPlacingDelayMs};
    const CClockHome m_home;
};

TEST_F(FramedLate, SettingsDialogOpensCentredOverTheClock) {
    CXDisplay display;
    CClockProcess clock(m_home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitFor([&] { return display.Place(window) == kClock; }))
        << "clock at " << ToString(display.Place(window));
    // With no tray on this display a right click shows the menu; its first item is the settings.
    Click(kClock.x + 100, kClock.y + 60, 3);
    ASSERT_TRUE(WaitFor([&] { return !display.PopupMenus(clock.Pid()).empty(); })) << "no menu";
    SleepMs(300);
    RunProgram({"xdotool", "key", "Down", "Return"});
    const Window dialog = clock.WaitForOtherWindow(window);
    ASSERT_NE(dialog, 0u) << "no settings dialog";
    // This manager lists a window only once its frame is where it stays.
    const XRect place = display.Place(dialog);
    const XOffset off = CentreOffset(place, kClock);
    // This manager's frames have no border or title bar: centred means centred.
    EXPECT_LE(std::abs(off.dx), 1) << "dialog at " << ToString(place);
    EXPECT_LE(std::abs(off.dy), 1) << "dialog at " << ToString(place);
    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

TEST_F(FramedLate, DragMovesTheClockFromWhereItIs) {
    CXDisplay display;
    CClockProcess clock(m_home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitFor([&] { return display.Place(window) == kClock; }))
        << "clock at " << ToString(display.Place(window));
    const XRect moved{kClock.x + 50, kClock.y + 40, kClock.width, kClock.height};
    Drag(kClock.x + 100, kClock.y + 60, moved.x + 100, moved.y + 60);
    WaitFor([&] { return display.Place(window) == moved; }, 3000);
    EXPECT_EQ(ToString(display.Place(window)), ToString(moved));

    clock.Signal(SIGTERM);
    ASSERT_EQ(clock.WaitForExit(), 0);
    const SettingsValues saved = m_home.Settings().Read();
    EXPECT_EQ(Find(saved, "X"), moved.x);
    EXPECT_EQ(Find(saved, "Y"), moved.y);
}

} // namespace
