// CColorDialog: the system's colour chooser, run modally from a starting colour.
#pragma once

#include "windows/framework/Win32.h"

#include <commdlg.h>

class CWnd;

class CColorDialog {
public:
    // The chooser always starts from clrInit; dwFlags adds to that (CC_FULLOPEN, for instance).
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    virtual ~CColorDialog() = default;
    CColorDialog(const CColorDialog&) = delete;
    CColorDialog& operator=(const CColorDialog&) = delete;

    // IDOK when a colour was chosen, IDCANCEL when the chooser was cancelled, closed or could
    // not be shown.
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORW m_cc{};

private:
    // The chooser's own sixteen custom colours, blank at every run and forgotten after it.
    COLORREF m_acrCustomColors[16];
    CWnd* m_pParentWnd;
};
