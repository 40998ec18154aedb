// The ways from the clock window to everything that is not the face: the About box on the system
// menu, the settings dialog on a right click, the notification-area icon and its menu.
#include "windows/clock/ClockDlg.h"

#include "core/text/UiText.h"
#include "windows/clock/AboutDlg.h"
#include "windows/framework/Menu.h"
#include "windows/res/resource.h"

void CClockDlg::OnSysCommand(UINT nID, LPARAM) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlg;
        dlg.DoModal();
        return;
    }
    Default();
}

LRESULT CClockDlg::OnTrayNotify(WPARAM wParam, LPARAM lParam) {
    if (wParam != m_nid.uID || lParam != WM_RBUTTONDOWN)
        return 0;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_TRAY_SETTINGS, UiText(TextId::TraySettings));
    menu.AppendMenu(MF_STRING, ID_TRAY_CANCEL, UiText(TextId::TrayCancel));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_TRAY_EXIT, UiText(TextId::TrayExit));
    POINT cursor{};
    GetCursorPos(&cursor);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow();
    SetFocus();
    menu.TrackPopupMenu(TPM_CENTERALIGN, cursor.x, cursor.y, m_hWnd);
    PostMessage(WM_NULL);
    return 0;
}

// Posted, so the menu has finished its own processing before the modal dialog starts.
void CClockDlg::OnTraySettings() {
    PostMessage(WM_RBUTTONDOWN);
}

void CClockDlg::OnTrayExit() {
    EndDialog(IDOK);
}

LRESULT CClockDlg::OnTaskbarCreated(WPARAM, LPARAM) {
    Shell_NotifyIconW(NIM_ADD, &m_nid);
    return 0;
}
