// Modal dialogs: creation from the template, our modal loop, the end and the data exchange.
#include "windows/framework/Dialog.h"

#include <cstdint>

#include "core/clock/ScreenPlacement.h"
#include "windows/framework/MessageMap.h"
#include "windows/framework/ResourceLanguage.h"
#include "windows/framework/WinApp.h"

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

HWND CDialog::FindOwner() const {
    if (m_pParentWnd)
        return m_pParentWnd->GetSafeHwnd();
    // A dialog without a parent belongs to the main window, or to what that has in front.
    CWnd* pMain = AfxGetMainWnd();
    HWND hMain = pMain && pMain != this ? pMain->GetSafeHwnd() : nullptr;
    return hMain ? GetLastActivePopup(hMain) : nullptr;
}

INT_PTR CDialog::DoModal() {
    HWND hOwner = FindOwner();
    const bool disableOwner = hOwner && IsWindowEnabled(hOwner);
    if (disableOwner)
        EnableWindow(hOwner, FALSE);

    m_nModalResult = -1;
    m_bModalRunning = true;
    const auto dialogTemplate = AfxLoadResource(RT_DIALOG, m_nIDTemplate);
    HWND hWnd = dialogTemplate.empty()
                    ? nullptr
                    : CreateDialogIndirectParamW(
                          AfxGetInstanceHandle(),
                          reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), hOwner,
                          &CDialog::StartDialogProc, reinterpret_cast<LPARAM>(this));
    if (hWnd && m_bModalRunning) {
        if (!IsWindowVisible(hWnd))
            ShowWindow(hWnd, SW_SHOWNORMAL);
        RunModalLoop();
    }

    // The owner comes back before the dialog goes, so activation returns to it.
    if (disableOwner)
        EnableWindow(hOwner, TRUE);
    if (m_hWnd) {
        if (hOwner && GetActiveWindow() == m_hWnd)
            SetActiveWindow(hOwner);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        DestroyWindow();
    } else if (hWnd) {
        ::DestroyWindow(hWnd);
    }
    return hWnd ? m_nModalResult : -1;
}

void CDialog::RunModalLoop() {
    MSG msg;
    while (m_bModalRunning) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            // A quit request ends every modal run on its way out.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessageW(m_hWnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bModalRunning = false;
    // Wake the loop in case nothing else is queued.
    if (m_hWnd)
        PostMessage(WM_NULL);
}

INT_PTR CALLBACK CDialog::StartDialogProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
    // Only the first message matters here: from then on our window procedure sees everything
    // first, and what it leaves goes through the system's dialog processing, which lands here.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* pDialog = reinterpret_cast<CDialog*>(lParam);
    pDialog->AttachRouting(hWnd);
    return pDialog->OnInitDialog();
}

void CDialog::CenterOverOwner(HWND hOwner) const {
    // A minimised owner counts where it comes back to, which is where the system looks for it.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(hOwner ? hOwner : m_hWnd, MONITOR_DEFAULTTONEAREST),
                         &monitor))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    const RECT work = monitor.rcWork;

    RECT area = work;
    if (hOwner && IsWindowVisible(hOwner) && !::IsIconic(hOwner))
        ::GetWindowRect(hOwner, &area);
    RECT own{};
    ::GetWindowRect(m_hWnd, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const WindowPlace centred{static_cast<int>((std::int64_t{area.left} + area.right - width) / 2),
                              static_cast<int>((std::int64_t{area.top} + area.bottom - height) / 2),
                              width, height};
    // An owner partly or wholly off screen must not take a modal dialog with it: nobody could
    // answer it. Too large for the work area, its top-left corner stays in view.
    const WindowPlace shown =
        MoveIntoWorkArea(centred, {work.left, work.top, work.right, work.bottom});
    ::SetWindowPos(m_hWnd, nullptr, shown.x, shown.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    // Our templates carry no position of their own: centre over the owner, as the system does for
    // message boxes. A window that places itself does so after this.
    CenterOverOwner(::GetWindow(m_hWnd, GW_OWNER));
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CDialog::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static constexpr MessageEntry<CDialog> map[] = {
        OnCommand<IDOK, &CDialog::OnOK>(),
        OnCommand<IDCANCEL, &CDialog::OnCancel>(),
    };
    return DispatchMessageMap(*this, map, message, wParam, lParam, result) ||
           CWnd::ProcessWindowMessage(message, wParam, lParam, result);
}
