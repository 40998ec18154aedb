// Where the clock window starts on the monitors this system has now.
#pragma once

#include "core/clock/ScreenPlacement.h"
#include "windows/framework/Win32.h"

// The saved place with a usable size, kept while any monitor's work area shows part of it, else
// moved into the work area of the monitor the system calls nearest.
WindowPlace PlaceOnMonitors(WindowPlace saved);

// The place and size of the window when it is not minimised.
WindowPlace RestoredPlace(HWND hWnd);
