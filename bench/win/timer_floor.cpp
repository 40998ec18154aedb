// What any Wine program with a window and a one-second timer costs while it runs: a window of the
// clock's default size whose timer does nothing. The running-cost benchmark sets the clock beside
// it, so what Wine spends on merely being there is not counted as the clock's.
#include <windows.h>

namespace {

constexpr int kClockSize = 413;
constexpr UINT_PTR kTimer = 1;

LRESULT CALLBACK FloorProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"HoraletTimerFloor";
    RegisterClassW(&wc);
    const HWND hWnd =
        CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"timer floor", WS_POPUP | WS_VISIBLE,
                        0, 0, kClockSize, kClockSize, nullptr, nullptr, instance, nullptr);
    SetTimer(hWnd, kTimer, 1000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
