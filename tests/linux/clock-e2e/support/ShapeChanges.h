// CShapeChanges: counts the changes of a window's shapes (bounding and input) as the X server
// announces them to every client that asks.
#pragma once

#include <X11/Xlib.h>

class CShapeChanges {
public:
    explicit CShapeChanges(Window window);
    ~CShapeChanges();
    CShapeChanges(const CShapeChanges&) = delete;
    CShapeChanges& operator=(const CShapeChanges&) = delete;

    // The changes announced since the last call.
    int Take();

private:
    Display* m_display;
    Window m_window;
    int m_eventBase = 0;
};
