// The clock window's ways out to the rest of the program: system menu, tray icon and its menu, and
// the icon's return after the taskbar restarts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HoraletVersion.h"
#include "tests/windows/support/MenuItems.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/WinApp.h"
#include "windows/res/resource.h"

namespace {

// These tests send the clock the messages that the system menu, the tray and the taskbar would
// send, and check which windows or icons result. SendMessage does not return while a modal box or
// menu is open, so WatchForWindow has to be set up first; its callback reads the window and then
// closes it, which lets the send return. A watch that may not have fired is ended with
// StopWatching before the locals its callback refers to go away.
constexpr wchar_t kDialogClass[] = L"#32770";
// The system's class for popup menu windows. They have no title, so the watch for one passes
// nullptr.
constexpr wchar_t kMenuClass[] = L"#32768";

class ClockMenus : public testing::Test {
protected:
    void SetUp() override { g_config = CClockConfig(); }
    ScopedTestProfile profile;
};

class SystemMenuCommand : public ClockMenus, public testing::WithParamInterface<UINT> {};

TEST_P(SystemMenuCommand, OpensTheAboutBoxOwnedByTheClock) {
    CClockDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    std::vector<std::wstring> texts;
    HWND aboutOwner = nullptr;
    HWND clock = nullptr;
    RunModal(dlg, [&] {
        clock = dlg.GetSafeHwnd();
        WatchForWindow(kDialogClass, L"horaletのﾊﾞｰｼﾞｮﾝ情報", [&](HWND about) {
            aboutOwner = GetWindow(about, GW_OWNER);
            // Walks the children in z-order, which for a dialog follows its template, so each text
            // can be checked by its index.
            for (HWND child = GetWindow(about, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                wchar_t text[64] = {};
                GetWindowTextW(child, text, 64);
                texts.push_back(text);
            }
            // Posted, so the callback is finished before the box begins to close.
            PostMessageW(about, WM_COMMAND, IDOK, 0);
        });
        dlg.SendMessage(WM_SYSCOMMAND, GetParam());
    });
    EXPECT_EQ(aboutOwner, clock);
    // The pointer referred to a dialog on this stack, so the end of the run has to clear it.
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], L"horalet Version " HORALET_VERSION_TEXT);
    EXPECT_EQ(texts[2], L"Copyright (C) KESTRELWARE");
    EXPECT_EQ(texts[3], L"OK");
}

// Windows uses the low four bits of a system command itself, so they must be masked off before
// comparing: 0x13 & 0xFFF0 and 0x1F & 0xFFF0 are both 0x10.
INSTANTIATE_TEST_SUITE_P(AboutIds, SystemMenuCommand, testing::Values(0x10u, 0x13u, 0x1Fu),
                         [](const testing::TestParamInfo<UINT>& testInfo) {
                             char name[16] = {};
                             std::snprintf(name, sizeof(name), "Command0x%02X", testInfo.param);
                             return std::string(name);
                         });

TEST_F(ClockMenus, OtherSystemCommandsKeepTheirMeaning) {
    CClockDlg dlg;
    RunModal(dlg, [&] {
        bool aboutShown = false;
        const UINT_PTR watch =
            WatchForWindow(kDialogClass, L"horaletのﾊﾞｰｼﾞｮﾝ情報", [&](HWND about) {
                aboutShown = true;
                PostMessageW(about, WM_COMMAND, IDOK, 0);
            });
        // The first value beyond the 0x10 to 0x1F group, which shows that the mask doesn't reach
        // too far.
        dlg.SendMessage(WM_SYSCOMMAND, 0x20);
        dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
        // Gives a box opened by mistake time to appear; when all is well this waits the full time.
        PumpUntil([&] { return aboutShown; }, 300);
        StopWatching(watch);
        EXPECT_FALSE(aboutShown);
        EXPECT_TRUE(dlg.IsIconic());
        ShowWindow(dlg, SW_RESTORE);
    });
}

TEST_F(ClockMenus, TrayMenuOpensOnlyForTheIconsRightButtonDown) {
    CClockDlg dlg;
    RunModal(dlg, [&] {
        // In a tray notification wParam carries the icon's id and lParam the mouse message.
        struct Event {
            WPARAM id;
            LPARAM mouse;
            bool opens;
        };
        // The row with id 2 has the right button but the wrong icon, so it fails if the handler
        // looks only at the mouse message.
        for (const Event e : {Event{1, WM_LBUTTONDOWN, false}, Event{1, WM_LBUTTONDBLCLK, false},
                              Event{1, WM_RBUTTONUP, false}, Event{1, WM_MOUSEMOVE, false},
                              Event{2, WM_RBUTTONDOWN, false}, Event{1, WM_RBUTTONDOWN, true}}) {
            std::vector<MenuItem> items;
            bool opened = false;
            const UINT_PTR watch = WatchForWindow(kMenuClass, nullptr, [&](HWND menuWindow) {
                opened = true;
                items = ReadMenu(menuWindow);
                // Ends the menu's own loop so that SendMessage can return. The items are read
                // before this because the menu may be gone afterwards.
                EndMenu();
            });
            EXPECT_EQ(dlg.SendMessage(WM_TRAYNOTIFY, e.id, e.mouse), 0);
            // The callback refers to opened and items, which exist only for this pass of the loop.
            StopWatching(watch);
            EXPECT_EQ(opened, e.opens) << e.id << " " << e.mouse;
            if (!e.opens)
                continue;
            ASSERT_EQ(items.size(), 4u);
            EXPECT_EQ(items[0].id, static_cast<UINT>(ID_TRAY_SETTINGS));
            EXPECT_EQ(items[0].text, L"環境設定");
            EXPECT_EQ(items[1].id, static_cast<UINT>(ID_TRAY_CANCEL));
            EXPECT_EQ(items[1].text, L"キャンセル");
            EXPECT_EQ(items[2].text, L"");
            EXPECT_EQ(items[3].id, static_cast<UINT>(ID_TRAY_EXIT));
            EXPECT_EQ(items[3].text, L"終了");
        }
    });
}

TEST_F(ClockMenus, CancelChangesNothingAndExitEndsWithOk) {
    CClockDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        dlg.SendMessage(WM_COMMAND, ID_TRAY_CANCEL);
        EXPECT_TRUE(IsWindowVisible(dlg));
        // Posted so that the lambda returns first. The tray's exit ends the dialog with the same
        // result as the OK command.
        dlg.PostMessage(WM_COMMAND, ID_TRAY_EXIT);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(ClockMenus, TaskbarRestartAddsTheIconAgain) {
    CClockDlg dlg;
    RunModal(dlg, [&] {
        NOTIFYICONDATAW probe = dlg.m_nid;
        // Takes the icon away behind the dialog's back, as a restarted taskbar would.
        ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &probe));
        // Proves that the icon is gone, so the success below can only come from the dialog adding
        // it again.
        EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &probe));
        EXPECT_EQ(dlg.SendMessage(g_uTaskbarCreatedMsg), 0);
        EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &probe));
    });
}

} // namespace
