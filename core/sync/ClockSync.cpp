// One synchronisation: query, convert to local time, set the clock, report.
#include "core/sync/ClockSync.h"

CString SyncClock(const SntpQueryFn& query, const SetLocalTimeFn& setLocalTime) {
    std::uint32_t seconds = 0;
    std::uint16_t milliseconds = 0;
    LocalDateTime serverTime;
    if (query(seconds, milliseconds) && LocalDateTimeFromUnix(seconds, milliseconds, serverTime) &&
        setLocalTime(serverTime))
        return FormatSyncResult(serverTime, true);
    return FormatSyncResult(CurrentLocalDateTime(), false);
}
