// Loading a DLL of the system from the system folder only, on every Windows the program runs on.
#pragma once

#include "windows/framework/Win32.h"

using PFN_LOADLIBRARYEXW = HMODULE(WINAPI*)(LPCWSTR, HANDLE, DWORD);

// The loader behind LoadSystemLibrary. Tests point it at one that refuses the system-folder
// flag, as a Windows without the loader update of 2011 does.
extern PFN_LOADLIBRARYEXW g_pfnLoadLibraryExW;

// Loads `name` ("user32.dll") from the system folder and nowhere else, so that a DLL of that name
// planted beside the program is never run. Null when it cannot be loaded from there.
HMODULE LoadSystemLibrary(const wchar_t* name);
