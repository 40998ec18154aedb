// Reading an open popup menu through its window.
#include "tests/windows/support/MenuItems.h"

std::vector<MenuItem> ReadMenu(HWND menuWindow) {
    std::vector<MenuItem> items;
    const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        // A separator comes through with empty text, an item that opens a submenu with the id
        // UINT(-1), and longer texts are cut at 63 characters.
        items.push_back({GetMenuItemID(menu, i), text});
    }
    return items;
}
