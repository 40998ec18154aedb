// The translucency rule: how a percentage becomes the whole-window alpha of a layered window.
#pragma once

#include <cstdint>

struct LayeredAlpha {
    std::uint8_t alpha;
    bool useAlpha; // false: only the colour key applies
};

// 0 is opaque but for the colour key, 100 fully transparent. Values outside 0 to 100 can only
// come from an edited registry and are taken as the nearest end of that range.
LayeredAlpha AlphaForTransparency(int percent);
