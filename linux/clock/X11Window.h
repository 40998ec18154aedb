// The few X11 window properties Qt does not set for us. Every call does nothing on another
// platform (offscreen, Wayland without XWayland).
#pragma once

#include <QByteArray>
#include <QRect>
#include <QRegion>

#include <optional>

class QWindow;

// _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER; call before the window is mapped.
void SetSkipTaskbarAndPager(QWindow& window);

// A 1:1 aspect in WM_NORMAL_HINTS makes the window manager's own resize keep the window square.
// Qt rewrites those hints whenever the program resizes the window, so set it again after that.
void SetSquareAspect(QWindow& window, bool square);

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
