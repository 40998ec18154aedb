// Cost of one face paint into a memory device context, and of the geometry behind it, per call.
#include <cstdio>

#include "windows/clock/ClockDraw.h"

namespace {


// Ticks count seconds from midnight: 3661 gives 1:01:01. Callers pass the call number modulo
// 86400, so successive calls draw different angles and the day starts over after its last second.
FaceTime TimeOfTick(int tick) {
    return {static_cast<std::uint16_t>(tick / 3600 % 24),
            static_cast<std::uint16_t>(tick / 60 % 60), static_cast<std::uint16_t>(tick % 60)};
}

// The counters are subtracted as integers before the conversion, so a large counter value costs
// the short difference no precision.
double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// Repeats the work until it has run for about a second; returns nanoseconds per call.
template <class Work> double TimePerCall(Work work) {
    int calls = 0;
    LARGE_INTEGER start;
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&start);
    // The counter is read once per 100 calls, which spreads the cost of reading it thinly. The
    // body runs before the test, so calls is at least 100 when it divides below.
    do {
        for (int i = 0; i < 100; ++i) {
            work(calls++);
        }
        ::QueryPerformanceCounter(&now);
    } while (Seconds(start, now) < 1.0);
    // The last reading that ended the loop is used again, so time and calls cover the same work:
    // 1.0 s over 2,000,000 calls gives 500 ns.
    return Seconds(start, now) * 1e9 / calls;
}

} // namespace

int main() {
    const CClockConfig config = ShippedClockConfig();

    volatile int sink = 0;
    const double compute = TimePerCall([&](int tick) {
        // Index 14 is the second hand, after 12 marks, the hour and the minute; it is filled
        // because the shipped settings show the seconds. Adding it to the volatile sink keeps the
        // computation from being optimised away.
        sink = sink + ComputeClockFace(413, 413, TimeOfTick(tick % 86400), config).lines[14].to.x;
    });
    std::printf("ComputeClockFace 413x413: %.0f ns per call\n", compute);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 413;
    // A negative height makes the rows run from the top down.
    info.bmiHeader.biHeight = -413;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    CDC dc(::CreateCompatibleDC(nullptr));
    void* bits = nullptr;
    CGdiObject bitmap;
    bitmap.Attach(::CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // A new memory context holds a one-pixel bitmap, so nearly all drawing would be clipped away
    // without this. The old bitmap is kept to be put back before the context is deleted.
    const HGDIOBJ oldBitmap = ::SelectObject(dc.m_hDC, bitmap.GetSafeHandle());
    const RECT client{0, 0, 413, 413};

    // GDI may queue drawing calls; flushing inside the timed work charges each paint to its own
    // call.
    const double draw = TimePerCall([&](int tick) {
        DrawClockFace(dc, client, TimeOfTick(tick % 86400), config);
        ::GdiFlush();
    });
    std::printf("DrawClockFace 413x413 into a 32-bit DIB memory DC: %.1f us per call\n",
                draw / 1000.0);

    ::SelectObject(dc.m_hDC, oldBitmap);
    ::DeleteDC(dc.m_hDC);
    return 0;
}
