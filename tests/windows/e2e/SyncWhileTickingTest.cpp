// The running program while its start-up synchronisation waits on a server that never answers:
// the face goes on changing, the window answers at once, a right click opens the settings with the
// last finished line, the end of the session saves, and every way out ends it at once with
// everything saved.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/CaseName.h"
#include "tests/sntp/FaultServerControl.h"
#include "tests/windows/e2e/support/ClockProcess.h"
#include "tests/windows/e2e/support/ConfigKey.h"
#include "tests/windows/e2e/support/ProgramCopy.h"
#include "tests/windows/e2e/support/Rect.h"
#include "tests/windows/e2e/support/ScreenShot.h"
#include "tests/windows/e2e/support/StartupSyncLine.h"
#include "tests/windows/e2e/support/TrayIcon.h"
#include "tests/windows/e2e/support/UnixCommand.h"
#include "tests/windows/e2e/support/WaitFor.h"
#include "tests/windows/e2e/support/XInput.h"
#include "windows/res/resource.h"

namespace {

const RECT kPlace = PlaceAndSize(300, 200, 201, 201);
constexpr DWORD kProbeEveryMs = 100;
// A responsive window answers a probe in a few milliseconds; 100 ms is far from anything a user
// would call waiting.
constexpr UINT kAnswerWithinMs = 100;
// Five of the six requests; the query waits about 32.5 s from the first, which leaves time to
// end the program while it still waits.
constexpr ULONGLONG kProbeForMs = 25000;
constexpr std::size_t kStoredValueCount = 33;

std::vector<std::uint32_t> FacePixels(HWND hWnd) {
    RECT client{};
    GetClientRect(hWnd, &client);
    MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const CScreenShot shot(client);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            pixels.push_back(shot.Pixel(x, y));
    return pixels;
}

// What the probes saw, in milliseconds.
struct Watch {
    // From sending a probe that went unanswered to the next answer; an answered probe alone
    // counts its own wait.
    ULONGLONG longestUnanswered = 0;
    ULONGLONG longestUnchanged = 0; // from one change of the face to the next
    int changes = 0;
    int unanswered = 0;
};

Watch WatchTheWindow(HWND hWnd) {
    Watch watch;
    const ULONGLONG start = GetTickCount64();
    ULONGLONG lastChange = start;
    std::optional<ULONGLONG> silentSince;
    std::vector<std::uint32_t> face = FacePixels(hWnd);
    for (ULONGLONG now = start; now - start < kProbeForMs; now = GetTickCount64()) {
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerWithinMs, &result) != 0;
        const ULONGLONG after = GetTickCount64();
        if (!answered) {
            ++watch.unanswered;
            silentSince = silentSince.value_or(now);
        } else {
            watch.longestUnanswered =
                std::max(watch.longestUnanswered, after - silentSince.value_or(now));
            silentSince.reset();
        }
        std::vector<std::uint32_t> seen = FacePixels(hWnd);
        if (seen != face) {
            face = std::move(seen);
            ++watch.changes;
            lastChange = GetTickCount64();
        }
        watch.longestUnchanged = std::max(watch.longestUnchanged, GetTickCount64() - lastChange);
        const ULONGLONG spent = GetTickCount64() - now;
        if (spent < kProbeEveryMs)
            Sleep(static_cast<DWORD>(kProbeEveryMs - spent));
    }
    if (silentSince)
        watch.longestUnanswered =
            std::max(watch.longestUnanswered, GetTickCount64() - *silentSince);
    return watch;
}

