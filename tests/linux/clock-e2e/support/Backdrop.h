// CBackdrop: a window of one colour that the test puts on the screen, to see what shows through
// the clock's keyed pixels and whether clicks on them reach it.
#pragma once

#include <X11/Xlib.h>

#include "core/config/ClockConfig.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"

class CBackdrop {
public:
    // Unmanaged it is exactly where asked, beneath every managed window; managed it is an
    // undecorated window that the window manager places and stacks like any other (where asked,
    // if the manager honours a user's placement). `color` is 0x00BBGGRR.
    enum class Kind { Unmanaged, Managed };
    CBackdrop(const XRect& place, ColorRef color, Kind kind = Kind::Unmanaged);
    ~CBackdrop();
    CBackdrop(const CBackdrop&) = delete;
    CBackdrop& operator=(const CBackdrop&) = delete;

    bool IsOpen() const { return m_window != 0; }
    Window Id() const { return m_window; }
    // Whether a button press has reached it since the last call.
    bool TakeClick();

private:
    Display* m_display;
    Window m_window = 0;
};
