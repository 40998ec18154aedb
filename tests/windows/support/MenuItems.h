// What an open popup menu holds, read from its menu window.
#pragma once

#include <string>
#include <vector>

#include "windows/framework/Win32.h"

struct MenuItem {
    UINT id;
    std::wstring text;
};

// `menuWindow` is the open menu's window (class "#32768").
std::vector<MenuItem> ReadMenu(HWND menuWindow);
