// The translucency rule.
#include "core/clock/LayeredAlpha.h"

#include <algorithm>

LayeredAlpha AlphaForTransparency(int percent) {
    const int p = std::clamp(percent, 0, 100);
    if (p == 0)
        return {0, false};
    // Double arithmetic in this order, truncated: 1 % gives 252, 50 % gives 127.
    const double alpha = (100 - p) * 0.01 * 255.0;
    return {static_cast<std::uint8_t>(alpha), true};
}
