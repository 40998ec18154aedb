// The one place the Win32 headers are pulled in, so every framework file sees the same settings.
#pragma once

#include <windows.h>

#include "windows/framework/Handle.h"

using CKernelHandle = CHandle<HANDLE, &::CloseHandle>;
using CRegKey = CHandle<HKEY, &::RegCloseKey>;
