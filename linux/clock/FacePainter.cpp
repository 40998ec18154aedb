// Drawn so every pixel has exactly one of the configured colours: the colour key compares exact
// values, so no blending at any edge.
#include "linux/clock/FacePainter.h"

#include <QPainter>
#include <QPen>

#include "linux/clock/FaceChanges.h"

QRgb FaceRgb(ColorRef color) {
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

void PaintClockFace(QPainter& painter, const ClockFace& face) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(0, 0, face.right, face.bottom, QColor(FaceRgb(face.background)));
    // Stroking a wide round-capped line is most of a paint's cost: a line wholly outside the
    // pixels being painted again is left alone.
    const QRegion clip = painter.hasClipping() ? painter.clipRegion() : QRegion();

    // Integer points are pixel centres, as on the system the geometry was made for; Qt puts
    // them on pixel corners, so lines are drawn half a pixel further right and down.
    painter.translate(0.5, 0.5);
    for (const FaceLine& line : face.Lines()) {
        if (painter.hasClipping() && !clip.intersects(LineRegion(line, clip.boundingRect())))
            continue;
        // Width 0 is Qt's one-pixel cosmetic pen, as the other system draws width 0.
        painter.setPen(QPen(QColor(FaceRgb(line.color)), line.penWidth, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
    }
    painter.translate(-0.5, -0.5);

    if (face.corner.side > 0)
        painter.fillRect(face.corner.left, face.corner.top, face.corner.side, face.corner.side,
                         QColor(FaceRgb(face.corner.color)));
    painter.restore();
}
