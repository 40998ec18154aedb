// The running program synchronising at start-up against our fault-injecting server on loopback,
// and the settings dialog showing the result line afterwards.
//
// No case here lets the real program reach a server whose time differs from this machine's: Wine
// passes a real change of the local time on to the host (it fails only where the process may not
// set the clock), and a test must never move the machine's clock. Successful synchronisations are
// tested on the clock window itself, with its clock setter replaced.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "tests/e2e/support/StartupSyncLine.h"
#include "tests/sntp/FaultServerControl.h"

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

TEST_F(StartupSync, RefusedRepliesGiveAFailureLineAtTheLocalTime) {
    ASSERT_TRUE(faults.SetMode("short")) << "the fault server does not answer";
    SYSTEMTIME started{};
    const std::wstring line = SyncAtStartAndReadResult(FAULT_SERVER_ADDRESS, started);
    ResultLine parsed;
    ASSERT_TRUE(ParseResultLine(line, parsed));
    EXPECT_EQ(parsed.word, L"失敗");
    const long long after = SecondsOf(parsed.time) - SecondsOf(started);
    EXPECT_GE(after, 0);
    // Six time-outs of 5 s and five pauses of 0.5 s, and the start itself.
    EXPECT_LE(after, 45);
    // Every exchange was made and refused: one first, five more.
    EXPECT_EQ(faults.RequestCount(), 6);
}

} // namespace
