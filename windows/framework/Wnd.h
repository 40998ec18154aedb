// CWnd: a window this program handles, with its messages routed through an ordered message map.
#pragma once

#include "core/CString.h"
#include "windows/framework/Win32.h"

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // Routes an existing window's messages through this object until it is destroyed.
    BOOL SubclassWindow(HWND hWnd);
    HWND UnsubclassWindow();

    virtual BOOL DestroyWindow();

    // Runs the window's own processing for the message being handled.
    LRESULT Default();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void Invalidate(BOOL bErase = TRUE) const;
    void GetClientRect(LPRECT pRect) const;
    void SetWindowText(const wchar_t* text) const;
    CString GetWindowText() const;
    BOOL SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT flags) const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) const;
    BOOL KillTimer(UINT_PTR id) const;
    BOOL IsIconic() const;
    BOOL SetForegroundWindow() const;
    HWND SetFocus() const;
    HWND GetDlgItem(int id) const;
    HWND GetParent() const;
    HMENU GetSystemMenu(BOOL bRevert) const;

    HWND m_hWnd = nullptr;

protected:
    // A class's message map: true when the message was handled, with its result.
    virtual bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The window procedure in front of the window's own.
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void AttachRouting(HWND hWnd);

private:
    WNDPROC m_pfnSuper = nullptr;
    MSG m_currentMsg{};
};
