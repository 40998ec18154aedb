// The version box: everything it shows is in its template.
#include "windows/clock/AboutDlg.h"

#include "windows/res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange*) {}
