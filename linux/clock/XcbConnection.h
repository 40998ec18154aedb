// Qt's own xcb connection and the small pieces every direct X11 call needs with it.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// Qt's connection on the xcb platform; none on any other (offscreen, native Wayland).
xcb_connection_t* QtXcbConnection();

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name);

struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
// xcb hands every reply over to be freed by the caller.
template <class T> using XcbReply = std::unique_ptr<T, XcbFree>;
