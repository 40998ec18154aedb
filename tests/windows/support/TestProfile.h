// Gives each test a registry profile of its own, removed afterwards, so tests that run at the
// same time never see each other's settings.
#pragma once

#include "core/CString.h"
#include "windows/framework/Win32.h"

class ScopedTestProfile {
public:
    ScopedTestProfile();
    ~ScopedTestProfile();
    ScopedTestProfile(const ScopedTestProfile&) = delete;
    ScopedTestProfile& operator=(const ScopedTestProfile&) = delete;

    // HKEY_CURRENT_USER-relative path of the test's "CONFIG" section.
    CString ConfigPath() const;
    void SetDword(const wchar_t* name, DWORD value) const;
    void SetString(const wchar_t* name, const wchar_t* value) const;
    // Reads a raw value of the section: its type and data, or false when it is missing.
    bool Query(const wchar_t* name, DWORD& type, DWORD& dword, CString& text) const;

private:
    CString m_strOldAppName;
    CString m_strAppPath;
};
