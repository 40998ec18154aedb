// The face as QPainter draws it: solid aliased pens with round caps, the corner square last.
#pragma once

#include <QColor>
#include <QRgb>

#include "core/clock/ClockFace.h"

class QPainter;

// COLORREF is 0x00BBGGRR; the bits above the colour are not drawn.
QRgb FaceRgb(ColorRef color);

// Paints every element of the face; the painter's clip decides what reaches the device.
void PaintClockFace(QPainter& painter, const ClockFace& face);
