// CWallClock: the local time of day the face shows, and how long until the next second begins.
#pragma once

#include <ctime>

#include "core/clock/ClockFace.h"

struct WallTime {
    FaceTime time;
    int msToNextSecond; // 1 to 1000, never less than the time really left
};

// What the face shows at a reading of the real-time clock, in the local time zone.
WallTime WallTimeAt(const timespec& realTime);

class CWallClock {
public:
    virtual ~CWallClock() = default;
    virtual WallTime Now() const;
};
