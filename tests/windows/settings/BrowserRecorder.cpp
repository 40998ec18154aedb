// Pointing Wine's browser launcher at the recording script, and putting it back.
#include "tests/windows/settings/BrowserRecorder.h"

#include <cstdio>
#include <cstdlib>

#include "windows/framework/Win32.h"

namespace {

constexpr wchar_t kLauncherKey[] = L"Software\\Wine\\WineBrowser";
constexpr wchar_t kBrowsers[] = L"Browsers";

std::wstring BesideThisTest(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir = path;
    dir.erase(dir.find_last_of(L'\\') + 1);
    return dir + name;
}

// Wine's own export; a real Windows has none, and then there is nothing to record with.
std::wstring UnixPath(const std::wstring& windowsPath) {
    using PFN_UNIXNAME = char*(CDECL*)(LPCWSTR);
    // Looked up at run time, so the test program also starts where the export does not exist. The
    // step through void* avoids compiler warnings about casting between unlike function types.
    const auto unixName = reinterpret_cast<PFN_UNIXNAME>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return std::wstring();
    char* name = unixName(windowsPath.c_str());
    if (!name)
        return std::wstring();
    std::wstring path(name, name + strlen(name));
    // The caller owns the buffer, which comes from the process heap, so it is freed only after the
    // text has been copied out.
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

// On failure, which includes a value that is not REG_SZ or does not fit the buffer, `value` is
// left untouched.
bool ReadBrowsers(CString& value) {
    wchar_t data[1024] = {};
    // Counted in bytes, not characters: 2048 for the 1024 wide characters.
    DWORD size = sizeof(data);
    if (RegGetValueW(HKEY_CURRENT_USER, kLauncherKey, kBrowsers, RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS)
        return false;
    value = data;
    return true;
}

// The size is in bytes and includes the terminator. The key is created if it is not there yet.
void WriteBrowsers(const wchar_t* value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kLauncherKey, kBrowsers, REG_SZ, value,
                    static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

} // namespace

// Both checks come before anything is changed, so an early return leaves the registry and the
// files alone and the destructor has nothing to undo.
CBrowserRecorder::CBrowserRecorder() : m_strRecordPath(BesideThisTest(L"home-page-url.txt")) {
    const std::wstring script = UnixPath(BesideThisTest(L"record-url.sh"));
    if (script.empty() ||
        GetFileAttributesW(BesideThisTest(L"record-url.sh").c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    // A record left by an earlier run would otherwise be taken for this run's address.
    DeleteFileW(m_strRecordPath.c_str());
    // Has to come before the write below, which replaces the value to be remembered.
    m_bHadBrowsers = ReadBrowsers(m_strOldBrowsers);
    WriteBrowsers(script.c_str());
    m_bReady = true;
}

CBrowserRecorder::~CBrowserRecorder() {
    if (!m_bReady)
        return;
    // A value that was not there before is removed rather than left empty.
    if (m_bHadBrowsers)
        WriteBrowsers(m_strOldBrowsers);
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kLauncherKey, kBrowsers);
    DeleteFileW(m_strRecordPath.c_str());
}

// Reads the file anew on each call, at most 511 bytes, one character per byte. No file means that
// nothing has been recorded since the constructor removed the old one.
std::wstring CBrowserRecorder::Address() const {
    FILE* file = _wfopen(m_strRecordPath.c_str(), L"rb");
    if (!file)
        return std::wstring();
    char text[512] = {};
    const size_t length = fread(text, 1, sizeof(text) - 1, file);
    fclose(file);
    return std::wstring(text, text + length);
}
