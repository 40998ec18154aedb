// One synchronisation of the computer's clock: the query, which may wait for half a minute and so
// runs wherever the caller likes, then, back with the caller, the server's time as of that moment,
// the clock set through the caller's setter and the line that reports it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "core/CString.h"
#include "core/sync/SyncResult.h"

using SntpQueryFn = std::function<bool(std::uint32_t& seconds, std::uint16_t& milliseconds)>;

struct SntpQueryOutcome {
    bool ok = false;
    std::uint32_t seconds = 0;
    std::uint16_t milliseconds = 0;
    // When the answer was in hand: the server's time goes on from there until the clock is set.
    std::chrono::steady_clock::time_point receivedAt;
};

SntpQueryOutcome RunSntpQuery(const SntpQueryFn& query);

// One moment in both forms a clock setter may want.
struct ClockTarget {
    std::int64_t unixMicroseconds = 0;
    LocalDateTime local;
};

// Sets the computer's clock and says whether it did, through done: at once, or later on the
// caller's thread, or never when the caller has gone by then.
using ClockSetDone = std::function<void(bool set)>;
using SetClockFn = std::function<void(const ClockTarget& target, ClockSetDone done)>;
using SyncReportFn = std::function<void(const CString& line)>;

// The line shows the time that was set, or the local time when anything failed; a clock that
// refused to be set is a failure, and a server time with no local calendar time is never set.
void FinishSync(const SntpQueryOutcome& outcome, const SetClockFn& setClock,
                const SyncReportFn& report);
