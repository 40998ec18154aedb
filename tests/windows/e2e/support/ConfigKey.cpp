// The program's registry settings as a test sees them from outside.
#include "tests/windows/e2e/support/ConfigKey.h"

#include "windows/framework/Win32.h"
#include <climits>
#include <stdexcept>

namespace {

// Gives a test a clean settings key under HKEY_CURRENT_USER and reads back what the program stored
// there. A CConfigKey clears its application's key when it is built and again when it is
// destroyed, so values have to be written between construction and the program's start.
// WriteNumbers and ReadAll work on the CONFIG subkey, while removal takes the whole application
// key above it. StoredRect turns a ReadAll result into a window rectangle.
constexpr const wchar_t* kMakerKey = L"Software\\KESTRELWARE";

bool KeyExists(const std::wstring& path) {
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

} // namespace

// Whether the maker key exists is recorded before WriteNumbers can create it as a parent of
// CONFIG; the destructor relies on that answer.
CConfigKey::CConfigKey(const std::wstring& appName)
    : m_strAppKey(std::wstring(kMakerKey) + L"\\" + appName),
      m_bMakerKeyExisted(KeyExists(kMakerKey)) {
    Remove();
}

CConfigKey::~CConfigKey() {
    Remove();
    // Only a maker key that this test brought into being, and only when nothing else lives there.
    if (!m_bMakerKeyExisted) {
        HKEY hMaker = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kMakerKey, 0, KEY_READ, &hMaker) == ERROR_SUCCESS) {
            DWORD subKeys = 0, values = 0;
            // RegDeleteKeyW refuses a key that has subkeys but would delete its values along with
            // it, so both counts must be zero.
            RegQueryInfoKeyW(hMaker, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                             nullptr, nullptr, nullptr, nullptr);
            RegCloseKey(hMaker);
            if (subKeys == 0 && values == 0)
                RegDeleteKeyW(HKEY_CURRENT_USER, kMakerKey);
        }
    }
}

// The result is ignored, so a key that is already absent is no error.
void CConfigKey::Remove() const {
    RegDeleteTreeW(HKEY_CURRENT_USER, m_strAppKey.c_str());
}

bool CConfigKey::Exists() const {
    return KeyExists(m_strAppKey + L"\\CONFIG");
}

// Values not named in the list keep what they had.
void CConfigKey::WriteNumbers(const RegNumbers& values) const {
    HKEY hRaw = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, (m_strAppKey + L"\\CONFIG").c_str(), 0, nullptr, 0,
                        KEY_WRITE, nullptr, &hRaw, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create the settings key");
    const CRegKey hKey(hRaw);
    for (const auto& [name, value] : values)
        RegSetValueExW(hKey.Get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value));
}

RegValues CConfigKey::ReadAll() const {
    RegValues result;
    HKEY hRaw = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (m_strAppKey + L"\\CONFIG").c_str(), 0, KEY_READ, &hRaw) !=
        ERROR_SUCCESS)
        return result;
    const CRegKey hKey(hRaw);
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        // RegEnumValueW overwrites both sizes with the lengths it found, so they are set afresh
        // for each value.
        DWORD nameLength = ARRAYSIZE(name);
        std::vector<BYTE> data(1024);
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = REG_NONE;
        if (RegEnumValueW(hKey.Get(), index, name, &nameLength, nullptr, &type, data.data(),
                          &dataSize) != ERROR_SUCCESS)
            break;
        RegValue value;
        value.type = type;
        if (type == REG_DWORD && dataSize == sizeof(DWORD))
            value.number = *reinterpret_cast<const DWORD*>(data.data());
        // Registry strings need not end in a null, so the search for one stops at the stored size.
        if (type == REG_SZ)
            value.text.assign(
                reinterpret_cast<const wchar_t*>(data.data()),
                wcsnlen(reinterpret_cast<const wchar_t*>(data.data()), dataSize / sizeof(wchar_t)));
        result.emplace(std::wstring(name, nameLength), std::move(value));
    }
    return result;
}

RECT StoredRect(const RegValues& values) {
    // A missing value reads as a coordinate no window has, so it never compares equal.
    const auto number = [&](const wchar_t* name) {
        // A quarter of LONG_MIN leaves room to add two missing values without overflow. With X 300
        // and W 201 the right edge is 501.
        const auto it = values.find(name);
        return it == values.end() ? LONG_MIN / 4 : static_cast<LONG>(it->second.number);
    };
    const LONG x = number(L"X"), y = number(L"Y");
    return RECT{x, y, x + number(L"W"), y + number(L"H")};
}
