// The capability is looked at for each setting: it may have been dropped since the start.
#include "linux/sync/SystemClockSetter.h"

CSystemClockSetter::CSystemClockSetter(DirectClockSetting direct, QDBusConnection bus,
                                       ClockSettimeFn pfnClockSettime)
    : m_direct(direct), m_timedated(std::move(bus)), m_directSetter(pfnClockSettime) {}

void CSystemClockSetter::SetTime(std::int64_t unixMicroseconds, QObject* context, Done done) {
    if (m_direct == DirectClockSetting::Allowed && HasSysTimeCapability())
        m_directSetter.SetTime(unixMicroseconds, context, std::move(done));
    else
        m_timedated.SetTime(unixMicroseconds, context, std::move(done));
}
