// The capability is read from the kernel, not inferred from the user id: root without
// CAP_SYS_TIME (a container, a dropped bounding set) cannot set the clock either.
#include "linux/sync/DirectClockSetter.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

bool HasSysTimeCapability() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    return (data[CAP_SYS_TIME / 32].effective & (1u << (CAP_SYS_TIME % 32))) != 0;
}

CDirectClockSetter::CDirectClockSetter(ClockSettimeFn pfnClockSettime)
    : m_pfnClockSettime(pfnClockSettime) {}

void CDirectClockSetter::SetTime(std::int64_t unixMicroseconds, QObject*, Done done) {
    timespec time{};
    time.tv_sec = static_cast<time_t>(unixMicroseconds / 1'000'000);
    time.tv_nsec = static_cast<long>(unixMicroseconds % 1'000'000) * 1000;
    done(m_pfnClockSettime(CLOCK_REALTIME, &time) == 0);
}
