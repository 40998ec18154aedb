// Dialog data exchange and validation: moving values between controls and members, and the
// standard refusals for input that does not fit.
#include <string>

#include "windows/framework/DataExchange.h"
#include "windows/framework/WinApp.h"
#include "windows/framework/Wnd.h"
#include "core/settings/IntegerInput.h"

namespace {

// The control one step of an exchange works on; none once the exchange has failed, so the rest of
// it is skipped.
HWND ExchangeControl(CDataExchange* pDX, int nIDC) {
    return pDX->Failed() ? nullptr : pDX->PrepareCtrl(nIDC);
}

std::wstring ControlText(HWND hControl) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hControl)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hControl, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The user is told first; then the control gets the focus with its text selected, ready to be
// typed over.
void Refuse(CDataExchange* pDX, HWND hControl, const std::wstring& message) {
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
    if (hControl)
        SendMessageW(hControl, EM_SETSEL, 0, -1);
    pDX->Fail(hControl);
}

} // namespace

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hControl = GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (!hControl)
        Fail(nullptr);
    m_hWndLastControl = hControl;
    return hControl;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (pDX->Failed() || rControl.GetSafeHwnd())
        return;
    HWND hControl = pDX->PrepareCtrl(nIDC);
    if (hControl && !rControl.SubclassWindow(hControl))
        pDX->Fail(nullptr);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    HWND hControl = ExchangeControl(pDX, nIDC);
    if (!hControl)
        return;
    if (!pDX->m_bSaveAndValidate) {
        SetWindowTextW(hControl, std::to_wstring(value).c_str());
        return;
    }
    if (!ParseIntegerInput(ControlText(hControl), value))
        Refuse(pDX, hControl, NotAnIntegerMessage());
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hControl = ExchangeControl(pDX, nIDC);
    if (!hControl)
        return;
    if (pDX->m_bSaveAndValidate)
        value = CString(ControlText(hControl));
    else
        SetWindowTextW(hControl, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND hControl = ExchangeControl(pDX, nIDC);
    if (!hControl)
        return;
    if (pDX->m_bSaveAndValidate)
        value = SendMessageW(hControl, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    else
        SendMessageW(hControl, BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (pDX->Failed() || !pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    Refuse(pDX, pDX->m_hWndLastControl, OutOfRangeMessage(minVal, maxVal));
}
