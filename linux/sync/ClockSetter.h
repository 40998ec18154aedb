// CClockSetter: sets the computer's clock to a UTC time and says later whether it did.
#pragma once

#include <cstdint>
#include <functional>

class QObject;

class CClockSetter {
public:
    using Done = std::function<void(bool set)>;

    virtual ~CClockSetter() = default;
    // done runs on the calling thread, at once or from its event loop, unless context has been
    // destroyed by then.
    virtual void SetTime(std::int64_t unixMicroseconds, QObject* context, Done done) = 0;
};
