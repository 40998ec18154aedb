// The running program synchronising at start-up against chrony at this machine's own time while
// our forger floods its port with replies a day ahead. A forged time taken would show as failure:
// Wine refuses to move the clock that far, and the program reports the refusal.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "res/resource.h"
#include "tests/e2e/support/ClockProcess.h"
#include "tests/e2e/support/ConfigKey.h"
#include "tests/e2e/support/ProgramCopy.h"
#include "tests/e2e/support/Rect.h"
#include "tests/e2e/support/WaitFor.h"
#include "tests/sntp/ForgeryFlood.h"

namespace {

constexpr wchar_t kSettingsTitle[] = L"環境設定 - horalet Ver2.0";
const RECT kPlace = PlaceAndSize(320, 240, 201, 201);

class StartupSyncUnderForgery : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    static void TearDownTestSuite() { WSACleanup(); }
};

// The line the settings dialog shows after a start-up synchronisation against `server`.
std::wstring SyncAtStartAndReadResult(const wchar_t* server) {
    const CProgramCopy program(UniqueAppName(L"forgery"));
    const CConfigKey key(program.AppName());
    key.WriteNumbers({{L"X", kPlace.left},
                      {L"Y", kPlace.top},
                      {L"W", kPlace.right - kPlace.left},
                      {L"H", kPlace.bottom - kPlace.top},
                      {L"SYNC_ENABLE", 1},
                      {L"SYNC_ENABLESTARTUP", 1}});
    const std::wstring config = L"Software\\KESTRELWARE\\" + program.AppName() + L"\\CONFIG";
    RegSetKeyValueW(HKEY_CURRENT_USER, config.c_str(), L"SYNC_SERVER", REG_SZ, server,
                    static_cast<DWORD>((wcslen(server) + 1) * sizeof(wchar_t)));

    CClockProcess clock(program);
    const HWND hWnd = clock.WaitForClockWindow();
    EXPECT_NE(hWnd, nullptr);
    if (!hWnd)
        return L"";
    PostMessageW(hWnd, WM_RBUTTONDOWN, 0, 0);
    HWND settings = nullptr;
    // The click waits for the synchronisation. A flood that outruns the client can push chrony's
    // reply out of the socket's queue, and each exchange lost so waits out its 5 s.
    EXPECT_TRUE(WaitFor(
        [&] { return (settings = FindWindowW(L"#32770", kSettingsTitle)) != nullptr; }, 60000));
    wchar_t line[64] = {};
    if (settings) {
        GetDlgItemTextW(settings, IDC_SYNC_RESULT, line, 64);
        PostMessageW(settings, WM_COMMAND, IDC_ABORT, 0);
        WaitFor([&] { return !IsWindow(settings); });
    }
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(clock.WaitForExit());
    return line;
}

TEST_F(StartupSyncUnderForgery, TakesChronysTimeAndSucceeds) {
    CForgeryFlood flood(ForgeryKind::Spoof, TRUE_TIME_CHRONY_IPV4);
    if (flood.NoRawSocket())
        GTEST_SKIP() << FORGER_NEEDS_ROOT;
    ASSERT_TRUE(flood.Flooding()) << flood.Answer();
    SYSTEMTIME today{};
    GetLocalTime(&today);
    const std::wstring line = SyncAtStartAndReadResult(TRUE_TIME_CHRONY_ADDRESS);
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
