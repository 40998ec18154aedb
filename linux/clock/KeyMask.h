// The colour key as a window shape: the pixels that are not of the key colour.
#pragma once

#include <QImage>
#include <QRegion>
#include <QRgb>

// The pixels of `area` in `image` whose colour is not `key`, in image coordinates.
QRegion PixelsOtherThan(const QImage& image, const QRect& area, QRgb key);

// How a shape changes when the pixels of `changed` have been painted anew.
struct ShapeChange {
    QRegion removed;
    QRegion added;
    bool IsEmpty() const { return removed.isEmpty() && added.isEmpty(); }
};
ShapeChange ShapeChangeWithin(const QRegion& shape, const QImage& image, const QRegion& changed,
                              QRgb key);

// The pixels of `changed` from `face` (RGB32) into `keyed` (premultiplied ARGB32): the key fully
// transparent, every other colour opaque and unchanged.
void KeyOutInto(QImage& keyed, const QImage& face, const QRegion& changed, QRgb key);
