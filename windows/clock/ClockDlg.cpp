// The clock window's life: initialisation, timers, applying settings and the end.
#include "windows/clock/ClockDlg.h"

#include "core/clock/LayeredAlpha.h"
#include "core/text/UiText.h"
#include "windows/clock/MonitorPlacement.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/MessageMap.h"
#include "windows/framework/SystemLibrary.h"
#include "windows/framework/WinApp.h"
#include "windows/res/resource.h"

namespace {

void KeepPlace(const WindowPlace& place) {
    g_config.m_nX = place.x;
    g_config.m_nY = place.y;
    g_config.m_nWidth = place.width;
    g_config.m_nHeight = place.height;
}

} // namespace

// The result text is looked up here, so the interface language must be set before the dialog
// object is built. LR_SHARED leaves the icon to the system; it must not be destroyed here.
CClockDlg::CClockDlg(CWnd* pParent)
    : CDialog(IDD_CLOCK, pParent),
      m_hIcon(static_cast<HICON>(LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                            IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED))),
      m_strSyncResult(UiText(TextId::NotSynchronised)) {}

CClockDlg::~CClockDlg() = default;

void CClockDlg::DoDataExchange(CDataExchange*) {}

bool CClockDlg::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The taskbar message gets its number from RegisterWindowMessageW at run time, so this
    // constant table holds the address of the variable instead of a value.
    static constexpr MessageEntry<CClockDlg> map[] = {
        OnSysCommandMessage<&CClockDlg::OnSysCommand>(),
        OnMessage<WM_PAINT, &CClockDlg::OnPaint>(),
        OnQueryDragIconMessage<&CClockDlg::OnQueryDragIcon>(),
        OnTimerMessage<&CClockDlg::OnTimer>(),
        OnMouseMessage<WM_LBUTTONDOWN, &CClockDlg::OnLButtonDown>(),
        OnMouseMessage<WM_RBUTTONDOWN, &CClockDlg::OnRButtonDown>(),
        OnMessage<WM_CLOSE, &CClockDlg::OnClose>(),
        OnSizeMessage<&CClockDlg::OnSize>(),
        OnMoveMessage<&CClockDlg::OnMove>(),
        OnEndSessionMessage<&CClockDlg::OnEndSession>(),
        OnEraseBkgndMessage<&CClockDlg::OnEraseBkgnd>(),
        OnSizingMessage<&CClockDlg::OnSizing>(),
        OnKeyMessage<WM_KEYDOWN, &CClockDlg::OnKeyDown>(),
        OnKeyMessage<WM_KEYUP, &CClockDlg::OnKeyUp>(),
        OnRawMessage<WM_APPLYSETTINGS, &CClockDlg::OnApplySettings>(),
        OnRawMessage<WM_TRAYNOTIFY, &CClockDlg::OnTrayNotify>(),
        OnRawMessage<WM_SYNCDONE, &CClockDlg::OnSyncDone>(),
        OnRegisteredMessage<&g_uTaskbarCreatedMsg, &CClockDlg::OnTaskbarCreated>(),
        OnCommand<ID_TRAY_SETTINGS, &CClockDlg::OnTraySettings>(),
        OnCommand<ID_TRAY_EXIT, &CClockDlg::OnTrayExit>(),
    };
    // The clock's own handlers come first; CDialog sees a message only when the map reports it as
    // not handled.
    return DispatchMessageMap(*this, map, message, wParam, lParam, result) ||
           CDialog::ProcessWindowMessage(message, wParam, lParam, result);
}

