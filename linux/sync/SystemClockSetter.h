// CSystemClockSetter: the program's way of setting the clock: itself when it holds
// CAP_SYS_TIME and may use it, else through the system's time service.
#pragma once

#include "linux/sync/DirectClockSetter.h"
#include "linux/sync/TimedatedSetter.h"

// Only the program itself allows the direct way; everything else, tests first, forbids it, so
// that a test run as root never sets the machine's clock.
enum class DirectClockSetting { Forbidden, Allowed };

class CSystemClockSetter : public CClockSetter {
public:
    CSystemClockSetter(DirectClockSetting direct,
                       QDBusConnection bus = QDBusConnection::systemBus(),
                       ClockSettimeFn pfnClockSettime = ::clock_settime);

    void SetDirectClockSetting(DirectClockSetting direct) { m_direct = direct; }

    void SetTime(std::int64_t unixMicroseconds, QObject* context, Done done) override;

private:
    DirectClockSetting m_direct;
    CTimedatedSetter m_timedated;
    CDirectClockSetter m_directSetter;
};
