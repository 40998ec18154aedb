// xdotool commands for activation, keys and drags on the clock's display.
#include "tests/e2e/support/XInput.h"

#include <cstdlib>
#include <vector>

#include "tests/e2e/support/UnixCommand.h"

namespace {

UnixCommandResult Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return RunUnixCommand(args);
}

bool Succeeds(const UnixCommandResult& result) {
    return result.finished && result.status == 0;
}

std::string WindowArg(HWND hWnd) {
    return std::to_string(XWindowOf(hWnd));
}

bool HasActivationAndFocus(HWND hWnd, unsigned long xWindow) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(hWnd, nullptr), &thread) ||
        thread.hwndActive != hWnd || thread.hwndFocus != hWnd)
        return false;
    const UnixCommandResult focus = Xdotool({"getwindowfocus"});
    return Succeeds(focus) && std::strtoul(focus.output.c_str(), nullptr, 10) == xWindow;
}

// A window that has only just been mapped may not be managed yet, and the window manager drops
// an activation request for it: ask again until it takes. And the window manager reports the
// window active before Wine has taken the activation and moved the X focus onto it; a key sent in
// between goes to whichever window had the focus, so both are waited for.
bool Activate(HWND hWnd) {
    const unsigned long xWindow = XWindowOf(hWnd);
    if (xWindow == 0)
        return false;
    const ULONGLONG deadline = GetTickCount64() + 10000;
    do {
        if (!Succeeds(Xdotool({"windowactivate", WindowArg(hWnd)})))
            return false;
        const ULONGLONG askAgainAt = GetTickCount64() + 1000;
        do {
            if (HasActivationAndFocus(hWnd, xWindow))
                return true;
            Sleep(20);
        } while (GetTickCount64() < askAgainAt);
    } while (GetTickCount64() < deadline);
    return false;
}

} // namespace

unsigned long XWindowOf(HWND hWnd) {
    return static_cast<unsigned long>(
        reinterpret_cast<ULONG_PTR>(GetPropW(hWnd, L"__wine_x11_whole_window")));
}

bool XTapKey(HWND hWnd, const char* keyName) {
    return Activate(hWnd) && Succeeds(Xdotool({"key", keyName}));
}

bool XDrag(POINT from, POINT to) {
    std::vector<std::string> args{"mousemove",
                                  std::to_string(from.x),
                                  std::to_string(from.y),
                                  "sleep",
                                  "0.1",
                                  "mousedown",
                                  "1",
                                  "sleep",
                                  "0.3"};
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step) {
        args.insert(args.end(),
                    {"mousemove", std::to_string(from.x + (to.x - from.x) * step / kSteps),
                     std::to_string(from.y + (to.y - from.y) * step / kSteps), "sleep", "0.05"});
    }
    args.insert(args.end(), {"sleep", "0.3", "mouseup", "1", "sleep", "0.2"});
    return Succeeds(Xdotool(args));
}

CXHeldShift::CXHeldShift(HWND hWnd)
    : m_bHeld(Activate(hWnd) && Succeeds(Xdotool({"keydown", "shift"}))) {}

// Released also when the press failed half-way: a Shift left down would reach every later test.
CXHeldShift::~CXHeldShift() {
    Xdotool({"keyup", "shift"});
}
