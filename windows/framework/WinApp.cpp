// The application object, its profile over the registry and the program-wide helpers around it.
#include "windows/framework/WinApp.h"

#include <string>

#include "windows/framework/ResourceLanguage.h"
#include "windows/framework/Wnd.h"

namespace {
// The CWinApp constructor registers its object in this pointer, through which the free functions
// below find the program's name, instance handle and main window. AfxWinMain completes that object
// and then calls InitInstance and ExitInstance on it. Each profile call builds a registry path
// from the registry key and application name, and holds the section's key open only for that call.
// Failed reads give the caller's default, failed writes FALSE.
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(const wchar_t* pszAppName) {
    if (pszAppName)
        m_strAppName = pszAppName;
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // A later object may have taken the pointer over, and destroying the earlier one must not
    // clear it.
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

void CWinApp::InitApplicationObject(HINSTANCE hInstance) {
    m_hInstance = hInstance;
    // A name given to the constructor wins over the file name.
    if (!m_strAppName.IsEmpty())
        return;
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    // With no separator, npos + 1 wraps to 0 and keeps the whole string. C:\Tools\app.v2.exe
    // becomes app.v2.exe here and app.v2 below, since only the last dot cuts.
    name = name.substr(name.find_last_of(L"\\/") + 1);
    if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos)
        name.erase(dot);
    m_strAppName = CString(name);
}

// Until a non-empty key is set here, profile reads return their defaults and writes return FALSE.
void CWinApp::SetRegistryKey(const wchar_t* pszRegistryKey) {
    m_strRegistryKey = pszRegistryKey;
}

CString CWinApp::SectionPath(const wchar_t* section) const {
    return CString(L"Software\\") + m_strRegistryKey + L"\\" + m_strAppName + L"\\" + section;
}

namespace {

CRegKey OpenSection(const CString& path, REGSAM access) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, access, &key) != ERROR_SUCCESS)
        return CRegKey();
    return CRegKey(key);
}

// Opens the key or makes it along with missing parents. Reads go through OpenSection instead, so
// looking up a setting never creates its section.
CRegKey CreateSection(const CString& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return CRegKey();
    return CRegKey(key);
}

} // namespace

// A negative number survives only as its bit pattern: -1 comes back as 4294967295 until the caller
// casts it to int.
UINT CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue) const {
    if (m_strRegistryKey.IsEmpty())
        return static_cast<UINT>(defaultValue);
    const CRegKey key = OpenSection(SectionPath(section), KEY_READ);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    // Data longer than four bytes makes the query itself fail. The type is checked as well, since
    // a short string would also fit in the DWORD.
    if (!key ||
        RegQueryValueExW(key.Get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return static_cast<UINT>(defaultValue);
    return value;
}

CString CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry,
                                  const wchar_t* defaultValue) const {
    const CString fallback(defaultValue);
    if (m_strRegistryKey.IsEmpty())
        return fallback;
    const CRegKey key = OpenSection(SectionPath(section), KEY_READ);
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer, this first query only learns the type and the size in bytes.
    if (!key ||
        RegQueryValueExW(key.Get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return fallback;
    // The extra unit leaves room for an odd last byte: 11 bytes give 11 / 2 + 1 = 6 units, or 12
    // bytes.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.Get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return fallback;
    // The stored data need not end with a NUL; it ends at the first one or at its size.
    text.resize(size / sizeof(wchar_t));
    // "ab" stored with its terminator is 6 bytes, so 3 units; the NUL at index 2 cuts the text to
    // 2.
    if (const auto nul = text.find(L'\0'); nul != std::wstring::npos)
        text.resize(nul);
    return CString(std::move(text));
}

BOOL CWinApp::WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value) const {
    if (m_strRegistryKey.IsEmpty())
        return FALSE;
    const CRegKey key = CreateSection(SectionPath(section));
    const DWORD data = static_cast<DWORD>(value);
    return key &&
           RegSetValueExW(key.Get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                          sizeof(data)) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry,
                                 const wchar_t* value) const {
    if (m_strRegistryKey.IsEmpty())
        return FALSE;
    const CRegKey key = CreateSection(SectionPath(section));
    // Null is stored as an empty string; it does not delete the value.
    const std::wstring text = value ? value : L"";
    // The size is in bytes and includes the terminator: "ab" takes (2 + 1) * 2 = 6.
    return key &&
           RegSetValueExW(key.Get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

HINSTANCE AfxGetInstanceHandle() {
    // Before InitApplicationObject has run, the executable's own module handle stands in.
    return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : GetModuleHandleW(nullptr);
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

namespace {

// An icon chosen by the caller is kept. Other flags do not disturb the choice, as the mask
// isolates the button kind: MB_YESNO | MB_DEFBUTTON2 still gets the question icon.
UINT WithDefaultIcon(UINT type) {
    if (type & MB_ICONMASK)
        return type;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return type | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return type | MB_ICONQUESTION;
    default:
        return type;
    }
}

} // namespace

int AfxMessageBox(const wchar_t* text, UINT type) {
    // Owned by whatever the main window has in front (an open settings dialog), so that stays
    // disabled while the message is up.
    CWnd* pMain = AfxGetMainWnd();
    HWND owner = pMain && pMain->GetSafeHwnd() ? GetLastActivePopup(pMain->GetSafeHwnd()) : nullptr;
    const CString title = g_pApp ? g_pApp->m_strAppName : CString();
    return MessageBoxW(owner, text, title, WithDefaultIcon(type));
}

int AfxMessageBox(UINT idPrompt, UINT type) {
    return AfxMessageBox(AfxLoadString(idPrompt), type);
}

CString AfxLoadString(UINT id) {
    // A string table block holds sixteen strings, each its length in UTF-16 units and then the
    // units; LoadStringW cannot be told a language.
    const auto block = AfxLoadResource(RT_STRING, id / 16 + 1);
    const auto* units = reinterpret_cast<const wchar_t*>(block.data());
    const size_t count = block.size() / sizeof(wchar_t);
    size_t at = 0;
    // String 35 is in block 35 / 16 + 1 = 3 at index 35 % 16 = 3, so three strings are stepped
    // over to reach it.
    for (UINT index = 0; at < count; ++index) {
        const size_t length = static_cast<unsigned short>(units[at++]);
        // A length that runs past the block ends the search with an empty result instead of
        // reading beyond the resource.
        if (at + length > count)
            break;
        if (index == id % 16)
            return CString(std::wstring(units + at, length));
        at += length;
    }
    return CString();
}

int AfxWinMain(HINSTANCE hInstance) {
    CWinApp* pApp = AfxGetApp();
    // The application object must be constructed before this call, as a global for instance;
    // otherwise the exit code is -1.
    if (!pApp)
        return -1;
    pApp->InitApplicationObject(hInstance);
    // There is no message loop of the framework's own: a program runs its main window modally
    // inside InitInstance, so whatever that returns the program ends through ExitInstance.
    pApp->InitInstance();
    return pApp->ExitInstance();
}
