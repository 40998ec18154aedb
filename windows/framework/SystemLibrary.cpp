// System DLLs by the loader's system-folder search where it has one, by full path where not.
#include "windows/framework/SystemLibrary.h"

#include <string>

PFN_LOADLIBRARYEXW g_pfnLoadLibraryExW = &::LoadLibraryExW;

HMODULE LoadSystemLibrary(const wchar_t* name) {
    if (HMODULE hModule = g_pfnLoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return hModule;
    // Only a loader that does not know the flag says so; any other failure would fail the same
    // way by full path.
    if (GetLastError() != ERROR_INVALID_PARAMETER)
        return nullptr;
    // The bare name would search the program's folder first: exactly what the flag is there to
    // prevent.
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    if (length == 0 || length >= path.size())
        return nullptr;
    path.resize(length);
    path += L'\\';
    path += name;
    return g_pfnLoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
