// CDataExchange: one transfer between a dialog's controls and its members, which stops at the
// first control that cannot be reached; and the attaching of a control to its object over it.
#pragma once

#include "windows/framework/Win32.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // Once an exchange has failed, the rest of it is skipped.
    bool Failed() const { return m_bFailed; }
    void Fail() { m_bFailed = true; }

    // The dialog's control with that id; null, and the exchange failed, when the dialog has no
    // such control.
    HWND PrepareCtrl(int nIDC);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

private:
    bool m_bFailed = false;
};

// Attaches the control to the object the first time; later exchanges leave it attached.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
