// Opening the settings dialog from the clock window and what each of its endings leads to.
#include <gtest/gtest.h>

#include "HoraletVersion.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/WinApp.h"
#include "windows/res/resource.h"

namespace {

// Drives a real clock window through its settings dialog and checks three results: the code the
// clock's loop ends with, the values in g_config and the values in the profile. Each test arms a
// watch for the dialog's title, sends the clock the message that opens the settings, and presses a
// button from the watch callback. g_config is global, so the fixture resets it before each test.
// The profile is read mostly after the clock has ended, when its closing save has run too.
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kSettingsTitle[] = L"環境設定 - horalet Ver" HORALET_VERSION_TEXT;

int CountSettingsDialogs() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            // A title of 64 characters or more would be cut here and never compare equal.
            wchar_t title[64] = {};
            GetWindowTextW(hWnd, title, 64);
            if (IsWindowVisible(hWnd) && wcscmp(title, kSettingsTitle) == 0)
                ++*reinterpret_cast<int*>(lParam);
            // Enumeration has to go on after a match, or a second dialog would never be counted.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

class ClockSettings : public testing::Test {
protected:
    void SetUp() override { g_config = CClockConfig(); }
    // The clock is a fixture member destroyed after TearDown, so the application must let go of
    // its address first.
    void TearDown() override { AfxGetApp()->m_pMainWnd = nullptr; }

    // Runs the clock as the program does, as the main window, and opens the settings with a right
    // click; `act` runs on the settings dialog once it is up, `afterwards` in the clock's own loop
    // once the dialog has gone, while the clock still runs.
    INT_PTR RightClickAndThen(
        const std::function<void(HWND clock, HWND settings)>& act,
        const std::function<void()>& afterwards = [] {}) {
        AfxGetApp()->m_pMainWnd = &clock;
        return RunModal(clock, [&] {
            bool acted = false;
            // Armed before the click, because the send below returns only once the dialog has
            // closed.
            const UINT_PTR watch = WatchForWindow(kDialogClass, kSettingsTitle, [&](HWND settings) {
                acted = true;
                act(clock.GetSafeHwnd(), settings);
            });
            clock.SendMessage(WM_RBUTTONDOWN);
            // The callback refers to locals of this block, so a watch that never fired must not
            // outlive them.
            StopWatching(watch);
            EXPECT_TRUE(acted) << "no settings dialog came up";
            afterwards();
        });
    }

    // A failed query is reported as well as returned, since the initial 0 could otherwise pass for
    // a stored 0, as with BFRONT.
    DWORD StoredDword(const wchar_t* name) const {
        DWORD type = 0, value = 0;
        CString text;
        EXPECT_TRUE(profile.Query(name, type, value, text)) << name;
        return value;
    }

