// The settings dialog's colour swatches: a click runs the colour chooser for that swatch.
#include <QColorDialog>

#include "linux/settings/ColorSwatch.h"
#include "linux/settings/SettingsDlg.h"

void CSettingsDlg::PickColor(SettingsControl swatch) {
    // Qt's own chooser always shows its custom colours, as the Windows one is asked to.
    QColorDialog dlg(ColorFromColorRef(m_form.Color(swatch)), this);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    // Only the swatch and the form learn of the colour; the configuration gets it at the next
    // store.
    if (dlg.exec() == QDialog::Accepted)
        m_form.PickColor(*this, swatch, ColorRefFromColor(dlg.selectedColor()));
}
