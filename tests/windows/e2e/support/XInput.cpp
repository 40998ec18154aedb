// xdotool commands for activation, keys and drags on the clock's display.
#include "tests/windows/e2e/support/XInput.h"

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "tests/windows/e2e/support/UnixCommand.h"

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

bool HoldShift(HWND hWnd) {
    // The key-down reaches the clock only if the activation still held when it was typed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!XActivate(hWnd) || !Succeeds(Xdotool({"keydown", "shift"})))
            return false;
        if (HasActivationAndFocus(hWnd, XWindowOf(hWnd)))
            return true;
        Xdotool({"keyup", "shift"});
    }
    return false;
}

} // namespace

// A window that has only just been mapped may not be managed yet, and the window manager drops
// an activation request for it: ask again until it takes. The window manager also reports the
// window active before Wine has taken the activation and moved the X focus onto it, and the
// notification area's window, shown when the clock adds its icon, can take the focus away again a
// moment later: only an activation that has held for a while counts.
bool XActivate(HWND hWnd) {
    constexpr DWORD kHeldFor = 300;
    const unsigned long xWindow = XWindowOf(hWnd);
    if (xWindow == 0)
        return false;
    const ULONGLONG deadline = GetTickCount64() + 15000;
    do {
        if (!Succeeds(Xdotool({"windowactivate", WindowArg(hWnd)})))
            return false;
        const ULONGLONG askAgainAt = GetTickCount64() + 500;
        do {
            if (HasActivationAndFocus(hWnd, xWindow)) {
                Sleep(kHeldFor);
                if (HasActivationAndFocus(hWnd, xWindow))
                    return true;
            }
            Sleep(20);
        } while (GetTickCount64() < askAgainAt);
    } while (GetTickCount64() < deadline);
    return false;
}

unsigned long XWindowOf(HWND hWnd) {
    return static_cast<unsigned long>(
        reinterpret_cast<ULONG_PTR>(GetPropW(hWnd, L"__wine_x11_whole_window")));
}

bool XTapKey(HWND hWnd, const char* keyName) {
    return XActivate(hWnd) && Succeeds(Xdotool({"key", keyName}));
}

bool XDrag(POINT from, POINT to) {
    std::vector<std::string> args;
    const auto then = [&args](std::initializer_list<std::string> words) {
        args.insert(args.end(), words);
    };
    const auto moveTo = [&then](LONG x, LONG y) {
        then({"mousemove", std::to_string(x), std::to_string(y)});
    };
    // The press starts a loop inside the clock that needs a moment before it follows the pointer,
    // and the release must come after the loop has seen the last step.
    moveTo(from.x, from.y);
    then({"sleep", "0.1", "mousedown", "1", "sleep", "0.3"});
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step) {
        moveTo(from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps);
        then({"sleep", "0.05"});
    }
    then({"sleep", "0.3", "mouseup", "1", "sleep", "0.2"});
    return Succeeds(Xdotool(args));
}

CXHeldShift::CXHeldShift(HWND hWnd) : m_bHeld(HoldShift(hWnd)) {}

// Released also when the press failed half-way: a Shift left down would reach every later test.
CXHeldShift::~CXHeldShift() {
    Xdotool({"keyup", "shift"});
}

bool XClick(POINT at, int button) {
    // No --sync: xdotool then waits seconds for a motion that a pointer already in place never
    // makes; the click is queued behind the move anyway.
    return Succeeds(Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click",
                             std::to_string(button)}));
}
