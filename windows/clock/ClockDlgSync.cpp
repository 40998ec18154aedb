// Setting the computer's clock from the clock window: once at start-up when asked, then every so
// many hours, each run leaving its result line for the settings dialog.
#include "windows/clock/ClockDlg.h"

#include "windows/config/AppConfig.h"
#include "core/sync/ClockSync.h"
#include "core/sync/SntpClient.h"

void CClockDlg::ScheduleSync() {
    KillTimer(TIMER_SYNC);
    // Periods beyond the system's longest timer run at that longest period.
    if (const auto period =
            SyncTimerPeriod(g_config.m_bSyncEnable, g_config.m_nSyncHours, USER_TIMER_MAXIMUM))
        SetTimer(TIMER_SYNC, *period);
}

void CClockDlg::SyncNow() {
    const auto query = [](std::uint32_t& seconds, std::uint16_t& milliseconds) {
        CSntpClient client;
        return client.Query(g_config.m_strSyncServer, seconds, milliseconds);
    };
    // A clock that refuses to be set (no right to change the time) makes the run a failure.
    const auto setLocalTime = [this](const LocalDateTime& time) {
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(time.m_nYear);
        st.wMonth = static_cast<WORD>(time.m_nMonth);
        st.wDay = static_cast<WORD>(time.m_nDay);
        st.wHour = static_cast<WORD>(time.m_nHour);
        st.wMinute = static_cast<WORD>(time.m_nMinute);
        st.wSecond = static_cast<WORD>(time.m_nSecond);
        st.wMilliseconds = static_cast<WORD>(time.m_nMilliseconds);
        return m_pfnSetLocalTime(&st) != FALSE;
    };
    m_strSyncResult = SyncClock(query, setLocalTime);
}
