// Reading the screen: the desktop's device context copied into a 32-bit DIB section.
#include "tests/windows/e2e/support/ScreenShot.h"

#include <cstring>
#include <stdexcept>

#include "windows/framework/Handle.h"

namespace {
// A DC from GetDC goes back through ReleaseDC, while one from CreateCompatibleDC needs DeleteDC,
// hence two handle types for HDC.
void ReleaseScreenDC(HDC hDC) {
    ReleaseDC(nullptr, hDC);
}
void DeleteBitmap(HBITMAP hBitmap) {
    DeleteObject(hBitmap);
}
using CScreenDC = CHandle<HDC, &ReleaseScreenDC>;
using CMemoryDC = CHandle<HDC, &DeleteDC>;
using CBitmap = CHandle<HBITMAP, &DeleteBitmap>;
} // namespace

// The pixel count uses the two sizes, so they must stay declared before m_pixels in the class.
CScreenShot::CScreenShot(const RECT& area)
    : m_nWidth(area.right - area.left), m_nHeight(area.bottom - area.top),
      m_pixels(static_cast<std::size_t>(m_nWidth) * static_cast<std::size_t>(m_nHeight)) {
    const CScreenDC screen(GetDC(nullptr));
    const CMemoryDC memory(CreateCompatibleDC(screen.Get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_nWidth;
    info.bmiHeader.biHeight = -m_nHeight; // top-down
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows have no padding, so a single memcpy can take the whole image.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const CBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen || !memory || !bitmap)
        throw std::runtime_error("cannot set up the screen capture");
    // The old bitmap is selected back before the handles close, because GDI does not delete a
    // bitmap still selected into a DC.
    const HGDIOBJ previous = SelectObject(memory.Get(), bitmap.Get());
    const BOOL copied =
        BitBlt(memory.Get(), 0, 0, m_nWidth, m_nHeight, screen.Get(), area.left, area.top, SRCCOPY);
    // GDI may batch drawing calls; the flush makes sure the blit has reached the bits before they
    // are read directly.
    GdiFlush();
    std::memcpy(m_pixels.data(), bits, m_pixels.size() * sizeof(std::uint32_t));
    SelectObject(memory.Get(), previous);
    if (!copied)
        throw std::runtime_error("cannot read the screen");
}

std::uint32_t CScreenShot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return ~std::uint32_t{0};
    // The top byte of a BI_RGB pixel carries no colour, so it is dropped; this also keeps real
    // pixels distinct from ~0.
    const std::uint32_t rgb =
        m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) +
                 static_cast<std::size_t>(x)] &
        0xFFFFFF;
    // Swaps red and blue: 0x112233 becomes 0x332211.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
}
