// CDirectClockSetter: sets the clock itself, for a process that holds the right to
// (CAP_SYS_TIME); the system call is a seam so that tests can never reach the real clock.
#pragma once

#include <ctime>

#include "linux/sync/ClockSetter.h"

using ClockSettimeFn = int (*)(clockid_t, const timespec*);

// Whether this process's effective capabilities include CAP_SYS_TIME.
bool HasSysTimeCapability();

class CDirectClockSetter : public CClockSetter {
public:
    explicit CDirectClockSetter(ClockSettimeFn pfnClockSettime);

    void SetTime(std::int64_t unixMicroseconds, QObject* context, Done done) override;

private:
    ClockSettimeFn m_pfnClockSettime;
};
