/*
 * Copies a window's caption, up to 255 characters, and converts wide strings to UTF-8.
 */
#include "tests/windows/support/WindowText.h"

std::wstring WindowText(HWND hWnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hWnd, text, 256);
    return text;
}

std::string Utf8(const std::wstring& text) {
    // Three bytes per UTF-16 unit is the worst case; the extra one holds the terminator, dropped
    // below.
    std::string out(text.size() * 3 + 1, '\0');
    out.resize(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(),
                                                static_cast<int>(out.size()), nullptr, nullptr)) -
        1);
    return out;
}
