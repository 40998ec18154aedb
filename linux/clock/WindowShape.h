// The window's visible (and clickable) pixels as the window system keeps them.
#pragma once

#include <QRegion>

class QWidget;

void SetWindowShape(QWidget& window, const QRegion& shape);
