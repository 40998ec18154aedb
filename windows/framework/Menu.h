// CMenu: a popup menu owned for the length of its use.
#pragma once

#include "windows/framework/Win32.h"

class CWnd;

class CMenu {
public:
    CMenu() = default;
    ~CMenu() { DestroyMenu(); }
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL CreatePopupMenu() {
        DestroyMenu();
        m_hMenu = ::CreatePopupMenu();
        return m_hMenu != nullptr;
    }
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr) {
        return ::AppendMenuW(m_hMenu, flags, id, text);
    }
    // Returns when the menu closes; a chosen item reaches the owner as WM_COMMAND.
    BOOL TrackPopupMenu(UINT flags, int x, int y, HWND hOwner) {
        return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, hOwner, nullptr);
    }
    BOOL DestroyMenu() {
        if (!m_hMenu)
            return FALSE;
        const BOOL destroyed = ::DestroyMenu(m_hMenu);
        m_hMenu = nullptr;
        return destroyed;
    }

    HMENU m_hMenu = nullptr;
};
