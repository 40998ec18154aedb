// Boxes along a line, each wide enough for the pen and its round caps.
#include "linux/clock/FaceChanges.h"

#include <algorithm>
#include <cmath>

namespace {

// Short enough that a diagonal hand's boxes hold little beyond the hand itself.
constexpr int kPieceLength = 16;

bool SameLine(const FaceLine& a, const FaceLine& b) {
    return a.element == b.element && a.penWidth == b.penWidth && a.color == b.color &&
           a.from == b.from && a.to == b.to;
}

bool SameCorner(const FaceSquare& a, const FaceSquare& b) {
    return a.left == b.left && a.top == b.top && a.side == b.side && a.color == b.color;
}

bool SameFrame(const ClockFace& a, const ClockFace& b) {
    return a.right == b.right && a.bottom == b.bottom && a.background == b.background &&
           a.lineCount == b.lineCount;
}

QRect CornerRect(const FaceSquare& corner) {
    return QRect(corner.left, corner.top, corner.side, corner.side);
}

} // namespace

bool SameFace(const ClockFace& a, const ClockFace& b) {
    if (!SameFrame(a, b) || !SameCorner(a.corner, b.corner))
        return false;
    const auto la = a.Lines(), lb = b.Lines();
    return std::equal(la.begin(), la.end(), lb.begin(), SameLine);
}

QRegion LineRegion(const FaceLine& line) {
    // Half the pen, the half-pixel the painter shifts by, and one pixel of rounding to spare.
    const int reach = std::max(line.penWidth, 1) / 2 + 2;
    const double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / kPieceLength)));
    QRegion region;
    for (int i = 0; i < pieces; ++i) {
        const double t0 = static_cast<double>(i) / pieces, t1 = static_cast<double>(i + 1) / pieces;
        const double x0 = line.from.x + dx * t0, x1 = line.from.x + dx * t1;
        const double y0 = line.from.y + dy * t0, y1 = line.from.y + dy * t1;
        const int left = static_cast<int>(std::floor(std::min(x0, x1))) - reach;
        const int top = static_cast<int>(std::floor(std::min(y0, y1))) - reach;
        const int right = static_cast<int>(std::ceil(std::max(x0, x1))) + reach;
        const int bottom = static_cast<int>(std::ceil(std::max(y0, y1))) + reach;
        region += QRect(QPoint(left, top), QPoint(right, bottom));
    }
    return region;
}

QRegion ChangedRegion(const ClockFace& shown, const ClockFace& next) {
    const QRect whole(0, 0, next.right, next.bottom);
    if (!SameFrame(shown, next))
        return whole;
    QRegion changed;
    const auto before = shown.Lines(), after = next.Lines();
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (!SameLine(before[i], after[i])) {
            changed += LineRegion(before[i]);
            changed += LineRegion(after[i]);
        }
    }
    if (!SameCorner(shown.corner, next.corner)) {
        changed += CornerRect(shown.corner);
        changed += CornerRect(next.corner);
    }
    return changed & whole;
}
