// CConfigKey: the settings key of one program name in the current user's registry,
// Software\KESTRELWARE\<name>\CONFIG, read and written as the program would find it; the key is
// gone before the test uses it and after.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

struct RegValue {
    DWORD type = REG_NONE;
    DWORD number = 0;  // REG_DWORD
    std::wstring text; // REG_SZ
};

using RegValues = std::map<std::wstring, RegValue>;
// 32-bit values to store, by name.
using RegNumbers = std::vector<std::pair<const wchar_t*, DWORD>>;

class CConfigKey {
public:
    explicit CConfigKey(const std::wstring& appName);
    ~CConfigKey();
    CConfigKey(const CConfigKey&) = delete;
    CConfigKey& operator=(const CConfigKey&) = delete;

    void WriteNumbers(const RegNumbers& values) const;
    // Every value in the CONFIG subkey; empty when the subkey does not exist.
    RegValues ReadAll() const;
    bool Exists() const;

private:
    void Remove() const;

    std::wstring m_strAppKey; // Software\KESTRELWARE\<name>
    bool m_bMakerKeyExisted;
};

// The window place and size the program stored: X, Y, W and H as a rectangle.
RECT StoredRect(const RegValues& values);
