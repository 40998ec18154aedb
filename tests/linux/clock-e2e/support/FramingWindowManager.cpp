/*
 * Runs a small reparenting window manager over xcb on a thread of its own. The constructor claims
 * the root window's requests, publishes an empty client list and starts the thread, which from
 * then on is the one that handles events and changes the frame map and the managed list. Map
 * requests create or reuse frames, configure requests move and size them, and unmap and destroy
 * events take them down, with the client list published again after maps and removals. The
 * destructor wakes the thread through a pipe and joins it before closing what it uses.
 */
#include "tests/linux/clock-e2e/support/FramingWindowManager.h"

#include "linux/clock/XcbConnection.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace {

// What the manager hears of the root's children and of each frame's window.
constexpr uint32_t kManagedEvents =
    XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;

// Waits for the server's answer. The reply is empty when the window no longer exists, which can
// happen at any moment with another client's window, so callers test it.
XcbReply<xcb_get_geometry_reply_t> Geometry(xcb_connection_t* connection, xcb_window_t window) {
    return XcbReply<xcb_get_geometry_reply_t>(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
}

} // namespace

CFramingWindowManager::CFramingWindowManager(int placingDelayMs)
    : m_nPlacingDelayMs(placingDelayMs) {
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection) || pipe(m_stop) != 0)
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // The server lets only one client select SubstructureRedirect on a window. The checked request
    // brings that refusal back here, and without a thread Running() stays false.
    const XcbReply<xcb_generic_error_t> refused(xcb_request_check(
        m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK,
                                                           &kManagedEvents)));
    if (refused)
        return;
    PublishClientList();
    xcb_flush(m_connection);
    // Started last, so the thread finds the connection, root and pipe ready.
    m_thread = std::thread(&CFramingWindowManager::Run, this);
}

CFramingWindowManager::~CFramingWindowManager() {
    if (m_thread.joinable()) {
        const char stop = 0;
        // The thread may be in a poll without a timeout; this byte is what wakes it.
        [[maybe_unused]] const ssize_t written = write(m_stop[1], &stop, 1);
        m_thread.join();
    }
    for (const int fd : m_stop)
        if (fd >= 0)
            close(fd);
    xcb_disconnect(m_connection);
}

void CFramingWindowManager::Run() {
    pollfd watched[] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    while (!xcb_connection_has_error(m_connection)) {
        // Events are drained before polling because waiting for a reply in a handler can already
        // have moved some from the socket into xcb's queue, where poll does not see them.
        while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)})
            Handle(*event);
        // Sends what the handlers left in the buffer before the thread goes to sleep.
        xcb_flush(m_connection);
        if (poll(watched, 2, -1) < 0 || watched[1].revents)
            return;
    }
}

void CFramingWindowManager::Handle(const xcb_generic_event_t& event) {
    // The high bit marks events sent by a client: a synthetic UnmapNotify arrives as 146 and is
    // masked to 18 like a real one.
    switch (event.response_type & 0x7F) {
    case XCB_MAP_REQUEST:
        OnMapRequest(reinterpret_cast<const xcb_map_request_event_t&>(event));
        break;
    case XCB_CONFIGURE_REQUEST:
        OnConfigureRequest(reinterpret_cast<const xcb_configure_request_event_t&>(event));
        break;
    case XCB_UNMAP_NOTIFY: {
        const auto& unmap = reinterpret_cast<const xcb_unmap_notify_event_t&>(event);
        // `unmap.event` is the window through which the event was heard, the root or a frame;
        // OnGone uses it to tell the two apart.
        OnGone(unmap.event, unmap.window, false);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto& destroy = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
        OnGone(destroy.event, destroy.window, true);
        break;
    }
    default:
        break;
    }
}

void CFramingWindowManager::OnMapRequest(const xcb_map_request_event_t& request) {
    // A window that was unmapped but not destroyed still has its frame, and mapping it again
    // reuses that one without a new placing delay.
    const auto known = m_frames.find(request.window);
    const xcb_window_t frame = known != m_frames.end() ? known->second : Frame(request.window);
    xcb_map_window(m_connection, request.window);
    xcb_map_window(m_connection, frame);
    // A repeated map request must not list the window twice.
    if (std::find(m_managed.begin(), m_managed.end(), request.window) == m_managed.end())
        m_managed.push_back(request.window);
    PublishClientList();
}

xcb_window_t CFramingWindowManager::Frame(xcb_window_t window) {
    const auto asked = Geometry(m_connection, window);
    // X refuses windows of zero width or height, so 1 stands in when the geometry is not known.
    const uint16_t width = asked ? asked->width : 1, height = asked ? asked->height : 1;
    const xcb_window_t frame = xcb_generate_id(m_connection);
    // The frame selects the same events as the root: once it is the parent, the window's requests
    // and its end are reported through it.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, frame, m_root, 0, 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &kManagedEvents);
    // If this connection closes, the server moves the window back to the root instead of
    // destroying it along with the frame.
    xcb_change_save_set(m_connection, XCB_SET_MODE_INSERT, window);
    // Put in one pixel off and then moved to the frame's corner: a real change, so the server
    // itself sends the window a ConfigureNotify while the frame is at 0,0.
    xcb_reparent_window(m_connection, window, frame, 1, 1);
    const uint32_t corner[] = {0, 0};
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner);
    // Flushed before the sleep, so the server acts on the requests while the frame waits at 0,0.
    // The whole thread sleeps, so no other event is handled meanwhile.
    xcb_flush(m_connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(m_nPlacingDelayMs));
    if (asked) {
        const uint32_t place[] = {static_cast<uint32_t>(asked->x), static_cast<uint32_t>(asked->y)};
        xcb_configure_window(m_connection, frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    }
    m_frames[window] = frame;
    return frame;
}

