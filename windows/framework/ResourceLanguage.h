// The language the program's resources are taken in. The system's own choice follows the thread's
// locale on some versions and the preferred UI languages on others; asking for a language by
// name gives the same dialog everywhere.
#pragma once

#include <string_view>

#include "windows/framework/Win32.h"

// LANG_NEUTRAL, the default, leaves the choice to the system.
void AfxSetResourceLanguage(LANGID language);
LANGID AfxGetResourceLanguage();

// The bytes of one of the program's resources in that language; empty when it has none.
std::basic_string_view<BYTE> AfxLoadResource(LPCWSTR type, UINT id);
