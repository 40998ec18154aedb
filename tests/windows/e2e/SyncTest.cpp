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

#include "tests/CaseName.h"
#include "tests/sntp/FaultServerControl.h"
#include "tests/sntp/ForgeryFlood.h"
#include "tests/windows/e2e/support/StartupSyncLine.h"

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

// chrony answers in both cases; the clock takes the true time and refuses a day's jump, and the
// line tells when it ran either way.
struct ChronyCase {
    const char* name;
    const wchar_t* server;
    const wchar_t* word;
};

void PrintTo(const ChronyCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupSyncAgainstChrony : public StartupSync,
                                 public testing::WithParamInterface<ChronyCase> {};

TEST_P(StartupSyncAgainstChrony, LineShowsTheLocalTimeOfTheRunAndItsOutcome) {
    SYSTEMTIME started{};
    const std::wstring line = SyncAtStartAndReadResult(GetParam().server, started);
    ResultLine parsed;
    ASSERT_TRUE(ParseResultLine(line, parsed)) << "line: " << testing::PrintToString(line);
    EXPECT_EQ(parsed.word, GetParam().word);
    // Today's date and the time of the run, not the day ahead that chrony may have sent.
    ExpectLineTimeWithinTheRun(parsed, started, 30);
}

INSTANTIATE_TEST_SUITE_P(
    TrueTimeOrADayAhead, StartupSyncAgainstChrony,
    testing::Values(ChronyCase{"true time is set", TRUE_TIME_CHRONY_ADDRESS, L"成功"},
                    ChronyCase{"a day ahead is refused", CHRONY_ADDRESS, L"失敗"}),
    [](const testing::TestParamInfo<ChronyCase>& testInfo) {
        return WordsName(testInfo.param.name);
    });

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
