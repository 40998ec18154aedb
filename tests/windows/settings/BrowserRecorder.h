// Catches what the shell hands to the web browser under Wine: Wine's browser launcher is pointed
// at a small script of the test build that keeps the address instead of opening it.
#pragma once

#include <string>

#include "core/CString.h"

class CBrowserRecorder {
public:
    CBrowserRecorder();
    ~CBrowserRecorder();
    CBrowserRecorder(const CBrowserRecorder&) = delete;
    CBrowserRecorder& operator=(const CBrowserRecorder&) = delete;

    // False where there is no Wine underneath, or the script is missing.
    bool IsReady() const { return m_bReady; }
    // The address the browser was asked to open; empty until then.
    std::wstring Address() const;

private:
    bool m_bReady = false;
    bool m_bHadBrowsers = false;
    CString m_strOldBrowsers;
    std::wstring m_strRecordPath;
};
