// Where a saved clock place starts: a usable size, and a place some screen shows, found without
// any window system so that every edition of the clock brings a lost clock back the same way.
#pragma once

#include <cstddef>
#include <span>

#include "core/clock/WindowRules.h"

// A window's top-left corner and size as the configuration stores them.
struct WindowPlace {
    int x;
    int y;
    int width;
    int height;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// One monitor: its whole rectangle and the part of it that windows may use (without task bars
// and docks).
struct ScreenArea {
    WindowRect monitor;
    WindowRect work;
};

// A width or height of 0 or below, which shows nothing, becomes the default side.
WindowPlace WithUsableSize(WindowPlace saved);

// Whether at least one pixel of the place lies in the work area of one of the screens.
bool ShowsOnAnyWorkArea(WindowPlace place, std::span<const ScreenArea> screens);

// The screen the system calls nearest to the place: the one whose monitor rectangle it overlaps
// most, else the one with the shortest gap. Screens must not be empty.
std::size_t NearestScreen(WindowPlace place, std::span<const ScreenArea> screens);

// The place moved the shortest way into the work area, keeping its size where that fits and
// shrunk to the work area's size where it does not.
WindowPlace MoveIntoWorkArea(WindowPlace place, WindowRect work);

// The place a saved place starts at: a usable size, left exactly as saved while any part of it
// shows on a work area, otherwise moved into the work area of the nearest screen. With no
// screens at all there is nothing to move into, and the place stays.
WindowPlace PlaceOnScreen(WindowPlace saved, std::span<const ScreenArea> screens);
