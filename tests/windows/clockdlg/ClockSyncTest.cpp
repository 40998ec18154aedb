// The clock window's synchronisation against chrony on loopback (a day ahead of this machine) and
// our fault-injecting server: what would be set, the result line, when the timer runs, and the
// window going on with its messages while the server is asked.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "core/sync/SyncResult.h"
#include "tests/CaseName.h"
#include "tests/sntp/FaultServerControl.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"

namespace {

constexpr wchar_t kChrony[] = L"127.0.0.1";

struct SetterLog {
    std::vector<SYSTEMTIME> calls;
    BOOL answer = TRUE;
    // Whether the one-second timer was already running when the clock was set.
    bool tickWasRunning = false;
    bool windowWasShown = false;
    const CWnd* dialog = nullptr;
};
SetterLog g_setter;

BOOL WINAPI RecordSetLocalTime(const SYSTEMTIME* time) {
    g_setter.calls.push_back(*time);
    if (g_setter.dialog) {
        const HWND window = g_setter.dialog->GetSafeHwnd();
        g_setter.windowWasShown = IsWindowVisible(window);
        g_setter.tickWasRunning = KillTimer(window, TIMER_TICK);
    }
    return g_setter.answer;
}

ULONGLONG AsMilliseconds(const SYSTEMTIME& time) {
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    return ((static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime) / 10000;
}

ULONGLONG UtcNowMs() {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    return AsMilliseconds(now);
}

// chrony's offset from this machine's clock, exact to a few microseconds.
constexpr LONGLONG kChronyAheadMs = 86'400'000;

// One synchronisation against chrony, with this machine's clock read on either side of it.
struct TimedSync {
    SYSTEMTIME set{};
    ULONGLONG before = 0;
    ULONGLONG after = 0;
    DWORD elapsedMs = 0;
};

// The line is written when the answer has come back to the window.
bool SyncAndWaitForTheLine(CClockDlg& dlg, DWORD timeoutMs = 10000) {
    const CString before = dlg.m_strSyncResult;
    dlg.SyncNow();
    return PumpUntil([&] { return dlg.m_strSyncResult != before; }, timeoutMs);
}

TimedSync SyncAgainstChrony(CClockDlg& dlg) {
    g_config.m_strSyncServer = kChrony;
    g_setter.calls.clear();
    TimedSync sync;
    sync.before = UtcNowMs();
    const DWORD startTick = GetTickCount();
    EXPECT_TRUE(SyncAndWaitForTheLine(dlg));
    sync.elapsedMs = GetTickCount() - startTick;
    sync.after = UtcNowMs();
    EXPECT_EQ(g_setter.calls.size(), 1u);
    if (!g_setter.calls.empty())
        sync.set = g_setter.calls.back();
    return sync;
}

// The clock is set to chrony's transmit time plus half the round trip, to the millisecond. chrony
// sends between the two readings of this machine's clock, a day ahead, and half the round trip is
// at most half the whole run; the millisecond below allows for chrony's own reading of the clock.
void ExpectChronysTimePlusHalfTheRoundTrip(const TimedSync& sync) {
    SYSTEMTIME utc{};
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &sync.set, &utc));
    const LONGLONG set = static_cast<LONGLONG>(AsMilliseconds(utc)) - kChronyAheadMs;
    EXPECT_GE(set, static_cast<LONGLONG>(sync.before) - 1);
    EXPECT_LE(set, static_cast<LONGLONG>(sync.after + sync.elapsedMs / 2));
}

