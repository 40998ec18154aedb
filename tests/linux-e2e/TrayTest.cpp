// The clock's tray icon in a real XEmbed tray host, and its menu driven by real clicks.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/linux-e2e/support/ClockProcess.h"
#include "tests/linux-e2e/support/WaitFor.h"
#include "tests/linux-e2e/support/XDisplay.h"
#include "tests/linux-e2e/support/XInput.h"

namespace {

// Drives the clock from outside: it is started with a known window rectangle in its settings, its
// docked icon is found through the display, and clicks and keys are sent to it as a user would
// send them. SetUp must see both the window and the icon before a test begins, since the tests
// reuse the window id and the icon's place measured there. The results are read from the windows
// on the display, the exit code and the settings saved on exit.
constexpr XRect kPlace{300, 250, 260, 260};

class TrayMenu : public testing::Test {
protected:
    void SetUp() override {
        home.Settings().Write(
            {{"X", kPlace.x}, {"Y", kPlace.y}, {"W", kPlace.width}, {"H", kPlace.height}});
        clock = std::make_unique<CClockProcess>(home);
        window = clock->WaitForWindow();
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(WaitFor([&] { return !display.TrayIcons(clock->Pid()).empty(); }))
            << "the icon never docked";
        icon = display.Place(display.TrayIcons(clock->Pid()).front());
    }

    // Right-clicks the icon and returns the menu that opens.
    XRect OpenMenu() {
        Click(icon.x + icon.width / 2, icon.y + icon.height / 2, 3);
        std::vector<Window> popups;
        // A timeout is not reported here: popups stays empty, an empty rectangle is returned, and
        // the callers' check of its height fails the test.
        WaitFor([&] { return !(popups = display.PopupWindows(clock->Pid())).empty(); });
        return popups.empty() ? XRect{} : display.Place(popups.front());
    }

    bool MenuOpen() { return !display.PopupWindows(clock->Pid()).empty(); }

    // Members are destroyed in reverse order, so the clock object goes before the home it was
    // started with.
    const CClockHome home;
    CXDisplay display;
    std::unique_ptr<CClockProcess> clock;
    Window window = 0;
    XRect icon{};
};

TEST_F(TrayMenu, IconIsDockedAtTheTrayHostsSize) {
    EXPECT_GT(icon.width, 1);
    EXPECT_LE(icon.height, 24) << "within the 24 px tray";
    clock->Signal(SIGTERM);
    EXPECT_EQ(clock->WaitForExit(), 0);
}

TEST_F(TrayMenu, ExitEndsTheClockWithThePlaceSaved) {
    RunProgram({"xdotool", "windowmove", std::to_string(window), "420", "330"});
    // The move takes effect some time after xdotool returns; exiting sooner could save the old x
    // of 300.
    ASSERT_TRUE(WaitFor([&] { return display.Place(window).x == 420; }));
    const XRect menu = OpenMenu();
    ASSERT_GT(menu.height, 0) << "no menu";
    // "終了" is the last item.
    Click(menu.x + menu.width / 2, menu.y + menu.height - 10);
    ASSERT_EQ(clock->WaitForExit(), 0);
    const SettingsValues saved = home.Settings().Read();
    EXPECT_EQ(Find(saved, "X"), 420);
    EXPECT_EQ(Find(saved, "Y"), 330);
    EXPECT_EQ(Find(saved, "W"), kPlace.width);
}

TEST_F(TrayMenu, EscapeClosesTheMenuAndTheClockRunsOn) {
    ASSERT_GT(OpenMenu().height, 0) << "no menu";
    RunProgram({"xdotool", "key", "Escape"});
    EXPECT_TRUE(WaitFor([&] { return !MenuOpen(); }));
    EXPECT_FALSE(clock->WaitForExit(500));
    clock->Signal(SIGTERM);
    EXPECT_EQ(clock->WaitForExit(), 0);
}

} // namespace
