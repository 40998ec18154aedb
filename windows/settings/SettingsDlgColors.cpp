// The settings dialog's colour swatches: a click runs the colour chooser for that swatch.
#include "windows/framework/ColorDialog.h"
#include "windows/settings/SettingsDlg.h"

void CSettingsDlg::PickColor(SettingsControl swatch) {
    CColorDialog dlg(m_form.Color(swatch), CC_FULLOPEN, this);
    // Only the swatch and the form learn of the colour; the configuration gets it at the next
    // store.
    if (dlg.DoModal() == IDOK)
        m_form.PickColor(*this, swatch, dlg.GetColor());
}

void CSettingsDlg::OnColorScale() {
    PickColor(SettingsControl::ColorScale);
}

void CSettingsDlg::OnColorHour() {
    PickColor(SettingsControl::ColorHour);
}

void CSettingsDlg::OnColorMinute() {
    PickColor(SettingsControl::ColorMinute);
}

void CSettingsDlg::OnColorSecond() {
    PickColor(SettingsControl::ColorSecond);
}

void CSettingsDlg::OnColorBackground() {
    PickColor(SettingsControl::ColorBackground);
}

void CSettingsDlg::OnColorTransparent() {
    PickColor(SettingsControl::ColorTransparent);
}

void CSettingsDlg::OnColorEdge() {
    PickColor(SettingsControl::ColorEdge);
}