CString LineFor(const SYSTEMTIME& t, bool succeeded) {
    LocalDateTime local{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
    return FormatSyncResult(local, succeeded);
}

class ClockSync : public testing::Test {
protected:
    void SetUp() override {
        g_config = CClockConfig();
        g_setter = SetterLog();
    }
    ScopedTestProfile profile;
};

TEST_F(ClockSync, SetsTheServersTimeAndReportsIt) {
    CClockDlg dlg;
    dlg.m_pfnSetLocalTime = &RecordSetLocalTime;
    RunModal(dlg, [&] {
        const TimedSync sync = SyncAgainstChrony(dlg);
        ExpectChronysTimePlusHalfTheRoundTrip(sync);
        EXPECT_EQ(dlg.m_strSyncResult, LineFor(sync.set, true));
    });
}

// chrony's second is this machine's, a day on: asked just after the middle of a second, it answers
// with a fraction of about 0x80000000, and those 500 milliseconds and more must reach the setter.
TEST_F(ClockSync, MillisecondsOfTheServersTimeReachTheClock) {
    CClockDlg dlg;
    dlg.m_pfnSetLocalTime = &RecordSetLocalTime;
    RunModal(dlg, [&] {
        SYSTEMTIME now{};
        for (GetSystemTime(&now); now.wMilliseconds < 500 || now.wMilliseconds > 520;
             GetSystemTime(&now))
            Sleep(1);
        const TimedSync sync = SyncAgainstChrony(dlg);
        ExpectChronysTimePlusHalfTheRoundTrip(sync);
        EXPECT_GE(sync.set.wMilliseconds, 500);
    });
}

TEST_F(ClockSync, RefusedClockIsAFailure) {
    CClockDlg dlg;
    dlg.m_pfnSetLocalTime = &RecordSetLocalTime;
    g_setter.answer = FALSE;
    RunModal(dlg, [&] {
        g_config.m_strSyncServer = kChrony;
        ASSERT_TRUE(SyncAndWaitForTheLine(dlg));
        ASSERT_EQ(g_setter.calls.size(), 1u);
        const std::wstring line = dlg.m_strSyncResult.Str();
        EXPECT_EQ(line.substr(line.size() - 2), L"失敗");
    });
}

TEST_F(ClockSync, FailedQueryLeavesTheClockAlone) {
    CClockDlg dlg;
    dlg.m_pfnSetLocalTime = &RecordSetLocalTime;
    RunModal(dlg, [&] {
        dlg.m_strSyncResult = L"2004/08/01  9:05:07 成功";
        g_config.m_strSyncServer = L"nonexistent.invalid";
        ASSERT_TRUE(SyncAndWaitForTheLine(dlg));
        EXPECT_TRUE(g_setter.calls.empty());
        const std::wstring line = dlg.m_strSyncResult.Str();
        ASSERT_EQ(line.size(), 22u);
        EXPECT_EQ(line.substr(20), L"失敗");
        // The failure is stamped with the time it happened.
        SYSTEMTIME now{};
        GetLocalTime(&now);
        EXPECT_EQ(line.substr(0, 4), std::to_wstring(now.wYear));
    });
}

// The query waits on a thread of its own: the window has shown and its tick runs before the clock
// is set.
TEST_F(ClockSync, StartUpSyncIsSetOnceTheWindowShowsAndTicks) {
    profile.SetDword(L"SYNC_ENABLE", 1);
    profile.SetDword(L"SYNC_ENABLESTARTUP", 1);
    profile.SetString(L"SYNC_SERVER", kChrony);
    CClockDlg dlg;
    dlg.m_pfnSetLocalTime = &RecordSetLocalTime;
    g_setter.dialog = &dlg;
    RunModal(dlg, [&] { EXPECT_TRUE(PumpUntil([] { return !g_setter.calls.empty(); })); });
    ASSERT_EQ(g_setter.calls.size(), 1u);
    EXPECT_TRUE(g_setter.windowWasShown);
    EXPECT_TRUE(g_setter.tickWasRunning);
}

// While the server takes its time the window answers, and a second request is not a second
// query; the settings dialog meanwhile would show the line of the last one that ended.
TEST_F(ClockSync, OneQueryAtATimeWhileTheWindowAnswers) {
    CFaultServerControl faults;
    ASSERT_TRUE(faults.SetMode("delay 1500")) << "the fault server does not answer";
    CClockDlg dlg;
    dlg.m_pfnSetLocalTime = &RecordSetLocalTime;
    RunModal(dlg, [&] {
        g_config.m_strSyncServer = FAULT_SERVER_ADDRESS;
        dlg.m_strSyncResult = L"2004/08/01  9:05:07 成功";
        dlg.SendMessage(WM_TIMER, TIMER_SYNC);
        dlg.SendMessage(WM_TIMER, TIMER_SYNC);
        EXPECT_EQ(dlg.m_strSyncResult, CString(L"2004/08/01  9:05:07 成功"));
        EXPECT_TRUE(
            PumpUntil([&] { return dlg.m_strSyncResult != L"2004/08/01  9:05:07 成功"; }, 30000));
        // Time for a second query's first request to arrive, had there been one.
        PumpUntil([] { return false; }, 2000);
    });
    const std::optional<int> requests = faults.RequestCount();
    faults.SetMode("good");
    EXPECT_EQ(g_setter.calls.size(), 1u);
    // Every answer takes too long for the first to end the query: one query's six exchanges.
    EXPECT_EQ(requests, 6);
}

// Which settings leave a periodic synchronisation running, seen through whether there is a timer
// to kill.
struct ScheduleCase {
    DWORD enable;
    DWORD startup;
    int hours;
    bool timer;
    bool syncsAtStart;
};

void PrintTo(const ScheduleCase& c, std::ostream* out) {
    *out << "SYNC_ENABLE " << c.enable << ", SYNC_ENABLESTARTUP " << c.startup << ", SYNC_TICK "
         << c.hours;
}

class ClockSyncSchedule : public ClockSync, public testing::WithParamInterface<ScheduleCase> {};

TEST_P(ClockSyncSchedule, ArmsTheTimerAsConfigured) {
    const ScheduleCase c = GetParam();
    profile.SetDword(L"SYNC_ENABLE", c.enable);
    profile.SetDword(L"SYNC_ENABLESTARTUP", c.startup);
    profile.SetDword(L"SYNC_TICK", static_cast<DWORD>(c.hours));
    profile.SetString(L"SYNC_SERVER", kChrony);
    CClockDlg dlg;
    dlg.m_pfnSetLocalTime = &RecordSetLocalTime;
    RunModal(dlg, [&] {
        EXPECT_EQ(KillTimer(dlg, TIMER_SYNC) != FALSE, c.timer);
        // chrony answers at once: a start-up synchronisation would have ended by then.
        PumpUntil([] { return !g_setter.calls.empty(); }, 1000);
        EXPECT_EQ(g_setter.calls.size(), c.syncsAtStart ? 1u : 0u);
        // Applying settings arms it again from the configuration.
        dlg.SendMessage(WM_APPLYSETTINGS);
        EXPECT_EQ(KillTimer(dlg, TIMER_SYNC) != FALSE, c.timer);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ClockSyncSchedule,
    testing::Values(ScheduleCase{1, 0, 24, true, false}, ScheduleCase{1, 1, 1, true, true},
                    ScheduleCase{1, 1, 0, false, true}, ScheduleCase{1, 0, -5, false, false},
                    ScheduleCase{0, 1, 24, false, false},
                    // Beyond the longest timer the system has: still a timer, at that period.
                    ScheduleCase{1, 0, 2000000, true, false}),
    [](const testing::TestParamInfo<ScheduleCase>& testInfo) {
        const ScheduleCase& c = testInfo.param;
        return std::string(c.enable ? "On" : "Off") + (c.startup ? "AtStartup" : "") + "Every" +
               SignedName(c.hours) + "Hours";
    });

TEST_F(ClockSync, SwitchingOffAndOnKillsAndRestartsTheTimer) {
    profile.SetDword(L"SYNC_ENABLE", 1);
    CClockDlg dlg;
    dlg.m_pfnSetLocalTime = &RecordSetLocalTime;
    RunModal(dlg, [&] {
        g_config.m_bSyncEnable = false;
        dlg.SendMessage(WM_APPLYSETTINGS);
        EXPECT_FALSE(KillTimer(dlg, TIMER_SYNC));
        g_config.m_bSyncEnable = true;
        dlg.SendMessage(WM_APPLYSETTINGS);
        EXPECT_TRUE(KillTimer(dlg, TIMER_SYNC));
    });
}

TEST_F(ClockSync, TheSyncTimerSynchronises) {
    CClockDlg dlg;
    dlg.m_pfnSetLocalTime = &RecordSetLocalTime;
    RunModal(dlg, [&] {
        g_config.m_strSyncServer = kChrony;
        dlg.SendMessage(WM_TIMER, TIMER_SYNC);
        EXPECT_TRUE(PumpUntil([] { return !g_setter.calls.empty(); }));
    });
    EXPECT_EQ(g_setter.calls.size(), 1u);
}

} // namespace
