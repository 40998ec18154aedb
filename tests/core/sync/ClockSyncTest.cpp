// One synchronisation with a scripted query and clock setter: what is set and what the line says.
#include <gtest/gtest.h>

#include <vector>

#include "core/sync/ClockSync.h"
#include "tests/core/sync/LocalDateTimeCompare.h"

namespace {

// 2004-08-01 16:05:07 UTC, 09:05:07 summer time in the Pacific zone the tests run in.
constexpr std::uint32_t SERVER_SECONDS = 1'091'376'307;

struct Outcome {
    CString line;
    std::vector<LocalDateTime> set;
    CString nowBefore, nowAfter; // the failure line as it would read just before and after
};

Outcome Sync(bool queryWorks, bool setterWorks) {
    Outcome outcome;
    outcome.nowBefore = FormatSyncResult(CurrentLocalDateTime(), false);
    outcome.line = SyncClock(
        [&](std::uint32_t& seconds, std::uint16_t& milliseconds) {
            if (queryWorks) {
                seconds = SERVER_SECONDS;
                milliseconds = 678;
            }
            return queryWorks;
        },
        [&](const LocalDateTime& time) {
            outcome.set.push_back(time);
            return setterWorks;
        });
    outcome.nowAfter = FormatSyncResult(CurrentLocalDateTime(), false);
    return outcome;
}

TEST(SyncClock, SetsTheServersLocalTimeWithMillisecondsAndReportsIt) {
    const Outcome outcome = Sync(true, true);
    ASSERT_EQ(outcome.set.size(), 1u);
    EXPECT_EQ(outcome.set[0], (LocalDateTime{2004, 8, 1, 9, 5, 7, 678}));
    EXPECT_EQ(outcome.line, L"2004/08/01  9:05:07 成功");
}

TEST(SyncClock, AFailureShowsTheLocalTimeOfTheFailure) {
    struct Case {
        const char* what;
        bool queryWorks, setterWorks;
        std::size_t setterCalls;
    };
    const Case cases[] = {
        {"query failed: the clock is not touched", false, true, 0},
        {"the clock refused to be set", true, false, 1},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Sync(c.queryWorks, c.setterWorks);
        EXPECT_EQ(outcome.set.size(), c.setterCalls) << c.what;
        EXPECT_TRUE(outcome.line == outcome.nowBefore || outcome.line == outcome.nowAfter)
            << c.what << ": " << testing::PrintToString(outcome.line.Str());
    }
}

} // namespace
