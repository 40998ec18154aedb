// The real program started under the interface language of this run, as Wine takes it from the
// locale of the process: Japanese texts under a Japanese one, English under any other. The
// screens are kept for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "core/text/UiText.h"
#include "tests/windows/e2e/support/ClockProcess.h"
#include "tests/windows/e2e/support/UnixCommand.h"
#include "tests/windows/e2e/support/WaitFor.h"
#include "windows/res/resource.h"

namespace {

// The locale this run was started under, which the clock is started under too.
std::string LocaleName() {
    char value[32] = {};
    GetEnvironmentVariableA("LC_ALL", value, sizeof value);
    return value;
}

// German is a language horalet does not speak.
UiLanguage Expected() {
    return LocaleName() == "ja_JP.UTF-8" ? UiLanguage::Japanese : UiLanguage::English;
}

std::wstring TextOf(HWND hWnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hWnd, text, 256);
    return text;
}

// A visible top-level window of the process with that class (and that owner, when given), or
// null.
HWND FindWindowOf(DWORD processId, const wchar_t* windowClass, HWND owner = nullptr) {
    struct Search {
        DWORD processId;
        const wchar_t* windowClass;
        HWND owner;
        HWND found;
    } search{processId, windowClass, owner, nullptr};
    EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            DWORD windowProcess = 0;
            GetWindowThreadProcessId(hWnd, &windowProcess);
            wchar_t name[16] = {};
            GetClassNameW(hWnd, name, 16);
            if (windowProcess != s->processId || wcscmp(name, s->windowClass) != 0 ||
                !IsWindowVisible(hWnd) || (s->owner && GetWindow(hWnd, GW_OWNER) != s->owner))
                return TRUE;
            s->found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool HasChildWithText(HWND hWnd, const std::wstring& text) {
    for (HWND child = GetWindow(hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (TextOf(child) == text)
            return true;
    return false;
}

// After the window has had time to paint itself whole.
void SaveScreen(const std::string& name) {
    Sleep(700);
    const std::string dir = E2E_SCREENSHOT_UNIX_DIR;
    RunUnixCommand({"mkdir", "-p", dir});
    RunUnixCommand({"import", "-window", "root", dir + "/" + name + ".png"});
}

TEST(ProgramLanguage, DialogsMenuAndMessagesSpeakIt) {
    if (!CanRunUnixCommands())
        GTEST_SKIP() << "the screens are taken from the X display, which only Wine reaches";
    const UiLanguage expected = Expected();
    const CProgramCopy program(UniqueAppName(L"lang"));
    // Wine gives a Windows program the locale of the program that started it.
    CClockProcess clock(program);
    const HWND hClock = clock.WaitForClockWindow();
    ASSERT_NE(hClock, nullptr);
    DWORD processId = 0;
    GetWindowThreadProcessId(hClock, &processId);

    // A right click on the face opens the settings, as the tray menu's first item does.
    PostMessageW(hClock, WM_RBUTTONDOWN, 0, 0);
    HWND hSettings = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hSettings = FindWindowOf(processId, L"#32770");
        return hSettings != nullptr && hSettings != hClock;
    })) << "no settings dialog";
    EXPECT_EQ(TextOf(hSettings), std::wstring(UiText(TextId::SettingsCaption, expected)) + L"2.0");
    EXPECT_EQ(TextOf(GetDlgItem(hSettings, IDC_SET)), UiText(TextId::SetButton, expected));
    EXPECT_EQ(TextOf(GetDlgItem(hSettings, IDC_SYNC_HOURS_LABEL)),
              UiText(TextId::SyncEveryHours, expected));
    const std::string locale = LocaleName().substr(0, 5);
    SaveScreen("settings-" + locale);

    // A refusal, in a message box over the dialog.
    SendMessageW(GetDlgItem(hSettings, IDC_WIDTH_SCALE), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"0"));
    PostMessageW(hSettings, WM_COMMAND, IDC_APPLY, 0);
    HWND hBox = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (hBox = FindWindowOf(processId, L"#32770", hSettings)); }))
        << "no message box";
    SaveScreen("message-box-" + locale);
    if (hBox) {
        std::wstring range = UiText(TextId::IntegerOutOfRange, expected);
        range.replace(range.find(L"%1"), 2, L"1");
        range.replace(range.find(L"%2"), 2, L"100");
        EXPECT_TRUE(HasChildWithText(hBox, range));
        PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    }
    PostMessageW(hSettings, WM_COMMAND, IDC_ABORT, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(hSettings); }));

    // The About box, as the system menu's item opens it.
    PostMessageW(hClock, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    HWND hAbout = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hAbout = FindWindowOf(processId, L"#32770", hClock)); }))
        << "no About box";
    EXPECT_EQ(TextOf(hAbout), UiText(TextId::AboutCaption, expected));
    SaveScreen("about-" + locale);
    PostMessageW(hAbout, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(hAbout); }));

    // The tray icon's menu, opened where the pointer is.
    RunUnixCommand({"xdotool", "mousemove", "640", "600"});
    PostMessageW(hClock, WM_USER + 100, 1, WM_RBUTTONDOWN);
    EXPECT_TRUE(WaitFor([&] { return FindWindowOf(processId, L"#32768") != nullptr; }))
        << "no tray menu";
    SaveScreen("tray-menu-" + locale);
    RunUnixCommand({"xdotool", "key", "Escape"});
}

} // namespace
