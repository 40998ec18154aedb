// A connection of its own, so the backdrop's events reach nobody else.
#include "tests/linux/clock-e2e/support/Backdrop.h"

#include "tests/linux/clock-e2e/support/WaitFor.h"

CBackdrop::CBackdrop(const XRect& place, ColorRef color) : m_display(XOpenDisplay(nullptr)) {
    if (!m_display)
        return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // A 24-bit TrueColor pixel is 0x00RRGGBB.
    attributes.background_pixel = (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
    attributes.event_mask = ButtonPressMask | ExposureMask;
    m_window = XCreateWindow(
        m_display, DefaultRootWindow(m_display), place.x, place.y,
        static_cast<unsigned>(place.width), static_cast<unsigned>(place.height), 0, CopyFromParent,
        InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XMapWindow(m_display, m_window);
    // The window manager stacks the windows it manages above the ones it does not: the backdrop
    // goes to the bottom, where a window shown later cannot end up beneath it.
    XLowerWindow(m_display, m_window);
    XSync(m_display, False);
    // Shown once the server has drawn its background.
    WaitFor([&] {
        XEvent event;
        return XCheckTypedWindowEvent(m_display, m_window, Expose, &event) == True;
    });
}

CBackdrop::~CBackdrop() {
    if (!m_display)
        return;
    if (m_window)
        XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

bool CBackdrop::TakeClick() {
    bool clicked = false;
    XEvent event;
    while (XCheckTypedWindowEvent(m_display, m_window, ButtonPress, &event))
        clicked = true;
    return clicked;
}
