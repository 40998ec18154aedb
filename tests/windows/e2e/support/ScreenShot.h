// CScreenShot: the pixels of a screen rectangle at one moment, as the user sees them, whichever
// process drew them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class CScreenShot {
public:
    explicit CScreenShot(const RECT& area);

    // Relative to the area's top-left corner, as a COLORREF (0x00BBGGRR); out of the area: ~0.
    std::uint32_t Pixel(int x, int y) const;
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<std::uint32_t> m_pixels; // top-down rows of 0x00RRGGBB
};
