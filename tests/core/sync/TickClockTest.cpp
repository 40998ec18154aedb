// The tick counter that times round trips: microseconds, and finer than the millisecond.
#include <gtest/gtest.h>

#include <chrono>

#include "core/sync/TickClock.h"

namespace {

std::chrono::microseconds Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

// The interval read on the tick counter lies inside the same interval read on the standard
// library's steady clock, taken just within it: a counter in other units misses by far.
TEST(TickClock, CountsMicrosecondsOfTheSteadyClock) {
    const std::uint64_t tickBefore = TickMicroseconds();
    const auto outer = std::chrono::steady_clock::now();
    SleepMilliseconds(30);
    const auto inner = Since(outer);
    const std::uint64_t ticks = TickMicroseconds() - tickBefore;
    EXPECT_GE(ticks, static_cast<std::uint64_t>(inner.count()));
    EXPECT_LT(ticks, static_cast<std::uint64_t>(inner.count()) + 20'000);
}

// A millisecond counter scaled up would step by 1000 at least.
TEST(TickClock, StepsByLessThanAMillisecond) {
    const std::uint64_t start = TickMicroseconds();
    std::uint64_t last = start;
    std::uint64_t smallestStep = ~std::uint64_t{0};
    while (last - start < 20'000) {
        const std::uint64_t now = TickMicroseconds();
        if (now != last && now - last < smallestStep)
            smallestStep = now - last;
        last = now;
    }
    EXPECT_LT(smallestStep, 1'000u);
}

} // namespace
