// The clock face as plain geometry: from the client size, the time of day and the configuration
// to the ordered list of fills and pen lines that one paint puts on the window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/config/ClockConfig.h"

// Hour, minute and second as the system's local time gives them.
struct FaceTime {
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
};

// Each element is drawn with a pen of its own.
enum class FaceElement { Scale, Hour, Minute, Second };

struct FacePoint {
    int x;
    int y;
    friend bool operator==(const FacePoint&, const FacePoint&) = default;
};

// One solid pen line from a move to `from` to a line to `to`.
struct FaceLine {
    FaceElement element;
    int penWidth; // never negative
    ColorRef color;
    FacePoint from;
    FacePoint to;
};

// A fill of `side` columns and rows from (left, top); a side of 0 fills nothing.
struct FaceSquare {
    int left;
    int top;
    int side; // never negative
    ColorRef color;
};

// Painted in this order: the background, the lines as listed, the corner square over all.
struct ClockFace {
    static constexpr std::size_t kMarkCount = 12;
    static constexpr std::size_t kMaxLines = kMarkCount + 3;

    int right; // the background covers (0, 0) to (right, bottom)
    int bottom;
    ColorRef background;
    std::array<FaceLine, kMaxLines> lines;
    std::size_t lineCount;
    FaceSquare corner;

    std::span<const FaceLine> Lines() const { return {lines.data(), lineCount}; }
};

// right and bottom are the client rectangle's (left and top are 0), never negative. Values that
// only an edited registry can hold are used as they are, except that a negative pen width or corner
// side counts as 0.
ClockFace ComputeClockFace(int right, int bottom, FaceTime time, const CClockConfig& config);
