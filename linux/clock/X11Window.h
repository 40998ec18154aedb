// The few X11 window properties Qt does not set for us. Every call does nothing on another
// platform (offscreen, Wayland without XWayland).
#pragma once

#include <QRegion>

class QWindow;

// _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER; call before the window is mapped.
void SetSkipTaskbarAndPager(QWindow& window);

// A 1:1 aspect in WM_NORMAL_HINTS makes the window manager's own resize keep the window square.
// Qt rewrites those hints whenever the program resizes the window, so set it again after that.
void SetSquareAspect(QWindow& window, bool square);

// The window's bounding shape; false where there is no X11 to take it.
bool SetX11Shape(QWindow& window, const QRegion& shape);
