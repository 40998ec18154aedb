// SyncClock: one synchronisation of the computer's clock, from asking the server to the line that
// reports it; the query and the clock setter come from the caller.
#pragma once

#include <cstdint>
#include <functional>

#include "core/CString.h"
#include "core/sync/SyncResult.h"

using SntpQueryFn = std::function<bool(std::uint32_t& seconds, std::uint16_t& milliseconds)>;
using SetLocalTimeFn = std::function<bool(const LocalDateTime& time)>;

// The line shows the time that was set, or the local time when anything failed; a clock that
// refused to be set is a failure.
CString SyncClock(const SntpQueryFn& query, const SetLocalTimeFn& setLocalTime);
