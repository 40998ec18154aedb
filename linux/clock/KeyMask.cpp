// Built from the painted pixels themselves, so the shape can never disagree with the face.
#include "linux/clock/KeyMask.h"

#include <QBitmap>

QRegion PixelsOtherThan(const QImage& image, const QRect& area, QRgb key) {
    // Clipped first, because copy() would fill pixels beyond the image itself, and those could
    // count as not the key.
    const QRect inside = area & image.rect();
    if (inside.isEmpty())
        return {};
    const QImage part = image.copy(inside);
    // MaskInColor gives the key's pixels the bitmap's colour 0, which QRegion leaves out.
    const QImage mask = part.createMaskFromColor(key | 0xFF000000u, Qt::MaskInColor);
    // The mask counts from the copy's own corner: for an area at (10, 20), its pixel (0, 0) goes
    // back to (10, 20).
    return QRegion(QBitmap::fromImage(mask)).translated(inside.topLeft());
}

ShapeChange ShapeChangeWithin(const QRegion& shape, const QImage& image, const QRegion& changed,
                              QRgb key) {
    const QRegion before = shape & changed;
    QRegion after;
    for (const QRect& rect : changed)
        after += PixelsOtherThan(image, rect, key);
    // A pixel in both regions cancels out and is reported in neither.
    return {before - after, after - before};
}

void KeyOutInto(QImage& keyed, const QImage& face, const QRegion& changed, QRgb key) {
    const QRgb opaqueKey = key | 0xFF000000u;
    for (const QRect& rect : changed) {
        // Rows and columns must exist in both images; without overlap the loops run zero times.
        const QRect inside = rect & face.rect() & keyed.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(face.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(keyed.scanLine(y));
            for (int x = inside.left(); x <= inside.right(); ++x) {
                // Forcing alpha leaves only colour to compare: with key 0x112233, a stored
                // 0x00112233 becomes 0xFF112233, matches and is written as 0.
                const QRgb pixel = from[x] | 0xFF000000u;
                to[x] = pixel == opaqueKey ? 0u : pixel;
            }
        }
    }
}
