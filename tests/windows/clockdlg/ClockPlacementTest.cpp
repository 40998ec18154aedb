// The clock's place over real windows and the real registry: what a minimised end stores, where a
// saved place starts, and where the dialogs it opens come up.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "HoraletVersion.h"
#include "tests/CaseName.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/WinApp.h"
#include "windows/res/resource.h"

namespace {

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kSettingsTitle[] = L"環境設定 - horalet Ver" HORALET_VERSION_TEXT;
constexpr wchar_t kAboutTitle[] = L"horaletのﾊﾞｰｼﾞｮﾝ情報";

RECT PrimaryWorkArea() {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcWork;
}

RECT WindowRectOf(HWND hWnd) {
    RECT rect{};
    GetWindowRect(hWnd, &rect);
    return rect;
}

class ClockPlacement : public testing::Test {
protected:
    void SetUp() override { g_config = CClockConfig(); }
    void TearDown() override { AfxGetApp()->m_pMainWnd = nullptr; }

    DWORD StoredDword(const wchar_t* name) const {
        DWORD type = 0, value = 0;
        CString text;
        EXPECT_TRUE(profile.Query(name, type, value, text)) << "missing " << name;
        return value;
    }

    void ExpectStoredPlace(int x, int y, int width, int height) const {
        EXPECT_EQ(static_cast<int>(StoredDword(L"X")), x);
        EXPECT_EQ(static_cast<int>(StoredDword(L"Y")), y);
        EXPECT_EQ(static_cast<int>(StoredDword(L"W")), width);
        EXPECT_EQ(static_cast<int>(StoredDword(L"H")), height);
    }

