// The running clock reached the way a user reaches it: a right click opens the settings, whose
// "適用" and "設定" change the face on screen and the settings key, and the notification-area
// menu's "終了" ends the program with its place and size saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "HoraletVersion.h"
#include "core/clock/ClockFace.h"
#include "tests/support/FaceSamples.h"
#include "tests/windows/clock/DibCanvas.h"
#include "tests/windows/e2e/support/ClockProcess.h"
#include "tests/windows/e2e/support/ConfigKey.h"
#include "tests/windows/e2e/support/LoadedConfig.h"
#include "tests/windows/e2e/support/ProgramCopy.h"
#include "tests/windows/e2e/support/Rect.h"
#include "tests/windows/e2e/support/ScreenShot.h"
#include "tests/windows/e2e/support/TrayIcon.h"
#include "tests/windows/e2e/support/UnixCommand.h"
#include "tests/windows/e2e/support/WaitFor.h"
#include "tests/windows/e2e/support/WindowPlace.h"
#include "tests/windows/e2e/support/XInput.h"
#include "windows/res/resource.h"

namespace {

constexpr wchar_t kSettingsTitle[] = L"環境設定 - horalet Ver" HORALET_VERSION_TEXT;
const RECT kPlace = PlaceAndSize(300, 200, 301, 301);
// Opaque, so a click anywhere on the face reaches the clock, and no hand is keyed out.
const RegNumbers kStored = {{L"X", kPlace.left},
                            {L"Y", kPlace.top},
                            {L"W", kPlace.right - kPlace.left},
                            {L"H", kPlace.bottom - kPlace.top},
                            {L"CBACKGROUND", 0x404040},
                            {L"CTRANSPARENT", 0xFFFFFF},
                            {L"BSECOND", 0}};

bool Succeeds(const std::vector<std::string>& argv) {
    const UnixCommandResult result = RunUnixCommand(argv);
    return result.finished && result.status == 0;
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

// How many samples of the minute hand do not show `color` in a capture made now, with the first
// of them described; none means the hand is drawn as configured. The minute hand, because nothing
// is drawn over it while the second hand is hidden: the hour hand lies wholly under it for a few
// minutes each time the two meet.
int MinuteHandMismatches(const CClockConfig& config, ColorRef color, std::string& first) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const CScreenShot shot(kPlace);
    const ClockFace face = ComputeClockFace(shot.Width(), shot.Height(),
                                            FaceTime{now.wHour, now.wMinute, now.wSecond}, config);
    int samples = 0, wrong = 0;
    for (const FaceSample& sample : FaceSamples(face)) {
        if (sample.part != FacePart::Minute)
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

// Where a pixel differs from the area's background (its most common colour): the ink of the text
// drawn there, row by row.
std::vector<bool> InkOnScreen(const CScreenShot& shot) {
    std::map<ColorRef, int> counts;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            ++counts[shot.Pixel(x, y)];
    const ColorRef background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    std::vector<bool> ink;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            ink.push_back(shot.Pixel(x, y) != background);
    return ink;
}

// The ink of `text` as a static control draws it, with `font`, into a width × height area, and
// how many of its characters the font has no glyph for (drawn as boxes).
std::vector<bool> InkRendered(const std::wstring& text, const LOGFONTW& font, int width, int height,
                              int& missingGlyphs) {
    CDibCanvas canvas(width, height);
    canvas.Fill(RGB(255, 255, 255));
    const HDC dc = canvas.Dc().m_hDC;
    const HFONT hFont = CreateFontIndirectW(&font);
    const HGDIOBJ oldFont = SelectObject(dc, hFont);
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    missingGlyphs = static_cast<int>(std::count(glyphs.begin(), glyphs.end(), WORD{0xFFFF}));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT area = canvas.Client();
    DrawTextW(dc, text.c_str(), -1, &area, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    DeleteObject(hFont);
    std::vector<bool> ink;
    for (const ColorRef pixel : canvas.Pixels())
        ink.push_back(pixel != RGB(255, 255, 255));
    return ink;
}

// A screenshot of the whole display kept for a person to look at; its path, or empty.
std::string SaveScreen(const std::string& name) {
    const std::string dir = E2E_SCREENSHOT_UNIX_DIR;
    const std::string path = dir + "/" + name + ".png";
    const bool saved =
        Succeeds({"mkdir", "-p", dir}) && Succeeds({"import", "-window", "root", path});
    return saved ? path : "";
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

    SetDlgItemTextW(settings, IDC_WIDTH_MINUTE, L"21");
    PostMessageW(settings, WM_COMMAND, MAKEWPARAM(IDC_COLOR_MINUTE, STN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(settings, IDC_COLOR_MINUTE)));
    HWND chooser = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (chooser = FindOwnedDialog(settings)) != nullptr; }))
        << "the minute swatch opened no colour chooser";
    constexpr ColorRef kPicked = 0x8000FF;
    SetDlgItemInt(chooser, 706, 0xFF, FALSE);
    SetDlgItemInt(chooser, 707, 0x00, FALSE);
    SetDlgItemInt(chooser, 708, 0x80, FALSE);
    PostMessageW(chooser, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));

