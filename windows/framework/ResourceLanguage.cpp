// Resources of the program's module in the language it chose.
#include "windows/framework/ResourceLanguage.h"

#include "windows/framework/WinApp.h"

namespace {
LANGID g_resourceLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
}

void AfxSetResourceLanguage(LANGID language) {
    g_resourceLanguage = language;
}

LANGID AfxGetResourceLanguage() {
    return g_resourceLanguage;
}

std::basic_string_view<BYTE> AfxLoadResource(LPCWSTR type, UINT id) {
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    const HRSRC hResource =
        FindResourceExW(hInstance, type, MAKEINTRESOURCEW(id), g_resourceLanguage);
    // Loaded resources stay mapped with the module: nothing to free.
    const HGLOBAL hLoaded = hResource ? LoadResource(hInstance, hResource) : nullptr;
    const auto* data = static_cast<const BYTE*>(hLoaded ? LockResource(hLoaded) : nullptr);
    if (!data)
        return {};
    return {data, SizeofResource(hInstance, hResource)};
}
