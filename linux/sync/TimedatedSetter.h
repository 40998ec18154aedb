// CTimedatedSetter: asks the system's time service over D-Bus to set the clock, which lets the
// desktop's authentication agent ask the user for the right to.
#pragma once

#include <QDBusConnection>

#include "linux/sync/ClockSetter.h"

class CTimedatedSetter : public CClockSetter {
public:
    explicit CTimedatedSetter(QDBusConnection bus = QDBusConnection::systemBus());

    void SetTime(std::int64_t unixMicroseconds, QObject* context, Done done) override;

private:
    QDBusConnection m_bus;
};
