// The tick counter and the pause from the Windows kernel.
#include "core/sync/TickClock.h"

#include <windows.h>

// The performance counter, not GetTickCount: the tick count moves in steps of 10 to 16 ms on
// Windows, coarser than the round trips it would measure.
std::uint64_t TickMicroseconds() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    const auto perSecond = static_cast<std::uint64_t>(frequency.QuadPart);
    const auto count = static_cast<std::uint64_t>(counter.QuadPart);
    // In two parts, so that the product never overflows however long the machine has run.
    return count / perSecond * 1'000'000 + count % perSecond * 1'000'000 / perSecond;
}

void SleepMilliseconds(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}
