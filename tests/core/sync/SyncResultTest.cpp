// The result line, the local calendar time of server times past 2036 and 2038, the timer period.
#include <gtest/gtest.h>

#include <climits>

#include "core/sync/SntpPacket.h"
#include "core/sync/SyncResult.h"

#include "tests/core/sync/LocalDateTimeCompare.h"

namespace {

TEST(SyncResultLine, PadsTheHourWithABlankAndEndsInTheOutcome) {
    EXPECT_EQ(FormatSyncResult({2004, 8, 1, 9, 5, 7, 123}, true), L"2004/08/01  9:05:07 成功");
    EXPECT_EQ(FormatSyncResult({2104, 12, 31, 23, 59, 59, 0}, false), L"2104/12/31 23:59:59 失敗");
}

// From the transmit seconds on the wire to the calendar, the way a synchronisation goes.
TEST(SyncLocalTime, ServerTimesAfter2036And2038HaveTheirLocalCalendarTime) {
    struct Case {
        std::uint32_t ntpSeconds;
        LocalDateTime local;
    };
    const Case cases[] = {
        {0xFFFFFFFF, {2036, 2, 6, 22, 28, 15, 250}}, // the last second of NTP era 0
        {0x00000010, {2036, 2, 6, 22, 28, 32, 250}}, // era 1
        {0x03AA7E80, {2038, 1, 18, 19, 14, 8, 250}}, // 2^31 seconds since 1970
        {0x83AA7E7F, {2106, 2, 6, 22, 28, 15, 250}}, // 2^32 - 1 seconds since 1970
        // The rule of the returned moment applies, summer or winter, whatever the season now.
        {0x084596C0, {2040, 7, 1, 5, 0, 0, 250}},
        {0x07681AC0, {2040, 1, 15, 4, 0, 0, 250}},
    };
    for (const Case& c : cases) {
        const SntpResult result = SntpResultFromReply({c.ntpSeconds, 0x40000000}, 0, 0);
        LocalDateTime local;
        ASSERT_TRUE(LocalDateTimeFromUnix(result.m_nSeconds, result.m_nMilliseconds, local))
            << c.ntpSeconds;
        EXPECT_EQ(local, c.local) << c.ntpSeconds;
    }
}

TEST(SyncTimerPeriod, HoursInMillisecondsUpToTheLongestTimer) {
    constexpr std::uint32_t longest = 0x7FFFFFFF;
    struct Case {
        bool enabled;
        int hours;
        std::optional<std::uint32_t> period;
    };
    const Case cases[] = {
        {true, 1, 3'600'000},          {true, 100, 360'000'000}, {true, 596, 2'145'600'000},
        {true, 597, longest},          {true, 1194, longest}, // 4,298,400,000 would wrap in 32 bits
        {true, INT_MAX, longest},      {true, 0, std::nullopt},  {true, -3, std::nullopt},
        {true, INT_MIN, std::nullopt}, {false, 5, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SyncTimerPeriod(c.enabled, c.hours, longest), c.period)
            << c.enabled << " " << c.hours;
}

} // namespace
