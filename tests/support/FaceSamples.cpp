// Choosing the pixels of a face whose colour does not depend on how lines are rasterised.
#include "tests/support/FaceSamples.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Pixels this far beyond half a pen's width can be touched by neither the line nor its caps.
constexpr double kClearance = 2.5;
// Dense enough that a stray line anywhere on the face crosses some background point.
constexpr int kBackgroundStep = 8;

// The result has no case for the background or the corner square, because FaceSamples tags those
// samples itself; the last return is reached only by a value outside the four cases.
FacePart PartOf(FaceElement element) {
    switch (element) {
    case FaceElement::Scale:
        return FacePart::Scale;
    case FaceElement::Hour:
        return FacePart::Hour;
    case FaceElement::Minute:
        return FacePart::Minute;
    case FaceElement::Second:
        return FacePart::Second;
    }
    return FacePart::Background;
}

// Projects the point onto the line and clamps the position to the segment, so beyond an end the
// distance runs to that end. For a line from (0, 0) to (10, 0) and the point (13, 4), t is 1.3,
// cut to 1, and the distance is 5.
double DistanceToLine(double x, double y, const FaceLine& line) {
    const double ax = line.from.x, ay = line.from.y;
    const double dx = line.to.x - ax, dy = line.to.y - ay;
    const double lengthSquared = dx * dx + dy * dy;
    // A line of no length would divide by zero; with t at 0 the distance is taken to its single
    // point.
    const double t = lengthSquared == 0
                         ? 0
                         : std::clamp(((x - ax) * dx + (y - ay) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// Widths below 1 count as one pixel, giving a reach of 3 pixels; a width of 15 reaches 10.
bool NearLine(int x, int y, const FaceLine& line) {
    return DistanceToLine(x, y, line) <= std::max(line.penWidth, 1) / 2.0 + kClearance;
}

// Only the left and top edges are tested, so everything right of and below them counts as near
// too. A side of 0 or less is no square at all.
bool NearCorner(int x, int y, const FaceSquare& corner) {
    constexpr int margin = 2;
    return corner.side > 0 && x >= corner.left - margin && y >= corner.top - margin;
}

bool Inside(int x, int y, const ClockFace& face) {
    return x >= 0 && y >= 0 && x < face.right && y < face.bottom;
}

} // namespace

std::vector<FaceSample> FaceSamples(const ClockFace& face) {
    std::vector<FaceSample> samples;
    const auto lines = face.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const FaceLine& line = lines[i];
        // A line of no length, or one too thin to be sure of, is left to the unit tests.
        if (line.from == line.to || line.penWidth < 3)
            continue;
        for (const double t : {0.15, 0.3, 0.5, 0.7, 0.85}) {
            const int x =
                static_cast<int>(std::lround(line.from.x + t * (line.to.x - line.from.x)));
            const int y =
                static_cast<int>(std::lround(line.from.y + t * (line.to.y - line.from.y)));
            // Only lines after this one in the list can hide it, which relies on Lines() giving
            // them in painting order. The corner square is tested against every line.
            const bool paintedOver =
                std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end(),
                            [&](const FaceLine& later) { return NearLine(x, y, later); }) ||
                NearCorner(x, y, face.corner);
            if (Inside(x, y, face) && !paintedOver)
                samples.push_back({x, y, PartOf(line.element), line.color});
        }
    }
    if (face.corner.side > 0) {
        const FaceSquare& c = face.corner;
        // The last pixel of a side is one less than its length away: left 405 and side 8 give 405
        // and 412.
        for (const auto& [x, y] : {std::pair{c.left, c.top}, std::pair{c.left + c.side - 1, c.top},
                                   std::pair{c.left, c.top + c.side - 1},
                                   std::pair{c.left + c.side - 1, c.top + c.side - 1}})
            if (Inside(x, y, face))
                samples.push_back({x, y, FacePart::Corner, c.color});
    }
    for (int y = kBackgroundStep / 2; y < face.bottom; y += kBackgroundStep) {
        for (int x = kBackgroundStep / 2; x < face.right; x += kBackgroundStep) {
            // Here every line is tested, including those skipped above as too thin or without
            // length.
            const bool clear =
                std::none_of(lines.begin(), lines.end(),
                             [&](const FaceLine& line) { return NearLine(x, y, line); }) &&
                !NearCorner(x, y, face.corner);
            if (clear)
                samples.push_back({x, y, FacePart::Background, face.background});
        }
    }
    return samples;
}

const char* FacePartName(FacePart part) {
    switch (part) {
    case FacePart::Background:
        return "background";
    case FacePart::Scale:
        return "scale mark";
    case FacePart::Hour:
        return "hour hand";
    case FacePart::Minute:
        return "minute hand";
    case FacePart::Second:
        return "second hand";
    case FacePart::Corner:
        return "corner square";
    }
    return "?";
}
