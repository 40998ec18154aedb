// The tick counter from the monotonic clock.
#include "core/sync/TickClock.h"

#include <chrono>
#include <thread>

// The steady clock never steps back when the system time is set, so the difference between two
// readings stays a true elapsed time.
std::uint64_t TickMicroseconds() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(sinceStart).count());
}

void SleepMilliseconds(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
