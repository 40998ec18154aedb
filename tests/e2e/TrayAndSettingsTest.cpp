// The running clock reached the way a user reaches it: a right click opens the settings, whose
// "適用" and "設定" change the face on screen and the settings key, and the notification-area
// menu's "終了" ends the program with its place and size saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "clock/ClockFace.h"
#include "res/resource.h"
#include "tests/e2e/support/ClockProcess.h"
#include "tests/e2e/support/ConfigKey.h"
#include "tests/e2e/support/FaceSamples.h"
#include "tests/e2e/support/LoadedConfig.h"
#include "tests/e2e/support/ProgramCopy.h"
#include "tests/e2e/support/Rect.h"
#include "tests/e2e/support/ScreenShot.h"
#include "tests/e2e/support/UnixCommand.h"
#include "tests/e2e/support/WaitFor.h"
#include "tests/e2e/support/WindowPlace.h"

namespace {

constexpr wchar_t kSettingsTitle[] = L"環境設定 - horalet Ver2.0";
const RECT kPlace = PlaceAndSize(300, 200, 301, 301);
// Opaque, so a click anywhere on the face reaches the clock, and no hand is keyed out.
const RegNumbers kStored = {{L"X", kPlace.left},
                            {L"Y", kPlace.top},
                            {L"W", kPlace.right - kPlace.left},
                            {L"H", kPlace.bottom - kPlace.top},
                            {L"CBACKGROUND", 0x404040},
                            {L"CTRANSPARENT", 0xFFFFFF},
                            {L"BSECOND", 0}};

bool XDoTool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    const UnixCommandResult result = RunUnixCommand(argv);
    return result.finished && result.status == 0;
}

bool XClick(POINT at, int button) {
    // No --sync: xdotool then waits seconds for a motion that a pointer already in place never
    // makes; the click is queued behind the move anyway.
    return XDoTool(
        {"mousemove", std::to_string(at.x), std::to_string(at.y), "click", std::to_string(button)});
}

// A window of the clock's that another window owns: the colour chooser of the settings dialog.
HWND FindOwnedDialog(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t name[16] = {};
            GetClassNameW(hWnd, name, 16);
            if (wcscmp(name, L"#32770") != 0 || GetWindow(hWnd, GW_OWNER) != s->owner ||
                !IsWindowVisible(hWnd))
                return TRUE;
            s->found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DWORD StoredNumber(const CConfigKey& key, const wchar_t* name) {
    const RegValues values = key.ReadAll();
    const auto it = values.find(name);
    return it == values.end() ? 0xDEADBEEF : it->second.number;
}

// How many samples of the hour hand do not show `color` in a capture made now, with the first
// of them described; none means the hand is drawn as configured.
int HourHandMismatches(const CClockConfig& config, ColorRef color, std::string& first) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const CScreenShot shot(kPlace);
    const ClockFace face = ComputeClockFace(shot.Width(), shot.Height(),
                                            FaceTime{now.wHour, now.wMinute, now.wSecond}, config);
    int samples = 0, wrong = 0;
    for (const FaceSample& sample : FaceSamples(face)) {
        if (sample.part != FacePart::Hour)
            continue;
        ++samples;
        const ColorRef seen = shot.Pixel(sample.x, sample.y);
        if (seen == color)
            continue;
        if (wrong++ == 0) {
            char text[96];
            snprintf(text, sizeof text, "(%d, %d) shows 0x%06x", sample.x, sample.y,
                     static_cast<unsigned>(seen));
            first = text;
        }
    }
    return samples == 0 ? -1 : wrong;
}

class TrayAndSettings : public testing::Test {
protected:
    void SetUp() override {
        if (!CanRunUnixCommands())
            GTEST_SKIP() << "real clicks go through the X display, which only Wine reaches";
        key.WriteNumbers(kStored);
        clock.emplace(program);
        clockWindow = clock->WaitForClockWindow();
        ASSERT_NE(clockWindow, nullptr);
        ASSERT_EQ(WaitForRect(clockWindow, kPlace), kPlace);
    }

    // A real right click on the face, and the settings dialog it opens. The window manager may
    // take a first click for itself while it hands the clock the focus, so the user clicks again;
    // a click that arrives while the dialog is already open is dropped by the program.
    HWND RightClickForSettings() {
        HWND settings = nullptr;
        for (int attempt = 0; attempt < 3 && !settings; ++attempt) {
            EXPECT_TRUE(XClick({kPlace.left + 40, kPlace.top + 40}, 3));
            WaitFor([&] { return (settings = FindWindowW(L"#32770", kSettingsTitle)) != nullptr; },
                    3000);
        }
        return settings;
    }

    void EndClock() {
        PostMessageW(clockWindow, WM_CLOSE, 0, 0);
        EXPECT_TRUE(clock->WaitForExit());
    }

    const CProgramCopy program{UniqueAppName(L"menus")};
    const CConfigKey key{program.AppName()};
    std::optional<CClockProcess> clock; // started once its settings are in place
    HWND clockWindow = nullptr;
};

