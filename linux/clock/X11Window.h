// The few X11 window properties Qt does not set for us. Every call does nothing on another
// platform (offscreen, Wayland without XWayland).
#pragma once

#include <QByteArray>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <optional>

class QWindow;

// _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER; call before the window is mapped.
void SetSkipTaskbarAndPager(QWindow& window);

// The clock's WM_NORMAL_HINTS: a 1:1 aspect, when square, makes the window manager's own resize
// keep the window square; and no resize steps, which Qt asks for on a scaled screen (two device
// pixels at a scale of 1.5) and which would round every size the clock is given. Qt rewrites the
// hints whenever the program moves or resizes the window, so set them again after that.
void SetClockSizeHints(QWindow& window, bool square);

// A new size in device pixels, asked of the server past Qt, which would write its hints again.
void ResizeX11Window(QWindow& window, const QSize& device);

// The window's bounding shape; false where there is no X11 to take it.
bool SetX11Shape(QWindow& window, const QRegion& shape);

// The pixels that take the pointer; the rest let clicks through to what lies below. Changing it
// makes a compositor redo the whole window, so it is for seldom changes.
void SetX11InputShape(QWindow& window, const QRegion& shape);

// True for the X event that tells the window it has been mapped, given to QWidget::nativeEvent.
bool IsX11MapNotify(const QByteArray& eventType, const void* message);

// Where the X server has the window on the screen now, which Qt may not have heard of yet;
// nothing without X11.
std::optional<QRect> X11Geometry(QWindow& window);
