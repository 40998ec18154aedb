// The clock across two monitors side by side: a 1280x1024 primary and a 1024x768 one to its right,
// their tops level. Where a saved place starts, which monitor the system calls nearest, and where
// the dialogs come up when the clock is on the second one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

#include "core/clock/ScreenPlacement.h"
#include "tests/CaseName.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/WinApp.h"
#include "windows/res/resource.h"

namespace {

constexpr RECT kPrimary{0, 0, 1280, 1024};
constexpr RECT kSecond{1280, 0, 2304, 768};

std::vector<MONITORINFO> Monitors() {
    std::vector<MONITORINFO> monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            GetMonitorInfoW(hMonitor, &info);
            reinterpret_cast<std::vector<MONITORINFO>*>(lParam)->push_back(info);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

class TwoMonitors : public testing::Test {
protected:
    void SetUp() override {
        const std::vector<MONITORINFO> monitors = Monitors();
        if (monitors.size() < 2 && !std::getenv("HORALET_TWO_MONITORS"))
            GTEST_SKIP() << "one monitor here: scripts/test runs this on a display with two";
        ASSERT_EQ(monitors.size(), 2u);
        ASSERT_TRUE(SameRect(monitors[0].rcMonitor, kPrimary));
        ASSERT_TRUE(SameRect(monitors[1].rcMonitor, kSecond));
        ASSERT_TRUE(monitors[0].dwFlags & MONITORINFOF_PRIMARY);
        for (const MONITORINFO& info : monitors)
            m_screens.push_back(
                {{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
                  info.rcMonitor.bottom},
                 {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom}});
        g_config = CClockConfig();
    }
    void TearDown() override { AfxGetApp()->m_pMainWnd = nullptr; }

    std::vector<ScreenArea> m_screens;
    ScopedTestProfile profile;
};

// The rule the other edition uses must pick the monitor this system picks.
TEST_F(TwoMonitors, TheNearestMonitorIsTheOneTheSystemPicks) {
    for (int x = -3000; x <= 5000; x += 250) {
        for (int y = -3000; y <= 4000; y += 250) {
            const RECT probe{x, y, x + 413, y + 300};
            const HMONITOR hSystem = MonitorFromRect(&probe, MONITOR_DEFAULTTONEAREST);
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            GetMonitorInfoW(hSystem, &info);
            const std::size_t ours = NearestScreen({x, y, 413, 300}, m_screens);
            const WindowRect& mine = m_screens[ours].monitor;
            EXPECT_TRUE(
                SameRect(info.rcMonitor, RECT{mine.left, mine.top, mine.right, mine.bottom}))
                << "at " << x << ", " << y;
        }
    }
}

struct SavedCase {
    const char* what;
    WindowPlace saved;
    WindowPlace placed;
};

void PrintTo(const SavedCase& c, std::ostream* out) {
    *out << c.what;
}

class TwoMonitorPlace : public TwoMonitors, public testing::WithParamInterface<SavedCase> {};

TEST_P(TwoMonitorPlace, StartsOnTheMonitorThatShowsItOrTheNearest) {
    const SavedCase& c = GetParam();
    profile.SetDword(L"X", static_cast<DWORD>(c.saved.x));
    profile.SetDword(L"Y", static_cast<DWORD>(c.saved.y));
    profile.SetDword(L"W", static_cast<DWORD>(c.saved.width));
    profile.SetDword(L"H", static_cast<DWORD>(c.saved.height));
    CClockDlg clock;
    RECT rect{};
    RunModal(clock, [&] {
        GetWindowRect(clock, &rect);
        clock.PostMessage(WM_CLOSE);
    });
    EXPECT_EQ(rect.left, c.placed.x);
    EXPECT_EQ(rect.top, c.placed.y);
    EXPECT_EQ(rect.right - rect.left, c.placed.width);
    EXPECT_EQ(rect.bottom - rect.top, c.placed.height);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TwoMonitorPlace,
    testing::Values(
        SavedCase{"on the second monitor", {1600, 200, 413, 413}, {1600, 200, 413, 413}},
        SavedCase{"across both", {1100, 100, 413, 413}, {1100, 100, 413, 413}},
        // Below the second monitor, where neither shows anything: its bottom is nearer than the
        // primary monitor's right edge.
        SavedCase{"below the second", {1600, 900, 300, 100}, {1600, 668, 300, 100}},
        // Where a third monitor to the right used to be.
        SavedCase{"on a monitor that is gone", {2400, 100, 413, 413}, {1891, 100, 413, 413}},
        SavedCase{"far right", {9000, 9000, 413, 413}, {1891, 355, 413, 413}},
        SavedCase{"far left", {-9000, 500, 413, 413}, {0, 500, 413, 413}},
        SavedCase{"larger than the second and lost to its right",
                  {3000, 0, 1100, 900},
                  {1280, 0, 1024, 768}}),
    [](const testing::TestParamInfo<SavedCase>& testInfo) {
        return WordsName(testInfo.param.what);
    });

TEST_F(TwoMonitors, DialogsOpenOnTheClocksMonitor) {
    CClockDlg clock;
    AfxGetApp()->m_pMainWnd = &clock;
    RECT about{};
    RunModal(clock, [&] {
        // In the second monitor's bottom-right corner, where a centred dialog would cross its
        // bottom edge into no monitor at all.
        clock.SetWindowPos(nullptr, 2304 - 200, 768 - 200, 200, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        WatchForWindow(L"#32770", L"horaletのﾊﾞｰｼﾞｮﾝ情報", [&](HWND hWnd) {
            GetWindowRect(hWnd, &about);
            PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
        });
        clock.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
        clock.PostMessage(WM_CLOSE);
    });
    ASSERT_FALSE(IsRectEmpty(&about)) << "no About box came up";
    const RECT work = Monitors()[1].rcWork;
    EXPECT_GE(about.left, work.left);
    EXPECT_GE(about.top, work.top);
    EXPECT_LE(about.right, work.right);
    EXPECT_LE(about.bottom, work.bottom);
}

} // namespace