void CFramingWindowManager::OnConfigureRequest(const xcb_configure_request_event_t& request) {
    const auto framed = m_frames.find(request.window);
    if (framed == m_frames.end()) {
        // Not framed yet: done exactly as asked, the values in the order of their mask bits.
        uint32_t values[7];
        size_t count = 0;
        const uint16_t mask = request.value_mask;
        // A request for x and height alone has mask 1 | 8 = 9 and sends two values.
        if (mask & XCB_CONFIG_WINDOW_X)
            values[count++] = static_cast<uint32_t>(request.x);
        if (mask & XCB_CONFIG_WINDOW_Y)
            values[count++] = static_cast<uint32_t>(request.y);
        if (mask & XCB_CONFIG_WINDOW_WIDTH)
            values[count++] = request.width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT)
            values[count++] = request.height;
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
            values[count++] = request.border_width;
        if (mask & XCB_CONFIG_WINDOW_SIBLING)
            values[count++] = request.sibling;
        if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
            values[count++] = request.stack_mode;
        xcb_configure_window(m_connection, request.window, mask, values);
        return;
    }
    const xcb_window_t frame = framed->second;
    const uint16_t mask = request.value_mask;
    if (mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y)) {
        // An axis that was not asked for keeps the frame's place: a frame at 40,60 asked only for
        // x = 100 goes to 100,60.
        const auto now = Geometry(m_connection, frame);
        const uint32_t place[] = {
            static_cast<uint32_t>((mask & XCB_CONFIG_WINDOW_X) || !now ? request.x : now->x),
            static_cast<uint32_t>((mask & XCB_CONFIG_WINDOW_Y) || !now ? request.y : now->y)};
        xcb_configure_window(m_connection, frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    }
    const uint16_t sizeMask = mask & (XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT);
    if (sizeMask) {
        uint32_t size[2];
        size_t count = 0;
        if (mask & XCB_CONFIG_WINDOW_WIDTH)
            size[count++] = request.width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT)
            size[count++] = request.height;
        // Window and frame get the same size, as the frame has no border or title of its own.
        xcb_configure_window(m_connection, request.window, sizeMask, size);
        xcb_configure_window(m_connection, frame, sizeMask, size);
    }
    if (mask & XCB_CONFIG_WINDOW_STACK_MODE) {
        // The frame is restacked, since it is the frame that has the other top-level windows as
        // siblings.
        const uint32_t stacking = request.stack_mode;
        xcb_configure_window(m_connection, frame, XCB_CONFIG_WINDOW_STACK_MODE, &stacking);
    }
    TellPlace(request.window);
}

void CFramingWindowManager::TellPlace(xcb_window_t window) {
    const xcb_window_t frame = m_frames.at(window);
    // The server handles one connection's requests in order, so these replies already include the
    // changes just asked for.
    const auto outer = Geometry(m_connection, frame);
    const auto inner = Geometry(m_connection, window);
    if (!outer || !inner)
        return;
    xcb_configure_notify_event_t told{};
    told.response_type = XCB_CONFIGURE_NOTIFY;
    told.event = window;
    told.window = window;
    told.above_sibling = XCB_NONE;
    // A window's place is relative to its parent, so the sum is the place on the root: a frame at
    // 100,60 with the window at 0,0 gives 100,60.
    told.x = static_cast<int16_t>(outer->x + inner->x);
    told.y = static_cast<int16_t>(outer->y + inner->y);
    told.width = inner->width;
    told.height = inner->height;
    told.border_width = inner->border_width;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&told));
}

void CFramingWindowManager::OnGone(xcb_window_t event, xcb_window_t window, bool destroyed) {
    const auto framed = m_frames.find(window);
    // Only what the frames hear: the root also hears the client's own synthetic UnmapNotify.
    if (framed == m_frames.end() || framed->second != event)
        return;
    // A destroyed window loses its frame and map entry; an unmapped one keeps both for its next
    // map request.
    if (destroyed) {
        xcb_destroy_window(m_connection, framed->second);
        m_frames.erase(framed);
    } else {
        xcb_unmap_window(m_connection, framed->second);
    }
    m_managed.erase(std::remove(m_managed.begin(), m_managed.end(), window), m_managed.end());
    PublishClientList();
}

void CFramingWindowManager::PublishClientList() {
    // Replaces the whole property, so an empty list leaves it present with no windows.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root,
                        InternAtom(m_connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32,
                        static_cast<uint32_t>(m_managed.size()), m_managed.data());
}
