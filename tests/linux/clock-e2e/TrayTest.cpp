// The clock's tray icon in a real XEmbed tray host, and its menu driven by real clicks.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"
#include "tests/linux/clock-e2e/support/XInput.h"

namespace {

// Starts a clock for each test, finds the icon it docked and works its menu with synthetic clicks
// and keys. SetUp leaves the window and the icon's place for the tests, and OpenMenu turns a
// picture of the popup into click positions, which the tests pick by index. Every test ends its
// own clock, by a signal or by the menu's exit item, and checks the exit status.
constexpr XRect kPlace{300, 250, 260, 260};
// "環境設定", "キャンセル", "終了" and the version information, separators aside.
constexpr std::size_t kMenuItems = 4;
// Indexes into the list OpenMenu returns, counted from the top; 0 is the settings item, which no
// test here clicks.
constexpr std::size_t kCancel = 1;
constexpr std::size_t kExit = 2;
constexpr std::size_t kAbout = 3;

class TrayMenu : public testing::Test {
protected:
    // The settings are written before the process starts, since the clock is to come up at that
    // place. A failed ASSERT here keeps GoogleTest from running the test body. The icon's place is
    // read once, so later clicks count on the icon staying where it docked.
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

    // Right-clicks the icon and returns the screen positions of the menu's items, top to bottom.
    std::vector<std::pair<int, int>> OpenMenu() {
        Click(icon.x + icon.width / 2, icon.y + icon.height / 2, 3);
        std::vector<Window> menus;
        // The condition also stores the popups it finds, so after a timeout the list is empty and
        // the caller gets no items, which its size check reports.
        WaitFor([&] { return !(menus = display.PopupMenus(clock->Pid())).empty(); });
        if (menus.empty())
            return {};
        const XRect menu = display.Place(menus.front());
        SleepMs(300); // drawn a moment after it is mapped
        std::vector<std::pair<int, int>> items;
        // Rows are counted from the top of the captured menu, so the menu's own position is added:
        // a row at 12 in a menu at y 500 is clicked at y 512, halfway across.
        for (const int row : TextRows(*display.Capture(menu)))
            items.emplace_back(menu.x + menu.width / 2, menu.y + row);
        return items;
    }

    bool MenuOpen() { return !display.PopupMenus(clock->Pid()).empty(); }

    // Declared before the clock and so destroyed after it: the home outlives the process that uses
    // it.
    const CClockHome home;
    CXDisplay display;
    std::unique_ptr<CClockProcess> clock;
    Window window = 0;
    XRect icon{};
};

TEST_F(TrayMenu, IconIsDockedAndShowsTheProgramsPicture) {
    EXPECT_GT(icon.width, 1);
    EXPECT_LE(icon.height, 24) << "within the 24 px tray";
    // The panel's own colour is what an icon that failed to load leaves.
    SleepMs(300);
    // One pixel, 4 to the left of the icon at half its height, stands for the panel's colour.
    const auto panel = display.Capture({icon.x - 4, icon.y + icon.height / 2, 1, 1});
    const auto picture = display.Capture(icon);
    int drawn = 0;
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
            drawn += picture->Pixel(x, y) != panel->Pixel(0, 0);
    // For a 24 by 24 icon the bound is 576 / 3 = 192, so at least 193 pixels must differ from the
    // panel.
    EXPECT_GT(drawn, icon.width * icon.height / 3) << "the icon is mostly blank";
    clock->Signal(SIGTERM);
    EXPECT_EQ(clock->WaitForExit(), 0);
}

TEST_F(TrayMenu, VersionItemOpensTheAboutBoxAndOkClosesIt) {
    const auto items = OpenMenu();
    ASSERT_EQ(items.size(), kMenuItems);
    Click(items[kAbout].first, items[kAbout].second);
    // Searches the clock's windows afresh on each call and gives 0 when none has the title, so it
    // serves to wait for both the opening and the closing.
    const auto aboutBox = [&]() -> Window {
        for (const Window w : display.ClientWindows(clock->Pid()))
            if (display.TextProperty(w, "_NET_WM_NAME") == "horaletのﾊﾞｰｼﾞｮﾝ情報")
                return w;
        return 0;
    };
    ASSERT_TRUE(WaitFor([&] { return aboutBox() != 0; })) << "no About box";
    RunProgram({"xdotool", "key", "Return"});
    EXPECT_TRUE(WaitFor([&] { return aboutBox() == 0; })) << "OK left the box open";
    // Spends 300 ms waiting for an exit that must not come: closing the box may not end the
    // program.
    EXPECT_FALSE(clock->WaitForExit(300)) << "the clock ended";
    clock->Signal(SIGTERM);
    EXPECT_EQ(clock->WaitForExit(), 0);
}

TEST_F(TrayMenu, ExitEndsTheClockWithThePlaceSaved) {
    RunProgram({"xdotool", "windowmove", std::to_string(window), "420", "330"});
    // The move must have happened before the exit is chosen, or the old x of 300 could be saved.
    ASSERT_TRUE(WaitFor([&] { return display.Place(window).x == 420; }));
    const auto items = OpenMenu();
    ASSERT_EQ(items.size(), kMenuItems);
    Click(items[kExit].first, items[kExit].second);
    // No signal is sent in this test, so the exit can only be the menu item's doing.
    ASSERT_EQ(clock->WaitForExit(), 0);
    const SettingsValues saved = home.Settings().Read();
    EXPECT_EQ(Find(saved, "X"), 420);
    EXPECT_EQ(Find(saved, "Y"), 330);
    EXPECT_EQ(Find(saved, "W"), kPlace.width);
}

TEST_F(TrayMenu, CancelAndEscapeCloseTheMenuAndTheClockRunsOn) {
    const std::string before = home.Settings().Text();
    const auto items = OpenMenu();
    ASSERT_EQ(items.size(), kMenuItems);
    Click(items[kCancel].first, items[kCancel].second);
    EXPECT_TRUE(WaitFor([&] { return !MenuOpen(); })) << "キャンセル left the menu open";

    // Opening it again also shows that cancelling left the icon and its menu working.
    ASSERT_EQ(OpenMenu().size(), kMenuItems);
    RunProgram({"xdotool", "key", "Escape"});
    EXPECT_TRUE(WaitFor([&] { return !MenuOpen(); })) << "Escape left the menu open";

    EXPECT_FALSE(clock->WaitForExit(500)) << "the clock ended";
    EXPECT_EQ(home.Settings().Text(), before) << "nothing is saved";
    clock->Signal(SIGTERM);
    EXPECT_EQ(clock->WaitForExit(), 0);
}

} // namespace
