// The message with which the settings dialog asks its owner, the clock window, to apply and save
// the configuration it has just stored. wParam and lParam are 0; the answer is 0.
#pragma once

#include "windows/framework/Win32.h"

inline constexpr UINT WM_APPLYSETTINGS = WM_USER + 101;