BOOL CClockDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(L"horalet");

    // FALSE asks for this window's own copy of the system menu, which can be changed freely. It is
    // null for a window without one.
    if (HMENU hSysMenu = GetSystemMenu(FALSE)) {
        const CString about = AfxLoadString(IDS_ABOUTBOX);
        if (!about.IsEmpty()) {
            AppendMenuW(hSysMenu, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(hSysMenu, MF_STRING, IDM_ABOUTBOX, about);
        }
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    // Has to come before the layered attributes, the placement, the topmost state and the
    // synchronisation below, which all read g_config.
    LoadFromAppProfile(g_config);

    m_hUser32.Reset(LoadSystemLibrary(L"user32.dll"));
    // Looked up at run time. If the function is not found, the pointer stays null, the window is
    // not made layered, and ApplyLayeredAttributes does nothing.
    if (m_hUser32)
        m_pfnSetLayeredWindowAttributes = reinterpret_cast<PFN_SETLAYEREDWINDOWATTRIBUTES>(
            reinterpret_cast<void*>(GetProcAddress(m_hUser32.Get(), "SetLayeredWindowAttributes")));
    if (m_pfnSetLayeredWindowAttributes) {
        // The style has to be set first: the attributes call fails on a window that is not
        // layered.
        SetWindowLongW(m_hWnd, GWL_EXSTYLE, GetWindowLongW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        ApplyLayeredAttributes();
    }

    // A clock no monitor shows, or one of no size, could only be found again in the registry.
    const WindowPlace place =
        PlaceOnMonitors({g_config.m_nX, g_config.m_nY, g_config.m_nWidth, g_config.m_nHeight});
    // The place may have been moved or resized to suit the monitors, so the result goes back into
    // g_config and later saves agree with the window.
    KeepPlace(place);
    SetWindowPos(nullptr, place.x, place.y, place.width, place.height,
                 SWP_SHOWWINDOW | SWP_NOZORDER);
    ApplyTopmost();

    // The structure is a member because the window handle and uID set here identify the icon again
    // when DestroyWindow removes it.
    m_nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
    m_nid.hWnd = m_hWnd;
    m_nid.uID = 1;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = WM_TRAYNOTIFY;
    m_nid.hIcon =
        static_cast<HICON>(LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                      IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    lstrcpynW(m_nid.szTip, L"horalet", ARRAYSIZE(m_nid.szTip));
    Shell_NotifyIconW(NIM_ADD, &m_nid);

    ScheduleSync();
    // Synchronising at startup needs both settings: with m_bSyncEnable off, m_bSyncAtStartup has
    // no effect.
    if (g_config.m_bSyncEnable && g_config.m_bSyncAtStartup)
        SyncNow();

    // Each tick makes OnTimer invalidate the whole window, so the clock is redrawn about once a
    // second.
    SetTimer(TIMER_TICK, 1000);
    return TRUE;
}

void CClockDlg::ApplyTopmost() {
    // The zero position and size are ignored because of the two flags; only the stacking changes.
    // HWND_NOTOPMOST also takes the window out of the topmost group when the setting is turned
    // off.
    SetWindowPos(g_config.m_bFront ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
}

void CClockDlg::ApplyLayeredAttributes() {
    if (!m_pfnSetLayeredWindowAttributes)
        return;
    // The colour key always applies; translucency adds the whole-window alpha.
    const LayeredAlpha layered = AlphaForTransparency(g_config.m_nTransparency);
    // Without LWA_ALPHA the system ignores the alpha argument, and pixels outside the colour key
    // stay opaque.
    m_pfnSetLayeredWindowAttributes(m_hWnd, g_config.m_crTransparent, layered.alpha,
                                    layered.useAlpha ? LWA_COLORKEY | LWA_ALPHA : LWA_COLORKEY);
}

// The message's parameters are unused: whoever sends it must have put the new settings into
// g_config already. They take effect on the window first, then are saved, and the synchronisation
// is scheduled anew.
LRESULT CClockDlg::OnApplySettings(WPARAM, LPARAM) {
    ApplyTopmost();
    ApplyLayeredAttributes();
    SaveToAppProfile(g_config);
    ScheduleSync();
    Invalidate(TRUE);
    return 0;
}

HCURSOR CClockDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

void CClockDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == TIMER_TICK)
        Invalidate(TRUE);
    else if (nIDEvent == TIMER_SYNC)
        SyncNow();
    else
        Default();
}

void CClockDlg::OnClose() {
    Default();
}

void CClockDlg::StorePlacement() {
    // Minimised, the window sits off screen with no size; the place it comes back to is the one
    // worth keeping.
    KeepPlace(RestoredPlace(m_hWnd));
}

// Saved also when the shut-down was cancelled: whether the session really ends is not known here
// in time to matter.
void CClockDlg::OnEndSession(BOOL) {
    // The window still exists at this point, so its placement can be read. Saving here covers a
    // session end that stops the process before DestroyWindow or ExitInstance gets to run.
    Default();
    StorePlacement();
    SaveToAppProfile(g_config);
}

BOOL CClockDlg::DestroyWindow() {
    // Its answer would find no window to go to.
    m_syncQuery.Abandon();
    // These steps need the window handle, so they come before the base call destroys it. The
    // placement must be in g_config before the save, and CClockApp::ExitInstance later writes the
    // same record again.
    StorePlacement();
    SaveToAppProfile(g_config);
    Shell_NotifyIconW(NIM_DELETE, &m_nid);
    return CDialog::DestroyWindow();
}
