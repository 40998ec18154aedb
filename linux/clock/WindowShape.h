// CWindowShape: the window's visible (and clickable) pixels as the window system keeps them.
#pragma once

#include <QRegion>

#include "linux/clock/KeyMask.h"

class QWidget;

class CWindowShape {
public:
    explicit CWindowShape(QWidget& window) : m_window(window) {}

    void Set(const QRegion& shape);
    // `shape` is the shape after `change`; where the window system can, only the change is sent.
    void Change(const QRegion& shape, const ShapeChange& change);

private:
    QWidget& m_window;
};
