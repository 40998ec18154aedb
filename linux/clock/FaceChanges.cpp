// Boxes along a line, each wide enough for the pen and its round caps, and only where the line
// crosses the window.
#include "linux/clock/FaceChanges.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

struct Span {
    double low;
    double high;
};

struct Segment {
    double x0, y0, x1, y1;
};

// The part of the segment inside the box (Liang and Barsky), or nothing when it misses the box.
// Edited settings put points a billion pixels away; in doubles that needs no care.
std::optional<Segment> ClipToBox(const Segment& s, Span xs, Span ys) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    double enter = 0.0, leave = 1.0;
    const auto edge = [&](double towards, double room) {
        if (towards == 0.0)
            return room >= 0.0;
        const double t = room / towards;
        if (towards < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!edge(-dx, s.x0 - xs.low) || !edge(dx, xs.high - s.x0) || !edge(-dy, s.y0 - ys.low) ||
        !edge(dy, ys.high - s.y0))
        return std::nullopt;
    return Segment{s.x0 + dx * enter, s.y0 + dy * enter, s.x0 + dx * leave, s.y0 + dy * leave};
}

// The box round one piece, grown by the pen's reach and cut to the window; whole pixels out.
QRect PieceBox(double x0, double y0, double x1, double y1, double reach, const QRect& within) {
    const double left = std::max(std::floor(std::min(x0, x1)) - reach, double(within.left()));
    const double top = std::max(std::floor(std::min(y0, y1)) - reach, double(within.top()));
    const double right = std::min(std::ceil(std::max(x0, x1)) + reach, double(within.right()));
    const double bottom = std::min(std::ceil(std::max(y0, y1)) + reach, double(within.bottom()));
    if (left > right || top > bottom)
        return {};
    return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                 QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

} // namespace

bool SameFace(const ClockFace& a, const ClockFace& b) {
    if (!SameFrame(a, b) || !SameCorner(a.corner, b.corner))
        return false;
    const auto la = a.Lines(), lb = b.Lines();
    return std::equal(la.begin(), la.end(), lb.begin(), SameLine);
}

QRegion LineRegion(const FaceLine& line, const QRect& within) {
    if (within.isEmpty())
        return {};
    // Half the pen, the half-pixel the painter shifts by, and one pixel of rounding to spare.
    const double reach = std::max(line.penWidth, 1) / 2 + 2;
    const std::optional<Segment> inside =
        ClipToBox({double(line.from.x), double(line.from.y), double(line.to.x), double(line.to.y)},
                  {within.left() - reach, within.right() + 1 + reach},
                  {within.top() - reach, within.bottom() + 1 + reach});
    if (!inside)
        return {};
    const Segment& s = *inside;
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    // A pen wider than the window covers it from any piece: one box says as much as many.
    const bool onePiece = reach > std::max(within.width(), within.height());
    const int pieces =
        onePiece ? 1 : std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / kPieceLength)));
    QRegion region;
    for (int i = 0; i < pieces; ++i) {
        const double t0 = static_cast<double>(i) / pieces, t1 = static_cast<double>(i + 1) / pieces;
        region +=
            PieceBox(s.x0 + dx * t0, s.y0 + dy * t0, s.x0 + dx * t1, s.y0 + dy * t1, reach, within);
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
            changed += LineRegion(before[i], whole);
            changed += LineRegion(after[i], whole);
        }
    }
    if (!SameCorner(shown.corner, next.corner)) {
        changed += CornerRect(shown.corner);
        changed += CornerRect(next.corner);
    }
    return changed & whole;
}
