// The per-user store the configuration lives in: named 32-bit numbers and strings in sections.
#pragma once

#include "core/CString.h"

class CProfileStore {
public:
    virtual ~CProfileStore() = default;
    // Missing or unreadable values give the default.
    virtual unsigned ReadInt(const wchar_t* section, const wchar_t* entry, int defaultValue) = 0;
    virtual CString ReadString(const wchar_t* section, const wchar_t* entry,
                               const wchar_t* defaultValue) = 0;
    virtual bool WriteInt(const wchar_t* section, const wchar_t* entry, int value) = 0;
    virtual bool WriteString(const wchar_t* section, const wchar_t* entry,
                             const wchar_t* value) = 0;
};
