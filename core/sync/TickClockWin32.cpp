// The tick counter and the pause from the Windows kernel.
#include "core/sync/TickClock.h"

#include <windows.h>

std::uint32_t TickCount() {
    return GetTickCount();
}

void SleepMilliseconds(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}
