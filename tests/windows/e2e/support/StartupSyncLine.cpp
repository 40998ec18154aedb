// The clock placed where it shows whole, its settings dialog opened by a right click and ended
// without storing, then the clock closed.
#include "tests/windows/e2e/support/StartupSyncLine.h"
#include "HoraletVersion.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "tests/windows/e2e/support/ClockProcess.h"
#include "tests/windows/e2e/support/ConfigKey.h"
#include "tests/windows/e2e/support/ProgramCopy.h"
#include "tests/windows/e2e/support/Rect.h"
#include "tests/windows/e2e/support/WaitFor.h"
#include "windows/res/resource.h"

namespace {

constexpr wchar_t kSettingsTitle[] = L"環境設定 - horalet Ver" HORALET_VERSION_TEXT;

} // namespace

HWND FindSettingsDialog() {
    return FindWindowW(L"#32770", kSettingsTitle);
}

std::wstring SettingsDialogSyncLine(const std::function<void()>& open) {
    open();
    HWND settings = nullptr;
    if (!WaitFor([&] { return (settings = FindSettingsDialog()) != nullptr; }))
        return L"";
    wchar_t line[64] = {};
    GetDlgItemTextW(settings, IDC_SYNC_RESULT, line, 64);
    PostMessageW(settings, WM_COMMAND, IDC_ABORT, 0);
    WaitFor([&] { return !IsWindow(settings); });
    return line;
}

std::wstring StartupSyncResultLine(const wchar_t* tag, const wchar_t* server, DWORD syncTimeoutMs) {
    const RECT place = PlaceAndSize(320, 240, 201, 201);
    const CProgramCopy program(UniqueAppName(tag));
    const CConfigKey key(program.AppName());
    key.WriteNumbers({{L"X", place.left},
                      {L"Y", place.top},
                      {L"W", place.right - place.left},
                      {L"H", place.bottom - place.top},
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
    // The synchronisation runs while the clock goes on: the dialog shows the line of the last one
    // that ended, so it is opened again until a line comes.
    std::wstring line;
    const bool synchronised = WaitFor(
        [&] {
            line = SettingsDialogSyncLine([&] { PostMessageW(hWnd, WM_RBUTTONDOWN, 0, 0); });
            return !line.empty() && line != kNotSynchronised;
        },
        syncTimeoutMs);
    EXPECT_TRUE(synchronised) << "last line shown: " << testing::PrintToString(line);
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(clock.WaitForExit());
    return synchronised ? line : L"";
}
