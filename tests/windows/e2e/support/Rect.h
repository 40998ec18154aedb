// Window rectangles in test assertions: compared field by field and printed readably.
#pragma once

#include <windows.h>

#include <ostream>

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline void PrintTo(const RECT& rect, std::ostream* os) {
    *os << "(" << rect.left << ", " << rect.top << ") " << rect.right - rect.left << " x "
        << rect.bottom - rect.top;
}

inline RECT PlaceAndSize(LONG x, LONG y, LONG width, LONG height) {
    return RECT{x, y, x + width, y + height};
}
