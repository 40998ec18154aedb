// The start-up place rule of the clock window, free of any window system.
#include "core/clock/ScreenPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/config/ClockConfig.h"

namespace {

// A saved place comes from the registry and can hold any int; its right and bottom edges are
// worked out wide so that a place near the end of the int range cannot overflow.
struct WideRect {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
};

WideRect Widen(WindowPlace place) {
    return {place.x, place.y, std::int64_t{place.x} + place.width,
            std::int64_t{place.y} + place.height};
}

WideRect Widen(WindowRect rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

std::int64_t Overlap(std::int64_t low1, std::int64_t high1, std::int64_t low2, std::int64_t high2) {
    return std::max<std::int64_t>(0, std::min(high1, high2) - std::max(low1, low2));
}

std::int64_t Gap(std::int64_t low1, std::int64_t high1, std::int64_t low2, std::int64_t high2) {
    if (high1 <= low2) {
        return low2 - high1;
    }
    if (high2 <= low1) {
        return low1 - high2;
    }
    return 0;
}

// Moves [low, low + length) the shortest way into [areaLow, areaHigh), shrinking it first where
// it is longer than the area.
void FitSpan(int& low, int& length, int areaLow, int areaHigh) {
    const std::int64_t room = std::max<std::int64_t>(0, std::int64_t{areaHigh} - areaLow);
    const std::int64_t fitted = std::min<std::int64_t>(length, room);
    const std::int64_t last = std::max<std::int64_t>(areaLow, areaHigh - fitted);
    const std::int64_t start = std::clamp<std::int64_t>(low, areaLow, last);
    low = static_cast<int>(start);
    length = static_cast<int>(fitted);
}

} // namespace

WindowPlace WithUsableSize(WindowPlace saved) {
    if (saved.width <= 0) {
        saved.width = kDefaultWindowSide;
    }
    if (saved.height <= 0) {
        saved.height = kDefaultWindowSide;
    }
    return saved;
}

bool ShowsOnAnyWorkArea(WindowPlace place, std::span<const ScreenArea> screens) {
    const WideRect r = Widen(place);
    return std::any_of(screens.begin(), screens.end(), [&](const ScreenArea& screen) {
        const WideRect w = Widen(screen.work);
        return Overlap(r.left, r.right, w.left, w.right) > 0 &&
               Overlap(r.top, r.bottom, w.top, w.bottom) > 0;
    });
}

std::size_t NearestScreen(WindowPlace place, std::span<const ScreenArea> screens) {
    const WideRect r = Widen(place);
    std::size_t best = 0;
    double bestOverlap = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const WideRect m = Widen(screens[i].monitor);
        // Areas and squared gaps reach 2^64 for places at the ends of the int range.
        const double overlap = static_cast<double>(Overlap(r.left, r.right, m.left, m.right)) *
                               static_cast<double>(Overlap(r.top, r.bottom, m.top, m.bottom));
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = i;
        } else if (bestOverlap == 0 && overlap == 0) {
            const double dx = static_cast<double>(Gap(r.left, r.right, m.left, m.right));
            const double dy = static_cast<double>(Gap(r.top, r.bottom, m.top, m.bottom));
            const double distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
    }
    return best;
}

WindowPlace MoveIntoWorkArea(WindowPlace place, WindowRect work) {
    FitSpan(place.x, place.width, work.left, work.right);
    FitSpan(place.y, place.height, work.top, work.bottom);
    return place;
}

WindowPlace PlaceOnScreen(WindowPlace saved, std::span<const ScreenArea> screens) {
    const WindowPlace place = WithUsableSize(saved);
    if (screens.empty() || ShowsOnAnyWorkArea(place, screens)) {
        return place;
    }
    return MoveIntoWorkArea(place, screens[NearestScreen(place, screens)].work);
}