class SyncAgainstASilentServer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    static void TearDownTestSuite() { WSACleanup(); }

    void SetUp() override {
        if (!CanRunUnixCommands())
            GTEST_SKIP()
                << "real clicks and keys go through the X display, which only Wine reaches";
        ASSERT_TRUE(faults.SetMode("silence")) << "the fault server does not answer";
        // Opaque, so a click anywhere on the face reaches the clock.
        key.WriteNumbers({{L"X", kPlace.left},
                          {L"Y", kPlace.top},
                          {L"W", kPlace.right - kPlace.left},
                          {L"H", kPlace.bottom - kPlace.top},
                          {L"CBACKGROUND", 0x404040},
                          {L"CTRANSPARENT", 0xFFFFFF},
                          {L"SYNC_ENABLE", 1},
                          {L"SYNC_ENABLESTARTUP", 1}});
        const std::wstring config = L"Software\\KESTRELWARE\\" + program.AppName() + L"\\CONFIG";
        RegSetKeyValueW(HKEY_CURRENT_USER, config.c_str(), L"SYNC_SERVER", REG_SZ,
                        FAULT_SERVER_ADDRESS,
                        static_cast<DWORD>((wcslen(FAULT_SERVER_ADDRESS) + 1) * sizeof(wchar_t)));
        clock.emplace(program);
        // Found as soon as it shows: waiting for the clock's thread to be idle would wait out the
        // synchronisation where it holds that thread.
        ASSERT_TRUE(
            WaitFor([&] { return (hWnd = clock->FindClockWindow()) != nullptr; }, kStartTimeoutMs));
        ASSERT_TRUE(WaitFor([&] { return faults.RequestCount().value_or(0) >= 1; }))
            << "the clock sent no request";
    }
    void TearDown() override { faults.SetMode("good"); }

    // The program ends within a second of `end` starting, normally, with all its values saved.
    void ExpectEndsAtOnceAndSaves(const std::function<bool()>& end, const char* how) {
        const ULONGLONG started = GetTickCount64();
        ASSERT_TRUE(end()) << how;
        ASSERT_TRUE(clock->WaitForExit()) << how;
        const ULONGLONG endedAfter = GetTickCount64() - started;
        std::printf("%s: ended %llu ms after\n", how, endedAfter);
        EXPECT_LE(endedAfter, 1000u) << how;
        EXPECT_EQ(clock->ExitCode(), 0u) << how;
        const RegValues saved = key.ReadAll();
        EXPECT_EQ(saved.size(), kStoredValueCount) << how;
        EXPECT_EQ(StoredRect(saved), kPlace) << how;
    }

    CFaultServerControl faults;
    const CProgramCopy program{UniqueAppName(L"silent")};
    const CConfigKey key{program.AppName()};
    std::optional<CClockProcess> clock; // started once its settings are in place
    HWND hWnd = nullptr;
};

TEST_F(SyncAgainstASilentServer, TheClockGoesOnAndEndsAtOnce) {
    const Watch watch = WatchTheWindow(hWnd);
    std::printf("silent server, %llu ms of probes every %lu ms: longest without an answer %llu ms "
                "(%d probes unanswered), face changed %d times, longest unchanged %llu ms\n",
                kProbeForMs, kProbeEveryMs, watch.longestUnanswered, watch.unanswered,
                watch.changes, watch.longestUnchanged);
    EXPECT_EQ(watch.unanswered, 0);
    // Once a second, with room for a tick that comes late.
    EXPECT_LE(watch.longestUnchanged, 2000u);
    EXPECT_GE(watch.changes, static_cast<int>(kProbeForMs / 1000) - 2);

    // Still waiting: a real right click on the face opens the dialog, which shows the line of the
    // last synchronisation that ended, none.
    const std::wstring line = SettingsDialogSyncLine([] {
        XClick({kPlace.left + 40, kPlace.top + 40}, 3);
    });
    ASSERT_EQ(line, kNotSynchronised);

    // The end of the user session is answered at once, and saves everything.
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(hWnd, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 1000, &answer), 0);
    EXPECT_EQ(key.ReadAll().size(), kStoredValueCount);

    const HWND menu = RightClickTrayIcon();
    ASSERT_FALSE(HasFailure());
    if (!menu)
        GTEST_SKIP() << "no notification area on this display";
    ExpectEndsAtOnceAndSaves([&] { return ClickTrayMenuExit(menu); }, "the tray menu's 終了");
}

// The other ways out, each while the query has only just begun to wait.
struct EndWay {
    const char* how;
    bool (*end)(HWND clock);
};

void PrintTo(const EndWay& way, std::ostream* os) {
    *os << way.how;
}

class SyncAgainstASilentServerEnd : public SyncAgainstASilentServer,
                                    public testing::WithParamInterface<EndWay> {};

TEST_P(SyncAgainstASilentServerEnd, EndsAtOnceAndSaves) {
    ExpectEndsAtOnceAndSaves([&] { return GetParam().end(hWnd); }, GetParam().how);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SyncAgainstASilentServerEnd,
    testing::Values(EndWay{"closing the window",
                           [](HWND clock) { return PostMessageW(clock, WM_CLOSE, 0, 0) != FALSE; }},
                    EndWay{"Escape", [](HWND clock) { return XTapKey(clock, "Escape"); }},
                    EndWay{"Enter", [](HWND clock) { return XTapKey(clock, "Return"); }},
                    EndWay{"the settings dialog's end button",
                           [](HWND clock) {
                               PostMessageW(clock, WM_RBUTTONDOWN, 0, 0);
                               HWND settings = nullptr;
                               return WaitFor([&] {
                                          return (settings = FindSettingsDialog()) != nullptr;
                                      }) &&
                                      PostMessageW(settings, WM_COMMAND, IDC_EXIT, 0) != FALSE;
                           }}),
    [](const testing::TestParamInfo<EndWay>& testInfo) { return WordsName(testInfo.param.how); });

} // namespace