    ScopedTestProfile profile;
    CClockDlg clock;
};

// Every end, the end of a session, and every save from the settings while the clock is
// minimised.
enum class End {
    Enter,
    Escape,
    Close,
    TrayExit,
    SettingsExit,
    EndSession,
    SettingsApply,
    SettingsSet
};

const char* EndName(End end) {
    static constexpr const char* names[] = {"Enter",         "Escape",       "Close",
                                            "TrayExit",      "SettingsExit", "EndSession",
                                            "SettingsApply", "SettingsSet"};
    return names[static_cast<int>(end)];
}

void PrintTo(End end, std::ostream* out) {
    *out << EndName(end);
}

class MinimisedEnd : public ClockPlacement, public testing::WithParamInterface<End> {};

TEST_P(MinimisedEnd, StoresThePlaceBeforeTheMinimise) {
    AfxGetApp()->m_pMainWnd = &clock;
    const End end = GetParam();
    bool wasIconic = false;
    const INT_PTR result = RunModal(clock, [&] {
        clock.SetWindowPos(nullptr, 120, 130, 222, 111, SWP_NOZORDER | SWP_NOACTIVATE);
        clock.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
        wasIconic = clock.IsIconic() != FALSE;
        switch (end) {
        case End::Enter:
            clock.PostMessage(WM_COMMAND, IDOK);
            break;
        case End::Escape:
            clock.PostMessage(WM_COMMAND, IDCANCEL);
            break;
        case End::Close:
            clock.PostMessage(WM_CLOSE);
            break;
        case End::TrayExit:
            clock.PostMessage(WM_COMMAND, ID_TRAY_EXIT);
            break;
        case End::SettingsExit:
            WatchForWindow(kDialogClass, kSettingsTitle,
                           [](HWND settings) { PostMessageW(settings, WM_COMMAND, IDC_EXIT, 0); });
            clock.SendMessage(WM_RBUTTONDOWN);
            break;
        case End::EndSession:
            clock.SendMessage(WM_ENDSESSION, TRUE);
            // Still minimised and running: the session end stores without ending.
            EXPECT_TRUE(clock.IsIconic());
            ExpectStoredPlace(120, 130, 222, 111);
            break;
        case End::SettingsApply:
        case End::SettingsSet:
            WatchForWindow(kDialogClass, kSettingsTitle, [end](HWND settings) {
                if (end == End::SettingsApply) {
                    SendMessageW(settings, WM_COMMAND, IDC_APPLY, 0);
                    PostMessageW(settings, WM_COMMAND, IDC_ABORT, 0);
                } else {
                    PostMessageW(settings, WM_COMMAND, IDC_SET, 0);
                }
            });
            clock.SendMessage(WM_RBUTTONDOWN);
            // Saved while the clock still runs minimised, before any end could correct it.
            EXPECT_TRUE(clock.IsIconic());
            ExpectStoredPlace(120, 130, 222, 111);
            break;
        }
    });
    ASSERT_TRUE(wasIconic) << "the clock never got minimised";
    if (end != End::EndSession && end != End::SettingsApply && end != End::SettingsSet) {
        EXPECT_NE(result, kEndedByHarness);
        ExpectStoredPlace(120, 130, 222, 111);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MinimisedEnd,
                         testing::Values(End::Enter, End::Escape, End::Close, End::TrayExit,
                                         End::SettingsExit, End::EndSession, End::SettingsApply,
                                         End::SettingsSet),
                         [](const testing::TestParamInfo<End>& testInfo) {
                             return std::string(EndName(testInfo.param));
                         });

TEST_F(ClockPlacement, AnEndAfterRestoringStoresTheRestoredPlace) {
    RunModal(clock, [&] {
        clock.SetWindowPos(nullptr, 60, 70, 300, 250, SWP_NOZORDER | SWP_NOACTIVATE);
        clock.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
        ShowWindow(clock, SW_RESTORE);
        clock.SetWindowPos(nullptr, 80, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        clock.PostMessage(WM_CLOSE);
    });
    ExpectStoredPlace(80, 90, 300, 250);
}

// A saved place, relative to the primary monitor's work area, and where the clock starts.
struct SavedCase {
    const char* what;
    // Saved place: offsets from the work area's left or right edge and top or bottom edge.
    bool fromRight;
    int x;
    bool fromBottom;
    int y;
    int width;
    int height;
    // Where it starts, in the same terms; a size of -1 stands for the work area's.
    bool placedFromRight;
    int placedX;
    bool placedFromBottom;
    int placedY;
    int placedWidth;
    int placedHeight;
};

void PrintTo(const SavedCase& c, std::ostream* out) {
    *out << c.what;
}

class SavedPlace : public ClockPlacement, public testing::WithParamInterface<SavedCase> {};

TEST_P(SavedPlace, StartsWhereSomeMonitorShowsIt) {
    const SavedCase& c = GetParam();
    const RECT work = PrimaryWorkArea();
    const auto at = [](bool fromEnd, int offset, LONG start, LONG end) {
        return fromEnd ? static_cast<int>(end + offset) : static_cast<int>(start + offset);
    };
    // The far-away and overflowing cases are absolute: offsets there would overflow.
    const bool absolute = c.x == INT_MAX || c.x == INT_MIN || c.x == 5000;
    const int savedX = absolute ? c.x : at(c.fromRight, c.x, work.left, work.right);
    const int savedY = absolute ? c.y : at(c.fromBottom, c.y, work.top, work.bottom);
    profile.SetDword(L"X", static_cast<DWORD>(savedX));
    profile.SetDword(L"Y", static_cast<DWORD>(savedY));
    profile.SetDword(L"W", static_cast<DWORD>(c.width));
    profile.SetDword(L"H", static_cast<DWORD>(c.height));

    const int width = c.placedWidth < 0 ? static_cast<int>(work.right - work.left) : c.placedWidth;
    const int height =
        c.placedHeight < 0 ? static_cast<int>(work.bottom - work.top) : c.placedHeight;
    const int x = at(c.placedFromRight, c.placedX, work.left, work.right);
    const int y = at(c.placedFromBottom, c.placedY, work.top, work.bottom);
    RunModal(clock, [&] {
        const RECT rect = WindowRectOf(clock);
        EXPECT_EQ(rect.left, x);
        EXPECT_EQ(rect.top, y);
        EXPECT_EQ(rect.right - rect.left, width);
        EXPECT_EQ(rect.bottom - rect.top, height);
        clock.PostMessage(WM_CLOSE);
    });
    // The corrected place is what the end writes back.
    ExpectStoredPlace(x, y, width, height);
}

constexpr int kSide = 413;

INSTANTIATE_TEST_SUITE_P(
    Table, SavedPlace,
    testing::Values(
        SavedCase{"on screen", false, 100, false, 50, 300, 200, false, 100, false, 50, 300, 200},
        // Part of it showing keeps the place exactly as it was saved. (The window manager here
        // pulls back a new window that shows less than a tenth of itself, so these show half.)
        SavedCase{"partly off the left", false, -150, false, 50, 300, 200, false, -150, false, 50,
                  300, 200},
        SavedCase{"partly off the top", false, 100, false, -100, 300, 200, false, 100, false, -100,
                  300, 200},
        SavedCase{"partly off the right", true, -150, false, 50, 300, 200, true, -150, false, 50,
                  300, 200},
        SavedCase{"partly off the bottom", false, 100, true, -100, 300, 200, false, 100, true, -100,
                  300, 200},
        // Nothing showing: the shortest way back, just inside the edge it left by.
        SavedCase{"wholly off the left", false, -300, false, 50, 300, 200, false, 0, false, 50, 300,
                  200},
        SavedCase{"wholly off the top", false, 100, false, -200, 300, 200, false, 100, false, 0,
                  300, 200},
        SavedCase{"wholly off the right", true, 0, false, 50, 300, 200, true, -300, false, 50, 300,
                  200},
        SavedCase{"wholly off the bottom", false, 100, true, 0, 300, 200, false, 100, true, -200,
                  300, 200},
        SavedCase{"far away", false, 5000, false, 5000, kSide, kSide, true, -kSide, true, -kSide,
                  kSide, kSide},
        SavedCase{"at the end of the int range", false, INT_MAX, false, INT_MAX, kSide, kSide, true,
                  -kSide, true, -kSide, kSide, kSide},
        SavedCase{"at the start of the int range", false, INT_MIN, false, INT_MIN, 300, 200, false,
                  0, false, 0, 300, 200},
        // No size: the default one, then the place rule for that size.
        SavedCase{"size 0", false, 100, false, 50, 0, 0, false, 100, false, 50, kSide, kSide},
        SavedCase{"negative size", false, 100, false, 50, -5, INT_MIN, false, 100, false, 50, kSide,
                  kSide},
        SavedCase{"size 0 off the right", true, 0, false, 50, 0, 0, true, -kSide, false, 50, kSide,
                  kSide},
        // Larger than the screen and lost: shrunk to the work area. (Kept while it shows, but
        // Wine makes any window that covers the screen a full-screen one, so that case is left
        // to the rule's own test.)
        SavedCase{"larger than the screen and lost", true, 10, false, 0, 5000, 4000, false, 0,
                  false, 0, -1, -1}),
    [](const testing::TestParamInfo<SavedCase>& testInfo) {
        return WordsName(testInfo.param.what);
    });

// The dialogs the clock opens, with the clock at each corner of the work area and off screen.
struct ClockSpot {
    const char* what;
    // -1 left/top edge, 1 right/bottom edge, 0 centre; `beyond` moves it that far past the edge.
    int horizontal;
    int vertical;
    int beyond;
};

void PrintTo(const ClockSpot& c, std::ostream* out) {
    *out << c.what;
}

class DialogPlacement : public ClockPlacement,
                        public testing::WithParamInterface<std::tuple<ClockSpot, bool>> {};

int Along(int where, int beyond, LONG low, LONG high, int size) {
    if (where < 0)
        return low - beyond;
    if (where > 0)
        return high - size + beyond;
    return (low + high - size) / 2;
}

TEST_P(DialogPlacement, OpensInsideTheWorkArea) {
    const auto& [spot, settings] = GetParam();
    const RECT work = PrimaryWorkArea();
    constexpr int side = 200;
    const int clockX = Along(spot.horizontal, spot.beyond, work.left, work.right, side);
    const int clockY = Along(spot.vertical, spot.beyond, work.top, work.bottom, side);
    AfxGetApp()->m_pMainWnd = &clock;
    RECT dialog{};
    HWND owner = nullptr;
    RunModal(clock, [&] {
        clock.SetWindowPos(nullptr, clockX, clockY, side, side, SWP_NOZORDER | SWP_NOACTIVATE);
        WatchForWindow(kDialogClass, settings ? kSettingsTitle : kAboutTitle, [&](HWND hWnd) {
            dialog = WindowRectOf(hWnd);
            owner = GetWindow(hWnd, GW_OWNER);
            PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        if (settings)
            clock.SendMessage(WM_RBUTTONDOWN);
        else
            clock.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
        clock.PostMessage(WM_CLOSE);
    });
    ASSERT_NE(owner, nullptr) << "no dialog came up";
    const int width = dialog.right - dialog.left;
    const int height = dialog.bottom - dialog.top;
    ASSERT_LE(width, work.right - work.left);
    ASSERT_LE(height, work.bottom - work.top);
    // Centred over the clock to half a pixel, unless that leaves the work area: then just inside
    // the edge it would have crossed.
    const auto expectAlong = [](LONG start, int size, int clockStart, LONG low, LONG high) {
        const LONG twiceOffCentre = 2 * start + size - (2 * clockStart + side);
        if (start == low && twiceOffCentre > 1)
            return;
        if (start + size == high && twiceOffCentre < -1)
            return;
        EXPECT_LE(std::abs(twiceOffCentre), 1) << "neither centred nor at an edge";
    };
    expectAlong(dialog.left, width, clockX, work.left, work.right);
    expectAlong(dialog.top, height, clockY, work.top, work.bottom);
    EXPECT_GE(dialog.left, work.left);
    EXPECT_GE(dialog.top, work.top);
    EXPECT_LE(dialog.right, work.right);
    EXPECT_LE(dialog.bottom, work.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, DialogPlacement,
    testing::Combine(testing::Values(ClockSpot{"centre", 0, 0, 0}, ClockSpot{"top left", -1, -1, 0},
                                     ClockSpot{"top right", 1, -1, 0},
                                     ClockSpot{"bottom left", -1, 1, 0},
                                     ClockSpot{"bottom right", 1, 1, 0},
                                     ClockSpot{"off the top left", -1, -1, 5000},
                                     ClockSpot{"off the bottom right", 1, 1, 5000},
                                     ClockSpot{"off the right", 1, 0, 1000}),
                     testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ClockSpot, bool>>& testInfo) {
        const ClockSpot& spot = std::get<0>(testInfo.param);
        return (std::get<1>(testInfo.param) ? "Settings" : "About") + WordsName(spot.what);
    });

// Minimised from the tray's point of view: the settings then come up in the middle of the work
// area of the monitor the clock comes back to.
TEST_F(ClockPlacement, AMinimisedClocksSettingsOpenInTheMiddleOfTheWorkArea) {
    const RECT work = PrimaryWorkArea();
    AfxGetApp()->m_pMainWnd = &clock;
    RECT dialog{};
    RunModal(clock, [&] {
        clock.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
        ASSERT_TRUE(clock.IsIconic());
        WatchForWindow(kDialogClass, kSettingsTitle, [&](HWND hWnd) {
            dialog = WindowRectOf(hWnd);
            PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        clock.SendMessage(WM_COMMAND, ID_TRAY_SETTINGS);
        clock.PostMessage(WM_CLOSE);
    });
    ASSERT_FALSE(IsRectEmpty(&dialog)) << "no settings dialog came up";
    EXPECT_LE(std::abs(dialog.left + dialog.right - (work.left + work.right)), 1);
    EXPECT_LE(std::abs(dialog.top + dialog.bottom - (work.top + work.bottom)), 1);
}

} // namespace
