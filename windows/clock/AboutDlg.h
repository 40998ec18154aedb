// CAboutDlg: the program's version box, opened from the clock window's system menu.
#pragma once

#include "windows/framework/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
