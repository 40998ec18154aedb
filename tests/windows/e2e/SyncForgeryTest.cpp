// The running program synchronising at start-up against chrony at this machine's own time while
// our forger floods its port with replies a day ahead. A forged time taken would show as failure:
// Wine refuses to move the clock that far, and the program reports the refusal.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "tests/windows/e2e/support/StartupSyncLine.h"
#include "tests/sntp/ForgeryFlood.h"

namespace {

// A flood that outruns the client can push chrony's reply out of the socket's queue, and each
// exchange lost so waits out its 5 s.
constexpr DWORD kSyncTimeoutMs = 60000;

class StartupSyncUnderForgery : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    static void TearDownTestSuite() { WSACleanup(); }
};

TEST_F(StartupSyncUnderForgery, TakesChronysTimeAndSucceeds) {
    CForgeryFlood flood(ForgeryKind::Spoof, TRUE_TIME_CHRONY_IPV4);
    if (flood.NoRawSocket())
        GTEST_SKIP() << FORGER_NEEDS_ROOT;
    ASSERT_TRUE(flood.Flooding()) << flood.Answer();
    SYSTEMTIME today{};
    GetLocalTime(&today);
    const std::wstring line =
        StartupSyncResultLine(L"forgery", TRUE_TIME_CHRONY_ADDRESS, kSyncTimeoutMs);
    const auto sent = flood.Stop();

    wchar_t expectedDate[16];
    swprintf(expectedDate, 16, L"%04u/%02u/%02u ", today.wYear, today.wMonth, today.wDay);
    EXPECT_EQ(line.substr(0, 11), expectedDate) << line;
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.substr(line.size() - 2), L"成功") << line;
    ASSERT_TRUE(sent.has_value());
    EXPECT_GT(*sent, 0u);
}

} // namespace
