// Dialog data exchange: attaching a template's control to the object that handles it.
#include "windows/framework/DataExchange.h"
#include "windows/framework/Wnd.h"

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hControl = GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (!hControl)
        Fail();
    return hControl;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (pDX->Failed() || rControl.GetSafeHwnd())
        return;
    HWND hControl = pDX->PrepareCtrl(nIDC);
    if (hControl && !rControl.SubclassWindow(hControl))
        pDX->Fail();
}
