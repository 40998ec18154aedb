// CDataExchange: one transfer between a dialog's controls and its members, which stops at the
// first control whose input is refused; and the exchange and validation functions over it.
#pragma once

#include "core/CString.h"
#include "windows/framework/Win32.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // Once an exchange has failed, the rest of it is skipped: members after the failing control
    // keep the values they had.
    bool Failed() const { return m_bFailed; }
    void Fail(HWND hControl);

    // The dialog's control with that id, remembered for the validation that follows it; null,
    // and the exchange failed, when the dialog has no such control.
    HWND PrepareCtrl(int nIDC);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;

private:
    bool m_bFailed = false;
};

// Attaches the control to the object the first time; later exchanges leave it attached.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// A decimal integer, with optional blanks around it and an optional sign.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// 0 unchecked, anything else checked; read back as 0 or 1.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Checks the value just read from the last control; does nothing when loading the controls.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
