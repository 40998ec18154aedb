// The window's visible (and clickable) pixels as the window system keeps them.
#pragma once

#include <QRegion>

class QWidget;

// `shape` in device pixels, `scale` of them to a logical pixel.
void SetWindowShape(QWidget& window, const QRegion& shape, double scale);
