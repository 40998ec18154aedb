// Setting the computer's clock from the clock window: once at start-up when asked, then every so
// many hours, each run leaving its result line for the settings dialog.
#include "core/config/ClockConfig.h"
#include "linux/clock/ClockWindow.h"

void CClockWindow::AllowDirectClockSetting() {
    m_clockSetter.SetDirectClockSetting(DirectClockSetting::Allowed);
}

void CClockWindow::StartSync() {
    // Among the window's children like its tick timer, where a look at the window finds it.
    m_sync.setParent(this);
    m_strSyncResult = QString::fromStdWString(m_sync.m_strSyncResult.Str());
    connect(&m_sync, &CClockSynchronizer::SyncFinished, this,
            [this] { m_strSyncResult = QString::fromStdWString(m_sync.m_strSyncResult.Str()); });
    m_sync.ScheduleSync();
    if (m_config.m_bSyncEnable && m_config.m_bSyncAtStartup)
        m_sync.SyncNow();
}
