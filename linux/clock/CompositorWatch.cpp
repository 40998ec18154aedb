// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs; XFixes tells every
// change of that owner, so nothing is polled.
#include "linux/clock/CompositorWatch.h"

#include <QCoreApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <string>

#include "linux/clock/XcbConnection.h"

namespace {

// The number of the screen whose root holds `window`, as the selection's name wants it.
int ScreenNumber(xcb_connection_t* c, xcb_window_t window, xcb_window_t& root) {
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry)
        return -1;
    root = geometry->root;
    int number = 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem;
         xcb_screen_next(&it), ++number)
        if (it.data->root == root)
            return number;
    return -1;
}

} // namespace

CCompositorWatch::CCompositorWatch(QObject* parent) : QObject(parent) {}

CCompositorWatch::~CCompositorWatch() {
    if (m_notifyType != 0)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void CCompositorWatch::Watch(QWindow& window) {
    xcb_connection_t* const c = QtXcbConnection();
    if (!c || m_notifyType != 0)
        return;
    xcb_window_t root = XCB_NONE;
    const int screen = ScreenNumber(c, static_cast<xcb_window_t>(window.winId()), root);
    if (screen < 0)
        return;
    m_selection = InternAtom(c, ("_NET_WM_CM_S" + std::to_string(screen)).c_str());
    const XcbReply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
        c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    const xcb_query_extension_reply_t* const xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (version && xfixes && xfixes->present) {
        xcb_xfixes_select_selection_input(
            c, root, m_selection,
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        xcb_flush(c);
        m_notifyType = static_cast<std::uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    m_bRunning = OwnerExists();
}

bool CCompositorWatch::OwnerExists() const {
    xcb_connection_t* const c = QtXcbConnection();
    if (!c || m_selection == XCB_NONE)
        return false;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

bool CCompositorWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != m_notifyType)
        return false;
    const auto* notice = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
    if (notice->selection != m_selection)
        return false;
    // A destroyed owner's notice may come after a new owner's: the server's answer is the truth.
    if (const bool running = OwnerExists(); running != m_bRunning) {
        m_bRunning = running;
        emit RunningChanged(running);
    }
    // Qt's clipboard watches selections of its own through the same extension.
    return false;
}
