// Keys that would type anything but a digit are dropped; editing and shortcut keys pass.
#include "linux/settings/NumberEdit.h"

#include <QKeyEvent>

void CNumberEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool typesText = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typesText) {
        for (const QChar c : text) {
            if (c < u'0' || c > u'9') {
                event->ignore();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}