TEST_F(TrayAndSettings, ApplyChangesTheFaceOnScreenAndTheKey) {
    const HWND settings = RightClickForSettings();
    ASSERT_NE(settings, nullptr) << "a right click on the clock opened no settings dialog";

    SetDlgItemTextW(settings, IDC_WIDTH_HOUR, L"21");
    PostMessageW(settings, WM_COMMAND, MAKEWPARAM(IDC_COLOR_HOUR, STN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(settings, IDC_COLOR_HOUR)));
    HWND chooser = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (chooser = FindOwnedDialog(settings)) != nullptr; }))
        << "the hour swatch opened no colour chooser";
    constexpr ColorRef kPicked = 0x8000FF;
    SetDlgItemInt(chooser, 706, 0xFF, FALSE);
    SetDlgItemInt(chooser, 707, 0x00, FALSE);
    SetDlgItemInt(chooser, 708, 0x80, FALSE);
    PostMessageW(chooser, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));

    PostMessageW(settings, WM_COMMAND, IDC_APPLY, 0);
    EXPECT_TRUE(WaitFor([&] {
        return StoredNumber(key, L"CHOUR") == kPicked && StoredNumber(key, L"WHOUR") == 21;
    }));
    // "適用" leaves the dialog open; "中止" then keeps what was applied.
    EXPECT_TRUE(IsWindowVisible(settings));
    PostMessageW(settings, WM_COMMAND, IDC_ABORT, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(settings); }));

    // The dialog stood over the face; with it gone the whole face is in view.
    RegNumbers applied = kStored;
    applied.insert(applied.end(), {{L"CHOUR", kPicked}, {L"WHOUR", 21}});
    int wrong = -1;
    std::string first;
    WaitFor(
        [&] { return (wrong = HourHandMismatches(LoadedConfig(applied), kPicked, first)) == 0; });
    EXPECT_EQ(wrong, 0) << "the hour hand on screen is not drawn in the applied colour and width; "
                        << first;
    EXPECT_EQ(StoredNumber(key, L"CHOUR"), kPicked);
    EndClock();
}

TEST_F(TrayAndSettings, SetStoresAndAppliesAfterTheDialogCloses) {
    const HWND settings = RightClickForSettings();
    ASSERT_NE(settings, nullptr);
    SetDlgItemTextW(settings, IDC_WIDTH_SCALE, L"4");
    SetDlgItemTextW(settings, IDC_END_HOUR, L"45");
    PostMessageW(settings, WM_COMMAND, IDC_SET, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(settings); }));
    // The save writes one value after the other: wait for both.
    EXPECT_TRUE(WaitFor(
        [&] { return StoredNumber(key, L"WSCALE") == 4 && StoredNumber(key, L"PEHOUR") == 45; }));
    EndClock();
}

// The notification area as Wine shows it: an X window whose square cells hold the icons; ours is
// the only one, in the first cell.
TEST_F(TrayAndSettings, TrayMenuExitEndsTheProgramWithPlaceAndSizeSaved) {
    // Moved first, so what is saved at the end is a place the program did not start with.
    const RECT moved = PlaceAndSize(250, 180, 301, 301);
    ASSERT_TRUE(PlaceWindow(clockWindow, moved));

    // The icon arrives a moment after the window shows; a click before the tray is on screen
    // would land on the desktop and open the window manager's own menu.
    std::string tray;
    WaitFor([&] {
        const UnixCommandResult found =
            RunUnixCommand({"xdotool", "search", "--onlyvisible", "--name", "^Wine System Tray$"});
        tray = found.finished && found.status == 0 ? found.output.substr(0, found.output.find('\n'))
                                                   : "";
        return !tray.empty();
    });
    if (tray.empty())
        GTEST_SKIP() << "no notification area on this display";
    const UnixCommandResult size = RunUnixCommand({"xwininfo", "-id", tray});
    const auto at = size.output.find("Height:");
    ASSERT_NE(at, std::string::npos) << size.output;
    const std::string half = std::to_string(std::stoi(size.output.substr(at + 7)) / 2);
    ASSERT_TRUE(XDoTool({"mousemove", "--window", tray, half, half, "click", "3"}));

    HWND menu = nullptr;
    const bool shown = WaitFor([&] { return (menu = FindWindowW(L"#32768", nullptr)) != nullptr; });
    if (!shown)
        XDoTool({"key", "Escape"}); // whatever menu did open must not take the next test's clicks
    ASSERT_TRUE(shown) << "a right click on the tray icon showed no menu";
    // Another process's menu handle means nothing here, but its window does: "終了" is the last
    // item, at the bottom edge (the items themselves are checked in the window tests).
    RECT shownAt{};
    ASSERT_TRUE(GetWindowRect(menu, &shownAt));
    ASSERT_TRUE(XClick({(shownAt.left + shownAt.right) / 2, shownAt.bottom - 8}, 1));

    ASSERT_TRUE(clock->WaitForExit());
    EXPECT_EQ(clock->ExitCode(), 0u);
    EXPECT_EQ(StoredRect(key.ReadAll()), moved);
}

} // namespace
