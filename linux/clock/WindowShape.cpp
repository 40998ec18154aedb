// The X11 shape where there is one, else Qt's mask, which every platform that shapes windows has.
#include "linux/clock/WindowShape.h"

#include <QWidget>
#include <QWindow>

#include "linux/clock/X11Window.h"

void SetWindowShape(QWidget& window, const QRegion& shape) {
    if (QWindow* const handle = window.windowHandle(); handle && SetX11Shape(*handle, shape))
        return;
    // An empty mask would mean no mask at all: a pixel outside the window stands for none.
    window.setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
}
