// The millisecond tick counter that times a round trip, and the pause between two exchanges.
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 2^32 like the system's tick count.
std::uint32_t TickCount();
void SleepMilliseconds(std::uint32_t milliseconds);
