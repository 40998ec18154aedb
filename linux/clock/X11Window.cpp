// Straight xcb on Qt's own connection, so the properties land on the X window Qt maps.
#include "linux/clock/X11Window.h"

#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "linux/clock/XcbConnection.h"

namespace {

// WM_SIZE_HINTS as ICCCM lays it out: 18 CARD32.
constexpr std::size_t kHintWords = 18;
constexpr std::uint32_t kPResizeInc = 1u << 6, kPAspect = 1u << 7, kPBaseSize = 1u << 8;
constexpr std::size_t kFlags = 0, kMinAspectNum = 11, kMinAspectDen = 12, kMaxAspectNum = 13,
                      kMaxAspectDen = 14;

void SendRectangles(xcb_connection_t* c, xcb_window_t window, xcb_shape_kind_t kind,
                    const QRegion& region) {
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(static_cast<std::size_t>(region.rectCount()));
    for (const QRect& r : region)
        rects.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                         static_cast<std::uint16_t>(r.width()),
                         static_cast<std::uint16_t>(r.height())});
    // QRegion keeps its rectangles in y-x bands, the order the server takes without sorting.
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0,
                         static_cast<std::uint32_t>(rects.size()), rects.data());
}

} // namespace

void SetSkipTaskbarAndPager(QWindow& window) {
    xcb_connection_t* const c = QtXcbConnection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = InternAtom(c, "_NET_WM_STATE");
    // Appended, because Qt adds its own states (above) to the same property when it maps; and
    // only what is not there yet, as a window shown again may still hold them.
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr));
    const auto* held =
        reply ? static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())) : nullptr;
    const int heldCount = reply ? xcb_get_property_value_length(reply.get()) / 4 : 0;
    std::vector<xcb_atom_t> missing;
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t atom = InternAtom(c, name);
        if (std::find(held, held + heldCount, atom) == held + heldCount)
            missing.push_back(atom);
    }
    if (missing.empty())
        return;
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(missing.size()), missing.data());
    xcb_flush(c);
}

void SetClockSizeHints(QWindow& window, bool square) {
    xcb_connection_t* const c = QtXcbConnection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Keep whatever else Qt put in the hints (minimum size, gravity).
    std::array<std::uint32_t, kHintWords> hints{};
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kHintWords),
        nullptr));
    if (reply && reply->format == 32) {
        const auto words = std::min<std::size_t>(
            kHintWords, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4);
        std::memcpy(hints.data(), xcb_get_property_value(reply.get()), words * 4);
    }
    hints[kFlags] &= ~(kPResizeInc | kPBaseSize);
    if (square) {
        hints[kFlags] |= kPAspect;
        hints[kMinAspectNum] = hints[kMinAspectDen] = hints[kMaxAspectNum] = hints[kMaxAspectDen] =
            1;
    } else {
        hints[kFlags] &= ~kPAspect;
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, kHintWords, hints.data());
    xcb_flush(c);
}

void ResizeX11Window(QWindow& window, const QSize& device) {
    if (xcb_connection_t* const c = QtXcbConnection()) {
        const std::uint32_t size[] = {static_cast<std::uint32_t>(device.width()),
                                      static_cast<std::uint32_t>(device.height())};
        xcb_configure_window(c, static_cast<xcb_window_t>(window.winId()),
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_flush(c);
    }
}

bool SetX11Shape(QWindow& window, const QRegion& shape) {
    xcb_connection_t* const c = QtXcbConnection();
    if (!c)
        return false;
    // Always the whole shape in one request: the window manager copies the client's shape onto
    // its frame after every change, so a removal and an addition cost the server twice that.
    // No rectangles at all is a shape that shows nothing, as a face all of the key should.
    SendRectangles(c, static_cast<xcb_window_t>(window.winId()), XCB_SHAPE_SK_BOUNDING, shape);
    xcb_flush(c);
    return true;
}

void SetX11InputShape(QWindow& window, const QRegion& shape) {
    xcb_connection_t* const c = QtXcbConnection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    SendRectangles(c, id, XCB_SHAPE_SK_INPUT, shape);
    // A window manager's frame takes the clicks the window lets through, and openbox copies only
    // the bounding shape onto its frame: the frame gets the input shape too, beside whatever
    // of the frame lies outside the window.
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    const XcbReply<xcb_get_geometry_reply_t> inFrame(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (tree && inFrame && tree->parent != tree->root) {
        const XcbReply<xcb_get_geometry_reply_t> frame(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, tree->parent), nullptr));
        if (frame) {
            const QRect client(inFrame->x, inFrame->y, inFrame->width, inFrame->height);
            SendRectangles(c, tree->parent, XCB_SHAPE_SK_INPUT,
                           QRegion(0, 0, frame->width, frame->height) - client);
            xcb_shape_combine(c, XCB_SHAPE_SO_UNION, XCB_SHAPE_SK_INPUT, XCB_SHAPE_SK_INPUT,
                              tree->parent, inFrame->x, inFrame->y, id);
        }
    }
    xcb_flush(c);
}

bool IsX11MapNotify(const QByteArray& eventType, const void* message) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    return (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
}

std::optional<QRect> X11Geometry(QWindow& window) {
    xcb_connection_t* const c = QtXcbConnection();
    if (!c)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry)
        return std::nullopt;
    // The place it has in the window manager's frame says nothing of where it is on the screen.
    const XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, geometry->root, 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}
