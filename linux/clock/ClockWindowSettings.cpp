// Opening the settings, from the right click on the clock and the tray menu alike.
#include "linux/clock/ClockWindow.h"

void CClockWindow::OpenSettings() {
    // One dialog at a time: asking again brings the open one to the front.
    if (m_pSettings) {
        m_pSettings->raise();
        m_pSettings->activateWindow();
        return;
    }
    CSettingsDlg dlg(m_config, this);
    m_pSettings = &dlg;
    dlg.m_strSyncResult = CString(m_strSyncResult.toStdWString());
    connect(&dlg, &CSettingsDlg::applySettings, this, &CClockWindow::OnApplySettings);
    const int result = dlg.exec();
    m_pSettings = nullptr;
    if (result == CSettingsDlg::IDC_SET)
        OnApplySettings();
    else if (result == CSettingsDlg::IDC_EXIT)
        emit EndRequested(); // ends with the settings as last stored: the dialog's edits are lost
}
