// The press, square-resize and size-command rules of the clock window, free of any window system.
#include "core/clock/WindowRules.h"

#include <algorithm>

#include "core/config/ClockConfig.h"

bool IsInResizeCorner(int x, int y, int right, int bottom, int edge) {
    // Wide enough that an edited registry's edge cannot overflow the subtraction.
    return std::int64_t{x} >= std::int64_t{right} - edge &&
           std::int64_t{y} >= std::int64_t{bottom} - edge;
}

PressAction PressActionAt(int x, int y, int right, int bottom, const CClockConfig& config) {
    if (IsInResizeCorner(x, y, right, bottom, config.m_nEdge)) {
        return config.m_bNoSize != 0 ? PressAction::None : PressAction::Resize;
    }
    return config.m_bNoMove != 0 ? PressAction::None : PressAction::Move;
}

WindowRect SquareResize(WindowRect proposed) {
    const std::int64_t width = std::int64_t{proposed.right} - proposed.left;
    const std::int64_t height = std::int64_t{proposed.bottom} - proposed.top;
    const std::int64_t side = std::min(width, height);
    return {proposed.left, proposed.top, static_cast<int>(proposed.left + side),
            static_cast<int>(proposed.top + side)};
}

std::uint32_t SizeCommandPosition(int x, int y) {
    return (static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
           (static_cast<std::uint32_t>(x) & 0xFFFFu);
}
