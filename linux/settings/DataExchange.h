// CDataExchange: one transfer between the settings dialog's widgets and its members, which stops
// at the first widget whose input is refused; and the exchange and validation functions over it.
#pragma once

#include "core/CString.h"

class QCheckBox;
class QLineEdit;
class QWidget;

class CDataExchange {
public:
    CDataExchange(QWidget* pDlg, bool bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlg(pDlg) {}

    // Once an exchange has failed, the rest of it is skipped: members after the failing widget
    // keep the values they had, members before it have taken theirs.
    bool Failed() const { return m_bFailed; }
    // Tells the user, then puts the focus on the edit with its text selected, ready to be typed
    // over.
    void Refuse(QLineEdit* pEdit, const std::wstring& message);

    const bool m_bSaveAndValidate;
    QWidget* const m_pDlg;
    QLineEdit* m_pLastEdit = nullptr;

private:
    bool m_bFailed = false;
};

// A decimal integer, with optional blanks around it and an optional sign.
void DDX_Text(CDataExchange* pDX, QLineEdit* pEdit, int& value);
void DDX_Text(CDataExchange* pDX, QLineEdit* pEdit, CString& value);
// 0 unchecked, anything else checked; read back as 0 or 1.
void DDX_Check(CDataExchange* pDX, QCheckBox* pCheck, int& value);
// Checks the value just read from the last edit; does nothing when loading the widgets.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
