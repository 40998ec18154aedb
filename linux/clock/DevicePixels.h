// The clock at the screen's scale: the settings and Qt's geometry are in logical pixels, the face,
// its shape and the X server's geometry in device pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

class CClockConfig;

// The size Qt gives the native window for a logical size.
QSize DeviceSize(const QSize& logical, double scale);

// The configuration with its pen widths and corner square at the scale, so a face computed at
// device pixels looks like the one at scale 1, only finer.
CClockConfig DeviceConfig(const CClockConfig& config, double scale);

// The logical place that Qt turns into `device`, the place the X server reports: the inverse of
// Qt's rounding, so the place saved is the place the window started from, whatever the scale.
// Both kinds of pixels share the screen's origin.
QRect LogicalPlace(const QRect& device, double scale, const QPoint& screenOrigin);

// Logical rectangles that cover every pixel of `device`, and the device rectangles that cover
// every pixel of `logical`.
QRegion LogicalCover(const QRegion& device, double scale);
QRegion DeviceCover(const QRegion& logical, double scale);
