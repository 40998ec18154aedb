// Reading a version resource through the system's version functions, looked up at run time.
#include "windows/settings/VersionInfo.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include "windows/framework/SystemLibrary.h"

namespace {

// Loads a file's version resource into one heap block and copies its standard strings out of it.
// Read fetches the block through functions looked up in version.dll, takes the first translation
// from it, and uses that to build the path of each string. The table's order is the index that
// GetString takes, so moving an entry changes what callers get. Copied strings outlive the block,
// while pointers from QueryString and QueryBlock end with the next Clear or Read.
constexpr const wchar_t* kValueNames[CVersionInfo::kValueCount] = {
    L"Comments",       L"InternalName",   L"ProductName",      L"CompanyName",
    L"LegalCopyright", L"ProductVersion", L"FileDescription",  L"LegalTrademarks",
    L"PrivateBuild",   L"FileVersion",    L"OriginalFilename", L"SpecialBuild",
};

// Taken from the system folder only: a version.dll imported the usual way would be looked for
// beside the executable first, so one planted next to a downloaded copy would run.
class CVersionFunctions {
public:
    CVersionFunctions() : m_hModule(LoadSystemLibrary(L"version.dll")) {
        if (!m_hModule)
            return;
        // A lookup that fails leaves a null pointer, which the wrappers below turn into size 0 or
        // false. Callers therefore see a missing library just like a file without version data.
        m_pfnGetSize = Lookup<PFN_GETSIZE>("GetFileVersionInfoSizeW");
        m_pfnGetInfo = Lookup<PFN_GETINFO>("GetFileVersionInfoW");
        m_pfnQueryValue = Lookup<PFN_QUERYVALUE>("VerQueryValueW");
    }

    DWORD GetSize(const wchar_t* path) const {
        DWORD ignored = 0;
        return m_pfnGetSize ? m_pfnGetSize(path, &ignored) : 0;
    }
    bool GetInfo(const wchar_t* path, DWORD size, void* block) const {
        return m_pfnGetInfo && m_pfnGetInfo(path, 0, size, block);
    }
    bool QueryValue(const void* block, const wchar_t* subBlock, void** data, UINT* length) const {
        return m_pfnQueryValue && m_pfnQueryValue(block, subBlock, data, length);
    }

private:
    using PFN_GETSIZE = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
    using PFN_GETINFO = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
    using PFN_QUERYVALUE = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);

    template <class PFN> PFN Lookup(const char* name) const {
        return reinterpret_cast<PFN>(
            reinterpret_cast<void*>(GetProcAddress(m_hModule.Get(), name)));
    }

    // The function pointers are valid only while this handle keeps the library loaded.
    CHandle<HMODULE, &::FreeLibrary> m_hModule;
    PFN_GETSIZE m_pfnGetSize = nullptr;
    PFN_GETINFO m_pfnGetInfo = nullptr;
    PFN_QUERYVALUE m_pfnQueryValue = nullptr;
};

// Loaded on first use and kept for the rest of the process.
const CVersionFunctions& VersionFunctions() {
    static const CVersionFunctions functions;
    return functions;
}

// The full path, however long: a cut-off path would name some other file.
std::wstring OwnExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::wstring();
        // A complete path is reported without its NUL, so its length is below the buffer size. A
        // length equal to the size means the path was cut off, and the buffer grows from 260 to
        // 520, 1040 and so on.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

CVersionInfo::~CVersionInfo() {
    Clear();
}

bool CVersionInfo::Read(const wchar_t* pszPath) {
    Clear();
    std::wstring ownPath;
    if (!pszPath) {
        // ownPath is declared outside this block because pszPath points into it until the end of
        // the method.
        ownPath = OwnExecutablePath();
        pszPath = ownPath.c_str();
    }

    const CVersionFunctions& functions = VersionFunctions();
    const DWORD size = functions.GetSize(pszPath);
    if (size == 0)
        return false;
    m_pBlock = std::malloc(size);
    if (!m_pBlock)
        return false;
    if (!functions.GetInfo(pszPath, size, m_pBlock)) {
        Clear();
        return false;
    }

    void* translation = nullptr;
    UINT length = 0;
    // Only the first language and code page pair is copied, four bytes, even if the list holds
    // more.
    if (QueryBlock(L"\\VarFileInfo\\Translation", &translation, &length) &&
        length >= sizeof(m_dwTranslation))
        std::memcpy(&m_dwTranslation, translation, sizeof(m_dwTranslation));

    // A string that is not found stays empty, as Clear left it, and does not make Read fail.
    for (int i = 0; i < kValueCount; ++i) {
        const wchar_t* value = nullptr;
        UINT valueLength = 0;
        // The length bounds the text too, in case a broken resource left out the NUL.
        if (QueryString(kValueNames[i], &value, &valueLength) && value) {
            // Text is cut at the first NUL; when there is none, find returns npos and substr keeps
            // all valueLength characters.
            const std::wstring_view text(value, valueLength);
            m_astrValues[i] = CString(std::wstring(text.substr(0, text.find(L'\0'))));
        }
    }
    return true;
}

bool CVersionInfo::GetString(int index, CString& value) const {
    if (index < 0 || index >= kValueCount)
        return false;
    value = m_astrValues[index];
    return true;
}

bool CVersionInfo::QueryString(const wchar_t* pszName, const wchar_t** ppValue,
                               UINT* pnLength) const {
    wchar_t subBlock[128];
    // The language comes first, then the code page, each as four hex digits: 0x04B00409 gives
    // \StringFileInfo\040904B0\ProductVersion. A name too long for the buffer makes swprintf
    // return a negative value.
    const int written =
        std::swprintf(subBlock, std::size(subBlock), L"\\StringFileInfo\\%04X%04X\\%ls",
                      static_cast<unsigned>(LOWORD(m_dwTranslation)),
                      static_cast<unsigned>(HIWORD(m_dwTranslation)), pszName);
    if (written < 0)
        return false;
    void* data = nullptr;
    if (!QueryBlock(subBlock, &data, pnLength))
        return false;
    *ppValue = static_cast<const wchar_t*>(data);
    return true;
}

bool CVersionInfo::QueryBlock(const wchar_t* pszSubBlock, void** ppData, UINT* pnLength) const {
    if (!m_pBlock)
        return false;
    return VersionFunctions().QueryValue(m_pBlock, pszSubBlock, ppData, pnLength);
}

void CVersionInfo::Clear() {
    std::free(m_pBlock);
    // Read and the destructor both come through here, so the null pointer keeps the block from
    // being freed twice and makes QueryBlock return false.
    m_pBlock = nullptr;
    for (CString& value : m_astrValues)
        value.Empty();
}
