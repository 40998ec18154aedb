// The wall clock at chosen readings of the real-time clock: the time of day in the local zone,
// and a wait that ends exactly at the next second, so each second wakes the clock once.
#include "linux/clock/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// 2023-11-14 22:13:20 UTC.
constexpr std::time_t kSecond = 1'700'000'000;

class WallClock : public testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        m_strOldZone = zone ? zone : "";
        m_bHadZone = zone != nullptr;
    }
    void TearDown() override {
        if (m_bHadZone)
            setenv("TZ", m_strOldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::string m_strOldZone;
    bool m_bHadZone = false;
};

struct WaitCase {
    long nanoseconds;
    int msToNextSecond;
};

TEST_F(WallClock, WaitEndsAtTheNextSecondWhereverInTheSecondItIsRead) {
    UseZone("UTC0");
    const WaitCase cases[] = {
        {0, 1000},        {1, 1000},          {999'999, 1000},
        {1'000'000, 999}, {499'999'999, 501}, {500'000'000, 500},
        {998'999'999, 2}, {999'000'000, 1},   {999'999'999, 1},
    };
    for (const WaitCase& c : cases) {
        const WallTime wall = WallTimeAt({kSecond, c.nanoseconds});
        EXPECT_EQ(wall.msToNextSecond, c.msToNextSecond) << c.nanoseconds << " ns into the second";
        // Elapsed, rounded down, and the wait make the whole second: the wakeup is neither early
        // (a second wakeup for the same second) nor late by a millisecond.
        EXPECT_EQ(c.nanoseconds / 1'000'000 + wall.msToNextSecond, 1000) << c.nanoseconds;
        EXPECT_EQ(wall.time.hour, 22);
        EXPECT_EQ(wall.time.minute, 13);
        EXPECT_EQ(wall.time.second, 20);
    }
}

TEST_F(WallClock, TimeOfDayIsTheLocalZones) {
    UseZone("JST-9");
    const WallTime wall = WallTimeAt({kSecond, 0});
    EXPECT_EQ(wall.time.hour, 7);
    EXPECT_EQ(wall.time.minute, 13);
    EXPECT_EQ(wall.time.second, 20);
}

} // namespace
