// ShapeNotify comes to a client that selected it on the window, on its own connection.
#include "tests/linux/clock-e2e/support/ShapeChanges.h"

#include <X11/extensions/shape.h>

CShapeChanges::CShapeChanges(Window window) : m_display(XOpenDisplay(nullptr)), m_window(window) {
    int errorBase = 0;
    if (!m_display || !XShapeQueryExtension(m_display, &m_eventBase, &errorBase))
        return;
    XShapeSelectInput(m_display, m_window, ShapeNotifyMask);
    XSync(m_display, False);
}

CShapeChanges::~CShapeChanges() {
    if (m_display)
        XCloseDisplay(m_display);
}

int CShapeChanges::Take() {
    if (!m_display)
        return 0;
    XSync(m_display, False);
    int count = 0;
    XEvent event;
    while (XCheckTypedWindowEvent(m_display, m_window, m_eventBase + ShapeNotify, &event))
        ++count;
    return count;
}
