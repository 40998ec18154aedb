// The colour key as a window shape: the pixels that are not of the key colour.
#pragma once

#include <QImage>
#include <QRegion>
#include <QRgb>

// The pixels of `area` in `image` whose colour is not `key`, in image coordinates.
QRegion PixelsOtherThan(const QImage& image, const QRect& area, QRgb key);

// `shape` with the pixels of `changed` taken again from `image`; the rest stays as it was.
QRegion ReshapeWhereChanged(const QRegion& shape, const QImage& image, const QRegion& changed,
                            QRgb key);
