// Following and setting a window's place from another process.
#include "tests/windows/e2e/support/WindowPlace.h"

#include "tests/windows/e2e/support/Rect.h"

RECT WaitForRect(HWND hWnd, const RECT& expected, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    RECT now{};
    for (;;) {
        GetWindowRect(hWnd, &now);
        if (now == expected || GetTickCount64() >= deadline)
            return now;
        Sleep(25);
    }
}

RECT WaitForSettledRect(HWND hWnd) {
    constexpr DWORD kStillFor = 400;
    RECT last{};
    GetWindowRect(hWnd, &last);
    ULONGLONG stableSince = GetTickCount64();
    const ULONGLONG deadline = stableSince + 5000;
    while (GetTickCount64() < deadline && GetTickCount64() - stableSince < kStillFor) {
        Sleep(25);
        RECT now{};
        GetWindowRect(hWnd, &now);
        if (!(now == last)) {
            last = now;
            stableSince = GetTickCount64();
        }
    }
    return last;
}

// The window manager's answer to the first request after the window was mapped can carry the old
// position, and Wine then shows the window there for a moment: only a place that has stayed
// counts.
testing::AssertionResult PlaceWindow(HWND hWnd, const RECT& place) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        SetWindowPos(hWnd, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        WaitForRect(hWnd, place);
        if (WaitForSettledRect(hWnd) == place)
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the window did not stay where it was put";
}
