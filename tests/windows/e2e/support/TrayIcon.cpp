// The notification area found with xdotool and clicked on the X display.
#include "tests/windows/e2e/support/TrayIcon.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/windows/e2e/support/UnixCommand.h"
#include "tests/windows/e2e/support/WaitFor.h"
#include "tests/windows/e2e/support/XInput.h"

namespace {

bool XDoTool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const UnixCommandResult result = RunUnixCommand(args);
    return result.finished && result.status == 0;
}

} // namespace

// The icon arrives a moment after the window shows; a click before the tray is on screen would
// land on the desktop and open the window manager's own menu.
HWND RightClickTrayIcon() {
    std::string tray;
    WaitFor([&] {
        const UnixCommandResult found =
            RunUnixCommand({"xdotool", "search", "--onlyvisible", "--name", "^Wine System Tray$"});
        tray = found.finished && found.status == 0 ? found.output.substr(0, found.output.find('\n'))
                                                   : "";
        return !tray.empty();
    });
    if (tray.empty())
        return nullptr;
    const UnixCommandResult size = RunUnixCommand({"xwininfo", "-id", tray});
    const auto at = size.output.find("Height:");
    EXPECT_NE(at, std::string::npos) << size.output;
    if (at == std::string::npos)
        return nullptr;
    const std::string half = std::to_string(std::stoi(size.output.substr(at + 7)) / 2);
    EXPECT_TRUE(XDoTool({"mousemove", "--window", tray, half, half, "click", "3"}));
    HWND menu = nullptr;
    const bool shown = WaitFor([&] { return (menu = FindWindowW(L"#32768", nullptr)) != nullptr; });
    if (!shown)
        XDoTool({"key", "Escape"}); // whatever menu did open must not take the next test's clicks
    EXPECT_TRUE(shown) << "a right click on the tray icon showed no menu";
    return menu;
}

// Another process's menu handle means nothing here, but its window does: "終了" is the last item,
// at the bottom edge (the items themselves are checked in the window tests).
bool ClickTrayMenuExit(HWND menu) {
    RECT shownAt{};
    return GetWindowRect(menu, &shownAt) &&
           XClick({(shownAt.left + shownAt.right) / 2, shownAt.bottom - 8}, 1);
}