    // Declared before the clock, so it is constructed first and destroyed last.
    ScopedTestProfile profile;
    CClockDlg clock;
};

TEST_F(ClockSettings, SetAppliesAndSavesAfterTheDialogCloses) {
    clock.m_strSyncResult = L"2004/08/01  9:05:07 成功";
    CString shownResult;
    HWND owner = nullptr;
    bool topmostBefore = false;
    const INT_PTR result = RightClickAndThen(
        [&](HWND clockWindow, HWND settings) {
            owner = GetWindow(settings, GW_OWNER);
            EXPECT_FALSE(IsWindowEnabled(clockWindow));
            topmostBefore = GetWindowLongW(clockWindow, GWL_EXSTYLE) & WS_EX_TOPMOST;
            wchar_t text[64] = {};
            GetDlgItemTextW(settings, IDC_SYNC_RESULT, text, 64);
            shownResult = text;
            SetDlgItemTextW(settings, IDC_WIDTH_SCALE, L"33");
            CheckDlgButton(settings, IDC_FRONT, BST_UNCHECKED);
            // Posted, so that this callback returns before the dialog handles the button.
            PostMessageW(settings, WM_COMMAND, IDC_SET, 0);
        },
        // The clock's end saves whatever it holds, so only what happens before it shows that "設定"
        // was applied at once.
        [&] {
            EXPECT_FALSE(GetWindowLongW(clock, GWL_EXSTYLE) & WS_EX_TOPMOST);
            EXPECT_EQ(StoredDword(L"WSCALE"), 33u);
            EXPECT_EQ(StoredDword(L"BFRONT"), 0u);
        });
    EXPECT_EQ(result, kEndedByHarness);
    EXPECT_NE(owner, nullptr);
    EXPECT_EQ(shownResult, L"2004/08/01  9:05:07 成功");
    EXPECT_TRUE(topmostBefore);
    EXPECT_EQ(g_config.m_nScaleWidth, 33);
    // Read again after the clock's end: its closing save must keep 33 and not bring back an older
    // width.
    EXPECT_EQ(StoredDword(L"WSCALE"), 33u);
}

TEST_F(ClockSettings, AbortStoresNothingAndOnlyOneDialogOpens) {
    int dialogsWhileOpen = 0;
    RightClickAndThen([&](HWND clockWindow, HWND settings) {
        SetDlgItemTextW(settings, IDC_WIDTH_SCALE, L"44");
        // A second request, as from the tray menu, while one is open.
        SendMessageW(clockWindow, WM_RBUTTONDOWN, 0, 0);
        PostMessageW(clockWindow, WM_COMMAND, ID_TRAY_SETTINGS, 0);
        // The condition never holds, so this pumps for the full 200 ms and the posted tray command
        // is handled before the dialogs are counted.
        PumpUntil([] { return false; }, 200);
        dialogsWhileOpen = CountSettingsDialogs();
        PostMessageW(settings, WM_COMMAND, IDC_ABORT, 0);
    });
    EXPECT_EQ(dialogsWhileOpen, 1);
    // 15 is the width before the edit, so the typed 44 was dropped.
    EXPECT_EQ(g_config.m_nScaleWidth, 15);
    EXPECT_EQ(StoredDword(L"WSCALE"), 15u);
}

TEST_F(ClockSettings, QuitButtonEndsTheProgramWithoutStoring) {
    const INT_PTR result = RightClickAndThen([&](HWND, HWND settings) {
        SetDlgItemTextW(settings, IDC_WIDTH_SCALE, L"55");
        PostMessageW(settings, WM_COMMAND, IDC_EXIT, 0);
    });
    // The dialog's quit button becomes the clock's own result, unlike the exit from the tray,
    // which gives IDOK.
    EXPECT_EQ(result, IDC_EXIT);
    EXPECT_EQ(g_config.m_nScaleWidth, 15);
    // The clock's own end still saves what it holds.
    EXPECT_EQ(StoredDword(L"WSCALE"), 15u);
}

TEST_F(ClockSettings, TrayExitWaitsForTheOpenDialogAndItsSetStillCounts) {
    bool stillOpenAfterExit = false;
    const INT_PTR result = RightClickAndThen([&](HWND clockWindow, HWND settings) {
        // Sent, not posted, so the exit request has been handled by the time visibility is
        // checked.
        SendMessageW(clockWindow, WM_COMMAND, ID_TRAY_EXIT, 0);
        stillOpenAfterExit = IsWindowVisible(settings) && IsWindowVisible(clockWindow);
        SetDlgItemTextW(settings, IDC_WIDTH_SCALE, L"66");
        PostMessageW(settings, WM_COMMAND, IDC_SET, 0);
    });
    EXPECT_TRUE(stillOpenAfterExit);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_config.m_nScaleWidth, 66);
    EXPECT_EQ(StoredDword(L"WSCALE"), 66u);
}

TEST_F(ClockSettings, TrayMenuEntryOpensTheDialogToo) {
    AfxGetApp()->m_pMainWnd = &clock;
    bool opened = false;
    RunModal(clock, [&] {
        WatchForWindow(kDialogClass, kSettingsTitle, [&](HWND settings) {
            opened = true;
            PostMessageW(settings, WM_COMMAND, IDCANCEL, 0);
        });
        clock.SendMessage(WM_COMMAND, ID_TRAY_SETTINGS);
        // Allows up to three seconds for a dialog that comes up only after the send has returned.
        PumpUntil([&] { return opened; }, 3000);
    });
    EXPECT_TRUE(opened);
}

} // namespace
