// A connection of its own, so the backdrop's events reach nobody else.
#include "tests/linux/clock-e2e/support/Backdrop.h"

#include <X11/Xutil.h>

#include "tests/linux/clock-e2e/support/WaitFor.h"

namespace {

// _MOTIF_WM_HINTS with the decorations flag set and no decorations.
void Undecorated(Display* display, Window window) {
    const long hints[5] = {2, 0, 0, 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

} // namespace

CBackdrop::CBackdrop(const XRect& place, ColorRef color, Kind kind)
    : m_display(XOpenDisplay(nullptr)) {
    if (!m_display)
        return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = kind == Kind::Unmanaged;
    // A 24-bit TrueColor pixel is 0x00RRGGBB.
    attributes.background_pixel = (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
    attributes.event_mask = ButtonPressMask | ExposureMask;
    m_window = XCreateWindow(
        m_display, DefaultRootWindow(m_display), place.x, place.y,
        static_cast<unsigned>(place.width), static_cast<unsigned>(place.height), 0, CopyFromParent,
        InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    if (kind == Kind::Managed) {
        XSizeHints hints{};
        hints.flags = USPosition | USSize;
        hints.x = place.x;
        hints.y = place.y;
        hints.width = place.width;
        hints.height = place.height;
        XSetWMNormalHints(m_display, m_window, &hints);
        Undecorated(m_display, m_window);
    }
    XMapWindow(m_display, m_window);
    // The window manager stacks the windows it manages above the ones it does not: the backdrop
    // goes to the bottom, where a window shown later cannot end up beneath it.
    if (kind == Kind::Unmanaged)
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
