// Qt's own xcb connection and the small pieces every direct X11 call needs with it.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

// Qt's connection on the xcb platform; none on any other (offscreen, native Wayland).
xcb_connection_t* QtXcbConnection();

struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
// xcb hands every reply over to be freed by the caller.
template <class T> using XcbReply = std::unique_ptr<T, XcbFree>;

inline xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}
