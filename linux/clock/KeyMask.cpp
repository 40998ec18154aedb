// Built from the painted pixels themselves, so the shape can never disagree with the face.
#include "linux/clock/KeyMask.h"

#include <QBitmap>

QRegion PixelsOtherThan(const QImage& image, const QRect& area, QRgb key) {
    const QRect inside = area & image.rect();
    if (inside.isEmpty())
        return {};
    const QImage part = image.copy(inside);
    // MaskInColor marks the key's pixels as the bitmap's background, which QRegion leaves out.
    const QImage mask = part.createMaskFromColor(key | 0xFF000000u, Qt::MaskInColor);
    return QRegion(QBitmap::fromImage(mask)).translated(inside.topLeft());
}

QRegion ReshapeWhereChanged(const QRegion& shape, const QImage& image, const QRegion& changed,
                            QRgb key) {
    QRegion reshaped = shape - changed;
    for (const QRect& rect : changed)
        reshaped += PixelsOtherThan(image, rect, key);
    return reshaped;
}
