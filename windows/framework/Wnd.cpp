// Window routing: our procedure in front of the window's own, the map first, the window's own
// processing for whatever the map leaves.
#include "windows/framework/Wnd.h"

#include <string>

#include "windows/framework/WinApp.h"

namespace {
// A routed window carries its CWnd in this property and has WindowProc as its procedure, while the
// CWnd keeps the procedure it replaced. WindowProc finds the object, records the message and
// offers it to ProcessWindowMessage; Default passes what is left to the kept procedure.
// WM_NCDESTROY ends the routing and empties the object.
constexpr wchar_t kObjectProperty[] = L"horalet.CWnd";
}

CWnd::~CWnd() {
    if (m_hWnd)
        UnsubclassWindow();
}

void CWnd::AttachRouting(HWND hWnd) {
    m_hWnd = hWnd;
    // The property goes on before the procedure is swapped, so WindowProc can find the object from
    // its first message.
    SetPropW(hWnd, kObjectProperty, this);
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::WindowProc)));
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // One object routes one window and one window has one object; a second pairing on either side
    // is refused.
    if (!hWnd || m_hWnd || GetPropW(hWnd, kObjectProperty))
        return FALSE;
    AttachRouting(hWnd);
    return TRUE;
}

HWND CWnd::UnsubclassWindow() {
    HWND hWnd = m_hWnd;
    if (!hWnd)
        return nullptr;
    // A window already gone has nothing to restore, but the members below are cleared all the
    // same.
    if (IsWindow(hWnd)) {
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        RemovePropW(hWnd, kObjectProperty);
    }
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    return hWnd;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

bool CWnd::ProcessWindowMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

// Replays the recorded message with its original arguments, so a handler can call this before,
// after or amid its own work.
LRESULT CWnd::Default() {
    return CallWindowProcW(m_pfnSuper, m_hWnd, m_currentMsg.message, m_currentMsg.wParam,
                           m_currentMsg.lParam);
}

LRESULT CALLBACK CWnd::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = static_cast<CWnd*>(GetPropW(hWnd, kObjectProperty));
    if (!pWnd)
        return DefWindowProcW(hWnd, message, wParam, lParam);

    // Handlers may run nested messages (modal loops, SendMessage): keep the outer one for Default.
    const MSG outer = pWnd->m_currentMsg;
    pWnd->m_currentMsg = MSG{hWnd, message, wParam, lParam, 0, {}};
    LRESULT result = 0;
    if (!pWnd->ProcessWindowMessage(message, wParam, lParam, result))
        result = pWnd->Default();
    // The object is still used here and below, so a handler must not delete its own CWnd.
    pWnd->m_currentMsg = outer;

    // This is the window's last message. Routing ends only after it is processed, because Default
    // still needs m_pfnSuper.
    if (message == WM_NCDESTROY) {
        if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == pWnd)
            pApp->m_pMainWnd = nullptr;
        pWnd->UnsubclassWindow();
    }
    return result;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::Invalidate(BOOL bErase) const {
    InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::GetClientRect(LPRECT pRect) const {
    ::GetClientRect(m_hWnd, pRect);
}

void CWnd::SetWindowText(const wchar_t* text) const {
    ::SetWindowTextW(m_hWnd, text);
}

CString CWnd::GetWindowText() const {
    // The extra unit holds the terminator, which the copied count leaves out: a 5-unit title needs
    // 6 and is resized to 5.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(m_hWnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()))));
    return CString(std::move(text));
}

BOOL CWnd::SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT flags) const {
    return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, flags);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse) const {
    return ::SetTimer(m_hWnd, id, elapse, nullptr);
}

BOOL CWnd::KillTimer(UINT_PTR id) const {
    return ::KillTimer(m_hWnd, id);
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::SetForegroundWindow() const {
    return ::SetForegroundWindow(m_hWnd);
}

HWND CWnd::SetFocus() const {
    return ::SetFocus(m_hWnd);
}

HWND CWnd::GetDlgItem(int id) const {
    return ::GetDlgItem(m_hWnd, id);
}

HWND CWnd::GetParent() const {
    return ::GetParent(m_hWnd);
}

HMENU CWnd::GetSystemMenu(BOOL bRevert) const {
    return ::GetSystemMenu(m_hWnd, bRevert);
}