    PostMessageW(settings, WM_COMMAND, IDC_APPLY, 0);
    EXPECT_TRUE(WaitFor([&] {
        return StoredNumber(key, L"CMINUTE") == kPicked && StoredNumber(key, L"WMINUTE") == 21;
    }));
    // "適用" leaves the dialog open; "中止" then keeps what was applied.
    EXPECT_TRUE(IsWindowVisible(settings));
    PostMessageW(settings, WM_COMMAND, IDC_ABORT, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(settings); }));

    // The dialog stood over the face; with it gone the whole face is in view.
    RegNumbers applied = kStored;
    applied.insert(applied.end(), {{L"CMINUTE", kPicked}, {L"WMINUTE", 21}});
    int wrong = -1;
    std::string first;
    WaitFor(
        [&] { return (wrong = MinuteHandMismatches(LoadedConfig(applied), kPicked, first)) == 0; });
    EXPECT_EQ(wrong, 0)
        << "the minute hand on screen is not drawn in the applied colour and width; " << first;
    EXPECT_EQ(StoredNumber(key, L"CMINUTE"), kPicked);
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

    const HWND menu = RightClickTrayIcon();
    ASSERT_FALSE(HasFailure());
    if (!menu)
        GTEST_SKIP() << "no notification area on this display";
    ASSERT_TRUE(ClickTrayMenuExit(menu));

    ASSERT_TRUE(clock->WaitForExit());
    EXPECT_EQ(clock->ExitCode(), 0u);
    EXPECT_EQ(StoredRect(key.ReadAll()), moved);
}

// What the user reads: the tray menu and a validation message as they are on the screen. The
// message's pixels must be those of its text drawn with the font message boxes take, and that
// font must have a glyph for every character, where one without Japanese glyphs draws boxes;
// both screens are kept for a person to look at.
TEST_F(TrayAndSettings, JapaneseInTheTrayMenuAndAMessageBoxIsReadableOnScreen) {
    const HWND menu = RightClickTrayIcon();
    ASSERT_FALSE(HasFailure());
    if (!menu)
        GTEST_SKIP() << "no notification area on this display";
    Sleep(300); // the menu's first paint
    const std::string menuShot = SaveScreen("tray-menu");
    EXPECT_NE(menuShot, "");
    RECT menuAt{};
    ASSERT_TRUE(GetWindowRect(menu, &menuAt));
    // "環境設定", the first item, opens the settings.
    ASSERT_TRUE(XClick({(menuAt.left + menuAt.right) / 2, menuAt.top + 10}, 1));
    HWND settings = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        return (settings = FindWindowW(L"#32770", kSettingsTitle)) != nullptr;
    })) << "the menu's first item opened no settings dialog";

    SetDlgItemTextW(settings, IDC_WIDTH_SCALE, L"abc");
    PostMessageW(settings, WM_COMMAND, IDC_APPLY, 0);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = FindOwnedDialog(settings)) != nullptr; }))
        << "non-numeric input brought up no message";
    const HWND text = GetDlgItem(box, 0xFFFF);
    wchar_t shown[128] = {};
    GetWindowTextW(text, shown, 128);
    EXPECT_STREQ(shown, L"整数を入力してください。");

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    RECT textAt{};
    ASSERT_TRUE(GetWindowRect(text, &textAt));
    const int width = textAt.right - textAt.left, height = textAt.bottom - textAt.top;
    int missingGlyphs = -1;
    const std::vector<bool> expected =
        InkRendered(shown, metrics.lfMessageFont, width, height, missingGlyphs);
    ASSERT_GT(std::count(expected.begin(), expected.end(), true), 100) << "nothing was drawn";
    EXPECT_EQ(missingGlyphs, 0) << "the message font draws boxes for as many characters";
    int differing = -1;
    WaitFor(
        [&] {
            const std::vector<bool> seen = InkOnScreen(CScreenShot(textAt));
            differing = 0;
            for (size_t i = 0; i < seen.size(); ++i)
                differing += seen[i] != expected[i];
            return differing == 0;
        },
        3000);
    const std::string boxShot = SaveScreen("message-box");
    EXPECT_EQ(differing, 0) << "the message on screen is not its text in the message font; see "
                            << boxShot;

    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    PostMessageW(settings, WM_COMMAND, IDC_ABORT, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(settings); }));
    EndClock();
}

} // namespace
