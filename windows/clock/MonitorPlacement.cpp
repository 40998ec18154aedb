// The start-up place rule over the system's monitors.
#include "windows/clock/MonitorPlacement.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

WindowRect ToWindowRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

BOOL CALLBACK CollectMonitor(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(hMonitor, &info))
        reinterpret_cast<std::vector<ScreenArea>*>(lParam)->push_back(
            {ToWindowRect(info.rcMonitor), ToWindowRect(info.rcWork)});
    return TRUE;
}

std::vector<ScreenArea> Monitors() {
    std::vector<ScreenArea> screens;
    EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&screens));
    return screens;
}

// A saved place may run past the end of the int range; the system measures the gap to a
// rectangle that ends there instead, still at least one pixel wide.
RECT ProbeRect(WindowPlace place) {
    const auto end = [](int start, int length) {
        return static_cast<LONG>(std::clamp<std::int64_t>(std::int64_t{start} + length,
                                                          std::int64_t{INT_MIN} + 1, INT_MAX));
    };
    const LONG right = end(place.x, place.width);
    const LONG bottom = end(place.y, place.height);
    return {std::min<LONG>(place.x, right - 1), std::min<LONG>(place.y, bottom - 1), right, bottom};
}

} // namespace

WindowPlace PlaceOnMonitors(WindowPlace saved) {
    const WindowPlace place = WithUsableSize(saved);
    if (ShowsOnAnyWorkArea(place, Monitors()))
        return place;
    const RECT probe = ProbeRect(place);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromRect(&probe, MONITOR_DEFAULTTONEAREST), &info))
        return place;
    return MoveIntoWorkArea(place, ToWindowRect(info.rcWork));
}

WindowPlace RestoredPlace(HWND hWnd) {
    RECT rect{};
    if (IsIconic(hWnd)) {
        // A tool window's normal rectangle is in screen coordinates, not the work area's, and a
        // frameless one has no border around its client area.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(hWnd, &placement);
        rect = placement.rcNormalPosition;
    } else {
        GetClientRect(hWnd, &rect);
        MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    }
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}
