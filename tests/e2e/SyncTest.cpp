// The running program synchronising at start-up against real servers on loopback, and the
// settings dialog showing the result line afterwards.
//
// Wine never sets the Linux clock: a new local time within half a second of now is accepted and
// changes nothing, a larger change is refused with ERROR_PRIVILEGE_NOT_HELD. So the real program
// meets both outcomes without moving the machine's clock: chrony serving the true time gives a
// success, chrony a day ahead a clock that refuses to be set.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "tests/e2e/support/StartupSyncLine.h"
#include "tests/sntp/FaultServerControl.h"
#include "tests/sntp/ForgeryFlood.h"

namespace {

struct ResultLine {
    SYSTEMTIME time{};
    std::wstring word;
};

// "2004/08/01  9:05:07 失敗" taken apart; false when the line has another shape.
bool ParseResultLine(const std::wstring& line, ResultLine& parsed) {
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    wchar_t word[8] = {};
    if (swscanf(line.c_str(), L"%4u/%2u/%2u %2u:%2u:%2u %7ls", &year, &month, &day, &hour, &minute,
                &second, word) != 7)
        return false;
    parsed.time.wYear = static_cast<WORD>(year);
    parsed.time.wMonth = static_cast<WORD>(month);
    parsed.time.wDay = static_cast<WORD>(day);
    parsed.time.wHour = static_cast<WORD>(hour);
    parsed.time.wMinute = static_cast<WORD>(minute);
    parsed.time.wSecond = static_cast<WORD>(second);
    parsed.word = word;
    return true;
}

long long SecondsOf(const SYSTEMTIME& time) {
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    return static_cast<long long>((static_cast<ULONGLONG>(file.dwHighDateTime) << 32) |
                                  file.dwLowDateTime) /
           10000000;
}

class StartupSync : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    static void TearDownTestSuite() { WSACleanup(); }

    void TearDown() override { faults.SetMode("good"); }

    // Starts the clock with start-up synchronisation against `server` and returns the result
    // line its settings dialog shows, together with the local time just before the start. A
    // server whose every datagram is refused makes it wait out six time-outs of 5 s.
    std::wstring SyncAtStartAndReadResult(const wchar_t* server, SYSTEMTIME& started) {
        GetLocalTime(&started);
        return StartupSyncResultLine(L"sync", server, 60000);
    }

    CFaultServerControl faults;
};

// The line's time lies within the start-up synchronisation that began at `started`.
void ExpectLineTimeWithinTheRun(const ResultLine& parsed, const SYSTEMTIME& started,
                                long long longestSeconds) {
    const long long after = SecondsOf(parsed.time) - SecondsOf(started);
    EXPECT_GE(after, 0);
    EXPECT_LE(after, longestSeconds);
}

TEST_F(StartupSync, TrueTimeFromChronyIsTodayAndASuccess) {
    SYSTEMTIME started{};
    const std::wstring line = SyncAtStartAndReadResult(TRUE_TIME_CHRONY_ADDRESS, started);
    ResultLine parsed;
    ASSERT_TRUE(ParseResultLine(line, parsed)) << "line: " << testing::PrintToString(line);
    EXPECT_EQ(parsed.word, L"成功");
    EXPECT_EQ(parsed.time.wYear, started.wYear);
    EXPECT_EQ(parsed.time.wMonth, started.wMonth);
    EXPECT_EQ(parsed.time.wDay, started.wDay);
    ExpectLineTimeWithinTheRun(parsed, started, 30);
}

// chrony answers, the clock refuses the day's jump: the run failed, and the line tells when.
TEST_F(StartupSync, ATimeTheClockRefusesGivesAFailureLineAtTheLocalTime) {
    SYSTEMTIME started{};
    const std::wstring line = SyncAtStartAndReadResult(CHRONY_ADDRESS, started);
    ResultLine parsed;
    ASSERT_TRUE(ParseResultLine(line, parsed)) << "line: " << testing::PrintToString(line);
    EXPECT_EQ(parsed.word, L"失敗");
    ExpectLineTimeWithinTheRun(parsed, started, 30);
}

TEST_F(StartupSync, RefusedRepliesGiveAFailureLineAtTheLocalTime) {
    ASSERT_TRUE(faults.SetMode("short")) << "the fault server does not answer";
    SYSTEMTIME started{};
    const std::wstring line = SyncAtStartAndReadResult(FAULT_SERVER_ADDRESS, started);
    ResultLine parsed;
    ASSERT_TRUE(ParseResultLine(line, parsed));
    EXPECT_EQ(parsed.word, L"失敗");
    // Six time-outs of 5 s and five pauses of 0.5 s, and the start itself.
    ExpectLineTimeWithinTheRun(parsed, started, 45);
    // Every exchange was made and refused: one first, five more.
    EXPECT_EQ(faults.RequestCount(), 6);
}

} // namespace
