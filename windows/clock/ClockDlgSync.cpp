// Setting the computer's clock from the clock window: once at start-up when asked, then every so
// many hours, each run leaving its result line for the settings dialog. The server is asked on a
// thread of its own, so the face goes on ticking and the window answers while it waits.
#include "windows/clock/ClockDlg.h"

#include "core/sync/ClockSync.h"
#include "core/sync/SntpClient.h"
#include "windows/config/AppConfig.h"

void CClockDlg::ScheduleSync() {
    KillTimer(TIMER_SYNC);
    // Periods beyond the system's longest timer run at that longest period.
    if (const auto period =
            SyncTimerPeriod(g_config.m_bSyncEnable, g_config.m_nSyncHours, USER_TIMER_MAXIMUM))
        SetTimer(TIMER_SYNC, *period);
}

void CClockDlg::SyncNow() {
    const HWND hWnd = m_hWnd;
    m_syncQuery.Start(
        [server = g_config.m_strSyncServer](std::uint32_t& seconds, std::uint16_t& milliseconds) {
            CSntpClient client;
            return client.Query(server, seconds, milliseconds);
        },
        [hWnd] { ::PostMessageW(hWnd, WM_SYNCDONE, 0, 0); });
}

LRESULT CClockDlg::OnSyncDone(WPARAM, LPARAM) {
    const auto outcome = m_syncQuery.TakeOutcome();
    if (!outcome)
        return 0;
    // A clock that refuses to be set (no right to change the time) makes the run a failure.
    const auto setLocalTime = [this](const ClockTarget& target, const ClockSetDone& done) {
        const LocalDateTime& time = target.local;
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(time.m_nYear);
        st.wMonth = static_cast<WORD>(time.m_nMonth);
        st.wDay = static_cast<WORD>(time.m_nDay);
        st.wHour = static_cast<WORD>(time.m_nHour);
        st.wMinute = static_cast<WORD>(time.m_nMinute);
        st.wSecond = static_cast<WORD>(time.m_nSecond);
        st.wMilliseconds = static_cast<WORD>(time.m_nMilliseconds);
        done(m_pfnSetLocalTime(&st) != FALSE);
    };
    FinishSync(*outcome, setLocalTime, [this](const CString& line) { m_strSyncResult = line; });
    return 0;
}
