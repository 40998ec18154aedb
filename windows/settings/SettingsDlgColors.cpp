// The settings dialog's colour swatches: a click runs the colour chooser for that swatch.
#include "windows/framework/ColorDialog.h"
#include "windows/settings/SettingsDlg.h"

void CSettingsDlg::PickColor(CColorSwatch& swatch) {
    CColorDialog dlg(swatch.m_crColor, CC_FULLOPEN, this);
    if (dlg.DoModal() != IDOK)
        return;
    // Only the swatch learns of the colour; the configuration gets it at the next store.
    swatch.m_crColor = dlg.GetColor();
    if (swatch.GetSafeHwnd())
        swatch.Invalidate(TRUE);
}

void CSettingsDlg::OnColorScale() {
    PickColor(m_swatchScale);
}

void CSettingsDlg::OnColorHour() {
    PickColor(m_swatchHour);
}

void CSettingsDlg::OnColorMinute() {
    PickColor(m_swatchMinute);
}

void CSettingsDlg::OnColorSecond() {
    PickColor(m_swatchSecond);
}

void CSettingsDlg::OnColorBackground() {
    PickColor(m_swatchBackground);
}

void CSettingsDlg::OnColorTransparent() {
    PickColor(m_swatchTransparent);
}

void CSettingsDlg::OnColorEdge() {
    PickColor(m_swatchEdge);
}
