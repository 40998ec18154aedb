// The clock's icon in the notification area as Wine shows it: an X window whose square cells hold
// the icons; ours is the only one, in the first cell.
#pragma once

#include <windows.h>

// A real right click on the icon, and the menu it opens; none when the display has no
// notification area.
HWND RightClickTrayIcon();

// A real click on the open menu's "終了".
bool ClickTrayMenuExit(HWND menu);
