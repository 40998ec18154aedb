// Opening the settings dialog from the clock window, one at a time, and acting on how it ended.
#include "windows/clock/ClockDlg.h"

#include "windows/framework/NamedMutex.h"
#include "windows/res/resource.h"
#include "windows/settings/SettingsDlg.h"

void CClockDlg::OnRButtonDown(UINT, POINT) {
    CSettingsDlg dlg;
    // The marker lives as long as the dialog is open; a second request while it exists is dropped.
    const NamedMarker marker = ClaimNamedMarker(L"__Mutex_HoraletSetup__");
    if (marker.existed)
        return;
    // In front also when the request came from the notification-area menu.
    SetForegroundWindow();
    dlg.m_strSyncResult = m_strSyncResult;
    switch (dlg.DoModal()) {
    case IDC_EXIT:
        EndDialog(IDC_EXIT);
        break;
    case IDC_SET:
        OnApplySettings(0, 0);
        break;
    default:
        break;
    }
}
