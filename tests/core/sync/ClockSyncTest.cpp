// One synchronisation with a scripted outcome and clock setter: what is set and what the line says;
// and the query's thread: its outcome handed over only when told, one at a time, abandoned unheard.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/sync/ClockSync.h"
#include "core/sync/SyncQueryThread.h"
#include "tests/core/sync/LocalDateTimeCompare.h"

namespace {

using namespace std::chrono_literals;

// 2004-08-01 16:05:07 UTC, 09:05:07 summer time in the Pacific zone the tests run in.
constexpr std::uint32_t SERVER_SECONDS = 1'091'376'307;
constexpr std::int64_t SERVER_MICROS = std::int64_t{SERVER_SECONDS} * 1'000'000 + 678'000;

SntpQueryOutcome Answered(std::chrono::steady_clock::duration ago = {}) {
    return {true, SERVER_SECONDS, 678, std::chrono::steady_clock::now() - ago};
}

struct Finished {
    std::vector<ClockTarget> set;
    std::vector<CString> lines;
    CString nowBefore, nowAfter; // the failure line as it would read just before and after
};

Finished Finish(const SntpQueryOutcome& outcome, bool setterWorks) {
    Finished finished;
    finished.nowBefore = FormatSyncResult(CurrentLocalDateTime(), false);
    FinishSync(
        outcome,
        [&](const ClockTarget& target, ClockSetDone done) {
            finished.set.push_back(target);
            done(setterWorks);
        },
        [&](const CString& line) { finished.lines.push_back(line); });
    finished.nowAfter = FormatSyncResult(CurrentLocalDateTime(), false);
    return finished;
}

TEST(FinishSync, SetsTheServersLocalTimeWithMillisecondsAndReportsIt) {
    const Finished finished = Finish(Answered(), true);
    ASSERT_EQ(finished.set.size(), 1u);
    EXPECT_EQ(finished.set[0].local, (LocalDateTime{2004, 8, 1, 9, 5, 7, 678}));
    // Only the moments between the answer and now lie between them.
    EXPECT_GE(finished.set[0].unixMicroseconds, SERVER_MICROS);
    EXPECT_LT(finished.set[0].unixMicroseconds, SERVER_MICROS + 100'000);
    EXPECT_EQ(finished.lines, std::vector<CString>{L"2004/08/01  9:05:07 成功"});
}

// The answer may wait for the window's thread; the server's clock has gone on meanwhile.
TEST(FinishSync, TheTimeSinceTheAnswerIsAdded) {
    const Finished finished = Finish(Answered(1500ms), true);
    ASSERT_EQ(finished.set.size(), 1u);
    const std::int64_t added = finished.set[0].unixMicroseconds - SERVER_MICROS;
    EXPECT_GE(added, 1'500'000);
    EXPECT_LT(added, 1'600'000);
    EXPECT_EQ(finished.set[0].local, (LocalDateTime{2004, 8, 1, 9, 5, 9, 178}));
    EXPECT_EQ(finished.lines, std::vector<CString>{L"2004/08/01  9:05:09 成功"});
}

TEST(FinishSync, AFailureShowsTheLocalTimeOfTheFailure) {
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
        const Finished finished =
            Finish(c.queryWorks ? Answered() : SntpQueryOutcome{}, c.setterWorks);
        EXPECT_EQ(finished.set.size(), c.setterCalls) << c.what;
        ASSERT_EQ(finished.lines.size(), 1u) << c.what;
        const CString& line = finished.lines[0];
        EXPECT_TRUE(line == finished.nowBefore || line == finished.nowAfter)
            << c.what << ": " << testing::PrintToString(line.Str());
    }
}

TEST(FinishSync, ASetterThatAnswersLaterIsWaitedFor) {
    ClockSetDone later;
    std::vector<CString> lines;
    FinishSync(
        Answered(), [&](const ClockTarget&, ClockSetDone done) { later = std::move(done); },
        [&](const CString& line) { lines.push_back(line); });
    EXPECT_TRUE(lines.empty());
    ASSERT_TRUE(later);
    later(true);
    EXPECT_EQ(lines, std::vector<CString>{L"2004/08/01  9:05:07 成功"});
}

// A query that waits until the test lets it answer, as a slow server would. The query keeps it
// alive: an abandoned one may still be returning after the test has gone on.
class HeldQuery : public std::enable_shared_from_this<HeldQuery> {
public:
    SntpQueryFn Fn() {
        return
            [self = shared_from_this(), this](std::uint32_t& seconds, std::uint16_t& milliseconds) {
                std::unique_lock lock(m_mutex);
                ++m_calls;
                m_cv.notify_all();
                m_cv.wait(lock, [this] { return m_released; });
                seconds = SERVER_SECONDS;
                milliseconds = 678;
                return true;
            };
    }
    void WaitForCalls(int calls) {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [&] { return m_calls >= calls; });
    }
    int Calls() {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }
    void Release() {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_calls = 0;
    bool m_released = false;
};

// Counts the word passed from the query's thread.
struct Notices {
    std::atomic<int> count{0};
    CSyncQueryThread::NotifyFn Fn() {
        return [this] { ++count; };
    }
    bool WaitFor(int n) {
        for (int i = 0; i < 500 && count < n; ++i)
            std::this_thread::sleep_for(10ms);
        return count >= n;
    }
};

TEST(SyncQueryThread, OneQueryAtATimeItsOutcomeTakenOnceAfterTheNotice) {
    const auto query = std::make_shared<HeldQuery>();
    Notices notices;
    CSyncQueryThread thread;
    thread.Start(query->Fn(), notices.Fn());
    query->WaitForCalls(1);
    EXPECT_TRUE(thread.IsRunning());
    thread.Start(query->Fn(), notices.Fn()); // while one runs: nothing more
    EXPECT_FALSE(thread.TakeOutcome().has_value());
    EXPECT_TRUE(thread.IsRunning());

    query->Release();
    ASSERT_TRUE(notices.WaitFor(1));
    const std::optional<SntpQueryOutcome> outcome = thread.TakeOutcome();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(outcome->seconds, SERVER_SECONDS);
    EXPECT_EQ(outcome->milliseconds, 678);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.TakeOutcome().has_value());
    EXPECT_EQ(query->Calls(), 1);

    // The next one may start.
    thread.Start(query->Fn(), notices.Fn());
    ASSERT_TRUE(notices.WaitFor(2));
    EXPECT_TRUE(thread.TakeOutcome().has_value());
    EXPECT_EQ(query->Calls(), 2);
}

// Abandoning returns while the query still waits, and its end goes unheard; so does an owner's end.
TEST(SyncQueryThread, AnAbandonedQueryIsNotWaitedForAndNotHeard) {
    for (const bool byDestructor : {false, true}) {
        const auto query = std::make_shared<HeldQuery>();
        Notices notices;
        {
            CSyncQueryThread thread;
            thread.Start(query->Fn(), notices.Fn());
            query->WaitForCalls(1);
            if (!byDestructor) {
                thread.Abandon();
                EXPECT_FALSE(thread.IsRunning());
                EXPECT_FALSE(thread.TakeOutcome().has_value());
            }
        }
        query->Release();
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(notices.count, 0) << (byDestructor ? "destroyed" : "abandoned");
    }
}

} // namespace
