// The settings dialog's widgets as the settings form sees them: each of the form's controls is the
// widget whose object name is the control's name.
#include <QCheckBox>
#include <QLineEdit>

#include "linux/settings/ColorSwatch.h"
#include "linux/settings/SettingsDlg.h"

bool CSettingsDlg::IsChecked(SettingsControl control) const {
    return Widget<QCheckBox>(control)->isChecked();
}

void CSettingsDlg::SetChecked(SettingsControl control, bool checked) {
    Widget<QCheckBox>(control)->setChecked(checked);
}

std::wstring CSettingsDlg::Text(SettingsControl control) const {
    return Widget<QLineEdit>(control)->text().toStdWString();
}

void CSettingsDlg::SetText(SettingsControl control, const std::wstring& text) {
    Widget<QLineEdit>(control)->setText(QString::fromStdWString(text));
}

void CSettingsDlg::ShowColor(SettingsControl swatch, ColorRef color) {
    CColorSwatch* shown = Widget<CColorSwatch>(swatch);
    shown->m_crColor = color;
    shown->update();
}

// Disabled widgets keep their contents and still take part in every store.
void CSettingsDlg::Enable(SettingsControl control, bool enable) {
    Widget(control)->setEnabled(enable);
}
