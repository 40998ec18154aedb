// A release inside the label after a left press counts as a click.
#include "linux/settings/ClickLabel.h"

#include <QMouseEvent>

void CClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
