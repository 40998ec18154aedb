// On X11 the shape goes straight to the Shape extension. A whole shape of a face is a thousand
// rectangles that the X server rebuilds its region from on every change; the few rectangles a
// moving hand adds and removes cost it next to nothing. Qt's own mask always sends the whole.
#include "linux/clock/WindowShape.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <vector>

namespace {

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void SendRectangles(xcb_connection_t* c, xcb_window_t window, xcb_shape_op_t op,
                    const QRegion& region) {
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(static_cast<std::size_t>(region.rectCount()));
    for (const QRect& r : region)
        rects.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                         static_cast<std::uint16_t>(r.width()),
                         static_cast<std::uint16_t>(r.height())});
    // QRegion keeps its rectangles in y-x bands, the order the server can take without sorting.
    xcb_shape_rectangles(c, op, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0,
                         static_cast<std::uint32_t>(rects.size()), rects.data());
}

} // namespace

void CWindowShape::Set(const QRegion& shape) {
    if (xcb_connection_t* const c = X11Connection()) {
        // No rectangles at all is a shape that shows nothing, as a face all of the key should.
        SendRectangles(c, static_cast<xcb_window_t>(m_window.winId()), XCB_SHAPE_SO_SET, shape);
        xcb_flush(c);
        return;
    }
    // An empty mask would mean no mask at all: a pixel outside the window stands for none.
    m_window.setMask(shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape);
}

void CWindowShape::Change(const QRegion& shape, const ShapeChange& change) {
    xcb_connection_t* const c = X11Connection();
    if (!c) {
        Set(shape);
        return;
    }
    const auto window = static_cast<xcb_window_t>(m_window.winId());
    if (!change.removed.isEmpty())
        SendRectangles(c, window, XCB_SHAPE_SO_SUBTRACT, change.removed);
    if (!change.added.isEmpty())
        SendRectangles(c, window, XCB_SHAPE_SO_UNION, change.added);
    xcb_flush(c);
}
