// The retry policy of a query: how many exchanges to make and when a round trip is good enough.
#pragma once

#include <cstdint>
#include <functional>

#include "core/sync/SntpPacket.h"

// One exchange: on success it fills the result, on failure it leaves it as it was.
using SntpExchangeFn = std::function<bool(SntpResult& result)>;
using SleepFn = std::function<void(std::uint32_t milliseconds)>;

constexpr std::uint32_t SNTP_RETRY_PAUSE_MS = 500;

// A first exchange and up to `retries` more; true when the last one made succeeded. `result`
// holds the last successful exchange's values.
bool RunSntpQuery(int retries, const SntpExchangeFn& exchange, const SleepFn& sleep,
                  SntpResult& result);
