// The tick counter that times a round trip and an exchange's deadline, and the pause between two
// exchanges.
#pragma once

#include <cstdint>

// Microseconds since an arbitrary start. A round trip on a near server is a fraction of a
// millisecond, and the time it gives is only as good as its measurement.
std::uint64_t TickMicroseconds();
void SleepMilliseconds(std::uint32_t milliseconds);
