// CWallClock: the local time of day the face shows, and how long until the next second begins.
#pragma once

#include "core/clock/ClockFace.h"

struct WallTime {
    FaceTime time;
    int msToNextSecond; // 1 to 1000, never less than the time really left
};

class CWallClock {
public:
    virtual ~CWallClock() = default;
    virtual WallTime Now() const;
};
