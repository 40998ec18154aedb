// When Windows Sockets cannot be started the program shows one message and ends: no clock window,
// nothing written to the registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/framework/WinApp.h"
#include "tests/windows/support/ModalRun.h"

// Stands in for the framework's start-up of Windows Sockets.
BOOL AfxSocketInit() {
    return FALSE;
}

namespace {

struct Box {
    std::wstring title;
    std::wstring text;
    std::vector<std::wstring> buttons;
};

Box ReadMessageBox(HWND box) {
    Box read;
    wchar_t text[256] = {};
    GetWindowTextW(box, text, 256);
    read.title = text;
    // The message text is the static with the system's fixed id.
    GetDlgItemTextW(box, 0xFFFF, text, 256);
    read.text = text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (_wcsicmp(name, L"Button") == 0 && IsWindowVisible(child)) {
            GetWindowTextW(child, text, 256);
            read.buttons.push_back(text);
        }
    }
    return read;
}

bool KeyExists(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

TEST(StartupFailure, ShowsOneMessageAndEndsWithoutWindowOrSettings) {
    CWinApp& app = *AfxGetApp();
    const std::wstring appKey = L"Software\\KESTRELWARE\\" + app.m_strAppName.Str();
    RegDeleteTreeW(HKEY_CURRENT_USER, appKey.c_str());

    std::vector<Box> boxes;
    bool clockWindowSeen = false;
    const UINT_PTR clockWatch =
        WatchForWindow(L"#32770", L"horalet", [&](HWND) { clockWindowSeen = true; });
    // Every box that shows up is read and closed; a second one would be counted too.
    std::function<void(HWND)> closeBox = [&](HWND box) {
        boxes.push_back(ReadMessageBox(box));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        WatchForWindow(L"#32770", app.m_strAppName, closeBox);
    };
    const UINT_PTR boxWatch = WatchForWindow(L"#32770", app.m_strAppName, closeBox);

    EXPECT_FALSE(app.InitInstance());
    app.ExitInstance();
    StopWatching(clockWatch);
    StopWatching(boxWatch);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Windows ｿｹｯﾄの初期化に失敗しました。");
    EXPECT_EQ(boxes[0].buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_FALSE(clockWindowSeen);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(KeyExists(appKey));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The program's own application object, named after this test program.
    AfxGetApp()->InitApplicationObject(GetModuleHandleW(nullptr));
    return RUN_ALL_TESTS();
}
