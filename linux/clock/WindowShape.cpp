// The X11 shape where there is one, else Qt's mask, which every platform that shapes windows has.
#include "linux/clock/WindowShape.h"

#include <QTransform>
#include <QWidget>
#include <QWindow>

#include "linux/clock/X11Window.h"

void SetWindowShape(QWidget& window, const QRegion& shape, double scale) {
    if (QWindow* const handle = window.windowHandle(); handle && SetX11Shape(*handle, shape))
        return;
    // An empty mask would mean no mask at all: a pixel outside the window stands for none.
    const QRegion logical =
        scale == 1.0 ? shape : QTransform::fromScale(1.0 / scale, 1.0 / scale).map(shape);
    window.setMask(logical.isEmpty() ? QRegion(-1, -1, 1, 1) : logical);
}
