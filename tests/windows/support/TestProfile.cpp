// Per-test registry profile.
#include "tests/windows/support/TestProfile.h"

#include <gtest/gtest.h>

#include <string>

#include "windows/framework/WinApp.h"

ScopedTestProfile::ScopedTestProfile() {
    CWinApp* pApp = AfxGetApp();
    m_strOldAppName = pApp->m_strAppName;
    // Null outside a running test, so the object has to be created within one, for instance as a
    // fixture member.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // A backslash would split the name into nested keys. Parameterised tests carry slashes:
    // "Languages/ShownTexts" and "AboutBox/Japanese" become
    // "test-Languages_ShownTexts.AboutBox_Japanese".
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    pApp->m_strAppName = CString(L"test-") + CString(std::wstring(name.begin(), name.end()));
    m_strAppPath = CString(L"Software\\") + pApp->m_strRegistryKey + L"\\" + pApp->m_strAppName;
    // Clears what an earlier run left behind if it ended before its destructor.
    RegDeleteTreeW(HKEY_CURRENT_USER, m_strAppPath);
}

ScopedTestProfile::~ScopedTestProfile() {
    RegDeleteTreeW(HKEY_CURRENT_USER, m_strAppPath);
    AfxGetApp()->m_strAppName = m_strOldAppName;
}

CString ScopedTestProfile::ConfigPath() const {
    return m_strAppPath + L"\\CONFIG";
}

void ScopedTestProfile::SetDword(const wchar_t* name, DWORD value) const {
    RegSetKeyValueW(HKEY_CURRENT_USER, ConfigPath(), name, REG_DWORD, &value, sizeof(value));
}

void ScopedTestProfile::SetString(const wchar_t* name, const wchar_t* value) const {
    // The size is in bytes and includes the terminator: "abc" is stored as 8 bytes.
    RegSetKeyValueW(HKEY_CURRENT_USER, ConfigPath(), name, REG_SZ, value,
                    static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

bool ScopedTestProfile::Query(const wchar_t* name, DWORD& type, DWORD& dword, CString& text) const {
    BYTE data[1024] = {};
    DWORD size = sizeof(data);
    // NOEXPAND hands back REG_EXPAND_SZ data unexpanded. Data larger than the buffer fails and
    // reads as missing.
    if (RegGetValueW(HKEY_CURRENT_USER, ConfigPath(), name, RRF_RT_ANY | RRF_NOEXPAND, &type, data,
                     &size) != ERROR_SUCCESS)
        return false;
    dword = 0;
    if (type == REG_DWORD)
        memcpy(&dword, data, sizeof(dword));
    // Other types still return true, with a zero `dword` and empty `text`, so callers should check
    // `type`.
    text = type == REG_SZ ? CString(reinterpret_cast<const wchar_t*>(data)) : CString();
    return true;
}
