// The colour chooser over ChooseColorW.
#include "windows/framework/ColorDialog.h"

#include <algorithm>

#include "windows/framework/Wnd.h"

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd) {
    std::fill(std::begin(m_acrCustomColors), std::end(m_acrCustomColors), RGB(255, 255, 255));
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = clrInit;
    // The structure points into this object's own array, which a member-wise copy would still
    // share.
    m_cc.lpCustColors = m_acrCustomColors;
    m_cc.Flags = dwFlags | CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
    // Read at each run rather than in the constructor, so the parent's window may be created in
    // between.
    m_cc.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    return ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
