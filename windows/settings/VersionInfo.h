// CVersionInfo: the twelve standard strings of a file's version resource, in the first language
// its translation list names.
#pragma once

#include "core/CString.h"
#include "windows/framework/Win32.h"

class CVersionInfo {
public:
    static constexpr int kValueCount = 12;

    CVersionInfo() = default;
    virtual ~CVersionInfo();
    CVersionInfo(const CVersionInfo&) = delete;
    CVersionInfo& operator=(const CVersionInfo&) = delete;

    // Null reads the program's own executable. False, with every string empty, when the file has
    // no version resource or it cannot be read; true however many strings were found.
    bool Read(const wchar_t* pszPath = nullptr);
    // By index: 0 "Comments", 1 "InternalName", 2 "ProductName", 3 "CompanyName",
    // 4 "LegalCopyright", 5 "ProductVersion", 6 "FileDescription", 7 "LegalTrademarks",
    // 8 "PrivateBuild", 9 "FileVersion", 10 "OriginalFilename", 11 "SpecialBuild".
    bool GetString(int index, CString& value) const;
    // One named string of the first translation, pointing into the loaded block.
    bool QueryString(const wchar_t* pszName, const wchar_t** ppValue, UINT* pnLength) const;
    // Any value of the loaded block by its path, "\VarFileInfo\Translation" for instance.
    bool QueryBlock(const wchar_t* pszSubBlock, void** ppData, UINT* pnLength) const;
    // Releases the block and empties the strings; the translation stays as it was.
    void Clear();

    void* m_pBlock = nullptr;
    // Language in the low 16 bits, code page in the high 16 bits.
    DWORD m_dwTranslation = 0;
    CString m_astrValues[kValueCount];
};
