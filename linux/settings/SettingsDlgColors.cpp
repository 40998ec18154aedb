// The settings dialog's colour swatches: a click runs the colour chooser for that swatch.
#include <QColorDialog>

#include "linux/settings/SettingsDlg.h"

void CSettingsDlg::PickColor(CColorSwatch* pSwatch) {
    // Qt's own chooser always shows its custom colours, as the Windows one is asked to.
    QColorDialog dlg(ColorFromColorRef(pSwatch->m_crColor), this);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Only the swatch learns of the colour; the configuration gets it at the next store.
    pSwatch->m_crColor = ColorRefFromColor(dlg.selectedColor());
    pSwatch->update();
}
