// The retry policy driven by scripted exchanges: when it stops, what it returns, when it pauses.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/sync/SntpQueryPolicy.h"

namespace {

constexpr std::optional<std::uint32_t> FAILS = std::nullopt;

struct Case {
    const char* what;
    std::vector<std::optional<std::uint32_t>> halfRoundTrips; // one per exchange the script offers
    std::size_t exchangesMade;
    bool succeeded;
    // Which exchange's values the query hands back (1-based), 0 for the caller's own.
    std::size_t returned;
    std::size_t pauses;
};

TEST(SntpQueryPolicy, StopsOnAShortRoundTripThatIsNotGrowing) {
    const Case cases[] = {
        {"20 then 8 stops", {20, 8, 8}, 2, true, 2, 0},
        {"30 twice goes on: 30 is not below 30", {30, 30, 30, 30, 30, 30}, 6, true, 6, 0},
        {"above 100 never stops", {120, 130, 110, 120, 130, 110}, 6, true, 6, 0},
        {"5 then 8 goes on, 8 then 8 stops", {5, 8, 8, 8}, 3, true, 3, 0},
        {"equal and at most 10 stops", {8, 8, 8}, 2, true, 2, 0},
        {"101 then 100 stops", {101, 100, 100}, 2, true, 2, 0},
        {"102 then 101 goes on", {102, 101, 101, 101, 101, 101}, 6, true, 6, 0},
        {"first failed, 40 stops: 40 is below 50", {FAILS, 40, 40}, 2, true, 2, 0},
        {"first failed, 50 goes on, 49 stops", {FAILS, 50, 49, 49}, 3, true, 3, 0},
        {"a failure keeps the reference: 8 is above 5", {5, FAILS, 8, 8}, 4, true, 4, 1},
        {"failures pause, then 5 stops", {FAILS, FAILS, FAILS, 5, 5}, 4, true, 4, 2},
        {"last exchange failed", {10, 20, 30, 40, 50, FAILS}, 6, false, 5, 1},
        {"every exchange failed", {FAILS, FAILS, FAILS, FAILS, FAILS, FAILS}, 6, false, 0, 5},
    };
    for (const Case& c : cases) {
        std::size_t made = 0;
        std::vector<std::uint32_t> pauses;
        const SntpExchangeFn exchange = [&](SntpResult& result) {
            const std::optional<std::uint32_t> scripted = c.halfRoundTrips.at(made++);
            if (!scripted)
                return false;
            // Each exchange leaves its own number in the seconds, to tell which one came back.
            result = {static_cast<std::uint32_t>(made), 0, *scripted};
            return true;
        };
        SntpResult result{0, 999, 0};
        const bool succeeded = RunSntpQuery(
            5, exchange, [&](std::uint32_t ms) { pauses.push_back(ms); }, result);

        EXPECT_EQ(made, c.exchangesMade) << c.what;
        EXPECT_EQ(succeeded, c.succeeded) << c.what;
        EXPECT_EQ(result.m_nSeconds, c.returned) << c.what;
        EXPECT_EQ(pauses, std::vector<std::uint32_t>(c.pauses, 500)) << c.what;
    }
}

} // namespace
