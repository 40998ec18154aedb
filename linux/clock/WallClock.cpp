// The system's real-time clock in the local time zone.
#include "linux/clock/WallClock.h"

#include <ctime>

WallTime WallTimeAt(const timespec& now) {
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // Rounding the elapsed part down makes the wait end at or just after the boundary, never
    // before it, so the face read then already shows the new second.
    const int elapsedMs = static_cast<int>(now.tv_nsec / 1000000);
    return {{static_cast<std::uint16_t>(local.tm_hour), static_cast<std::uint16_t>(local.tm_min),
             static_cast<std::uint16_t>(local.tm_sec)},
            1000 - elapsedMs};
}

WallTime CWallClock::Now() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return WallTimeAt(now);
}
