// Test canvases: a memory device context over a 32-bit DIB section whose pixels can be read back,
// and a filler that takes all but a few of the process's GDI handles.
#pragma once

#include <vector>

#include "core/config/ClockConfig.h"
#include "windows/framework/Gdi.h"

class CDibCanvas {
public:
    CDibCanvas(int width, int height) : m_nWidth(width), m_nHeight(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down: row y starts at y * width
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc.m_hDC = ::CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_bitmap.Attach(::CreateDIBSection(m_dc.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_pBits = static_cast<const DWORD*>(bits);
        m_hOldBitmap = ::SelectObject(m_dc.m_hDC, m_bitmap.GetSafeHandle());
    }
    ~CDibCanvas() {
        ::SelectObject(m_dc.m_hDC, m_hOldBitmap);
        ::DeleteDC(m_dc.m_hDC);
    }
    CDibCanvas(const CDibCanvas&) = delete;
    CDibCanvas& operator=(const CDibCanvas&) = delete;

    bool IsReady() const { return m_pBits != nullptr; }
    CDC& Dc() { return m_dc; }
    RECT Client() const { return {0, 0, m_nWidth, m_nHeight}; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // As a colour reference, so it compares with the configured colours directly.
    ColorRef At(int x, int y) const {
        ::GdiFlush();
        const DWORD pixel = m_pBits[y * m_nWidth + x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

    std::vector<ColorRef> Pixels() const {
        std::vector<ColorRef> pixels;
        for (int y = 0; y < m_nHeight; ++y) {
            for (int x = 0; x < m_nWidth; ++x) {
                pixels.push_back(At(x, y));
            }
        }
        return pixels;
    }

    void Fill(ColorRef color) {
        const RECT all = Client();
        m_dc.FillSolidRect(&all, color);
    }

private:
    int m_nWidth;
    int m_nHeight;
    CDC m_dc;
    CGdiObject m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    const DWORD* m_pBits = nullptr;
};

// Leaves exactly `free` GDI handles for the code under test; everything is given back at the end.
class CGdiHandleFiller {
public:
    explicit CGdiHandleFiller(int free) {
        for (;;) {
            const HPEN pen = ::CreatePen(PS_SOLID, 1, 0);
            if (!pen) {
                break;
            }
            m_pens.push_back(pen);
        }
        for (int i = 0; i < free && !m_pens.empty(); ++i) {
            ::DeleteObject(m_pens.back());
            m_pens.pop_back();
        }
    }
    ~CGdiHandleFiller() {
        for (const HPEN pen : m_pens) {
            ::DeleteObject(pen);
        }
    }
    CGdiHandleFiller(const CGdiHandleFiller&) = delete;
    CGdiHandleFiller& operator=(const CGdiHandleFiller&) = delete;

    // How many pens can be made now, given back at once.
    static int FreeHandles() {
        std::vector<HPEN> probe;
        for (HPEN pen; (pen = ::CreatePen(PS_SOLID, 1, 0)) != nullptr;) {
            probe.push_back(pen);
        }
        for (const HPEN pen : probe) {
            ::DeleteObject(pen);
        }
        return static_cast<int>(probe.size());
    }

private:
    std::vector<HPEN> m_pens;
};
