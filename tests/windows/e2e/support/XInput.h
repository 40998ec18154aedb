// The X display's own pointer and keyboard, driven with xdotool: the window manager's move loop
// follows only real pointer events, and keys reach only the window that Wine holds active, which
// it takes from the window manager, not from the bare X focus.
#pragma once

#include <windows.h>

#include <string>

// The X window that Wine shows the Windows window in, or 0.
unsigned long XWindowOf(HWND hWnd);

// Activates the window through the window manager and waits until Wine has given it the
// activation and the keyboard focus and they have held; after that the window manager also
// manages the window, which its move loop needs.
bool XActivate(HWND hWnd);

// Activates the window and taps one key (an X key name such as
// "Escape").
bool XTapKey(HWND hWnd, const char* keyName);

// Moves the pointer to `at` on the screen and clicks `button` (1 left, 3 right).
bool XClick(POINT at, int button);

// Presses the left button at `from`, drags in small steps to `to` and releases, in screen
// coordinates, pausing where a loop started by the press needs time to take over.
bool XDrag(POINT from, POINT to);

// Shift held down on the X keyboard, with the window active, for as long as the object lives.
class CXHeldShift {
public:
    explicit CXHeldShift(HWND hWnd);
    ~CXHeldShift();
    CXHeldShift(const CXHeldShift&) = delete;
    CXHeldShift& operator=(const CXHeldShift&) = delete;

    bool Held() const { return m_bHeld; }

private:
    bool m_bHeld;
};
