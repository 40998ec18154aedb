// CBackdrop: a window of one colour that the test puts on the screen, to see what shows through
// the clock's keyed pixels and whether clicks on them reach it.
#pragma once

#include <X11/Xlib.h>

#include "core/config/ClockConfig.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"

class CBackdrop {
public:
    // Not managed by the window manager, so it is exactly where asked; `color` is 0x00BBGGRR.
    CBackdrop(const XRect& place, ColorRef color);
    ~CBackdrop();
    CBackdrop(const CBackdrop&) = delete;
    CBackdrop& operator=(const CBackdrop&) = delete;

    bool IsOpen() const { return m_window != 0; }
    // Whether a button press has reached it since the last call.
    bool TakeClick();

private:
    Display* m_display;
    Window m_window = 0;
};
