// CDataExchange: one transfer between a dialog's controls and its members, which stops at the
// first control whose input is refused.
#pragma once

#include "framework/Win32.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // Once an exchange has failed, the rest of it is skipped: members after the failing control
    // keep the values they had.
    bool Failed() const { return m_bFailed; }
    void Fail(HWND hControl);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    bool m_bFailed = false;
};
