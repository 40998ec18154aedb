// A control's text as the tests read and print it.
#pragma once

#include <string>

#include "windows/framework/Win32.h"

std::wstring WindowText(HWND hWnd);
// For test names and failure messages, which GoogleTest prints as UTF-8.
std::string Utf8(const std::wstring& text);
