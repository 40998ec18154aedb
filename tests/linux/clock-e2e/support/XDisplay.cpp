// Reading the X server's view of the clock with plain Xlib, so a test sees what a window manager
// and a compositor would see.
#include "tests/linux/clock-e2e/support/XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace {

// Owns what Xlib hands back from XGetWindowProperty.
struct CXFree {
    void operator()(void* data) const {
        if (data)
            XFree(data);
    }
};

// A property's items of the given format (32 for atoms, windows and cardinals).
std::vector<unsigned long> LongProperty(Display* display, Window window, const char* name,
                                        Atom type) {
    // A missing property, one of another type and a failed request all come out as an empty
    // vector, so callers cannot tell them apart. At most 4096 items are read; the rest of a longer
    // property is ignored.
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format,
                           &count, &after, &raw) != Success)
        return {};
    // Owned before the format check, so that the early return frees the data too.
    std::unique_ptr<unsigned char, CXFree> data(raw);
    if (format != 32 || !data)
        return {};
    // Xlib hands 32-bit items back as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data.get());
    return {items, items + count};
}

// Xlib's default handler ends the process on an X error. With this one the failed call returns its
// failure value, which the methods below check.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0; // windows of other processes may vanish while we look at them
}

} // namespace

std::string ToString(const XRect& rect) {
    std::ostringstream text;
    // Written as X geometry: the number brings its own minus sign and only the plus has to be
    // added, so {-5, 10, 200, 100} gives "200x100-5+10".
    text << rect.width << "x" << rect.height << (rect.x < 0 ? "" : "+") << rect.x
         << (rect.y < 0 ? "" : "+") << rect.y;
    return text.str();
}

void PrintTo(const XRect& rect, std::ostream* os) {
    *os << ToString(rect);
}

// Takes ownership of the image, which may be null when the capture failed; the area is kept all
// the same.
CXImage::CXImage(XImage* image, XRect area) : m_image(image), m_area(area) {}

CXImage::~CXImage() {
    if (m_image)
        XDestroyImage(m_image);
}

ColorRef CXImage::Pixel(int x, int y) const {
    // The marker for no pixel has its top byte set, which a pixel of 8-bit channels never has.
    if (!m_image || x < 0 || y < 0 || x >= m_area.width || y >= m_area.height)
        return 0xFFFFFFFF;
    const unsigned long pixel = XGetPixel(m_image, x, y);
    // Each mask tells where its channel lies, and its trailing zeros give the shift. With a red
    // mask of 0xFF0000 the pixel 0x123456 gives r = 0x12, g = 0x34, b = 0x56, returned as
    // 0x563412.
    const unsigned long r = (pixel & m_image->red_mask) >> __builtin_ctzl(m_image->red_mask);
    const unsigned long g = (pixel & m_image->green_mask) >> __builtin_ctzl(m_image->green_mask);
    const unsigned long b = (pixel & m_image->blue_mask) >> __builtin_ctzl(m_image->blue_mask);
    return static_cast<ColorRef>(r | g << 8 | b << 16);
}

CXDisplay::CXDisplay() : m_display(XOpenDisplay(nullptr)) {
    // The handler holds for the whole process, not just this connection, and stays in place after
    // the object is gone.
    XSetErrorHandler(IgnoreErrors);
}

CXDisplay::~CXDisplay() {
    if (m_display)
        XCloseDisplay(m_display);
}

std::vector<Window> CXDisplay::ClientWindows() {
    const auto list =
        LongProperty(m_display, DefaultRootWindow(m_display), "_NET_CLIENT_LIST", XA_WINDOW);
    return {list.begin(), list.end()};
}

std::vector<Window> CXDisplay::ClientWindows(pid_t pid) {
    std::vector<Window> found;
    for (const Window window : ClientWindows()) {
        const auto owner = CardinalProperty(window, "_NET_WM_PID");
        // A window without _NET_WM_PID is skipped, since nothing ties it to a process.
        if (owner && static_cast<pid_t>(*owner) == pid)
            found.push_back(window);
    }
    return found;
}

bool CXDisplay::HasSquareAspectHint(Window window) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(m_display, window, &hints, &supplied) || !(hints.flags & PAspect))
        return false;
    // Both bounds must be 1:1, or the window could still be stretched one way. The check for
    // positive values rules out a hint of 0:0, which would pass the comparisons.
    return hints.min_aspect.x == hints.min_aspect.y && hints.max_aspect.x == hints.max_aspect.y &&
           hints.min_aspect.x > 0 && hints.max_aspect.x > 0;
}

// Children come in the server's stacking order, bottom first. IsViewable also requires every
// ancestor to be mapped, and a child that vanishes after the query fails the attribute call and is
// left out.
std::vector<Window> CXDisplay::MappedChildren(Window parent) {
    std::vector<Window> found;
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, parent, &root, &parentOut, &children, &count))
        return found;
    std::unique_ptr<Window, CXFree> owned(children);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found.push_back(children[i]);
    }
    return found;
}

// Goes depth first, each window ahead of those inside it; the parent itself is not in the list.
std::vector<Window> CXDisplay::MappedDescendants(Window parent) {
    std::vector<Window> found;
    for (const Window child : MappedChildren(parent)) {
        found.push_back(child);
        for (const Window inner : MappedDescendants(child))
            found.push_back(inner);
    }
    return found;
}

std::vector<Window> CXDisplay::PopupMenus(pid_t pid) {
    // Qt types a menu with no parent widget as a normal window: it is known by being a top-level
    // override-redirect window of some size (Qt keeps tiny helper windows of its own, and the
    // tray icon is override-redirect too, but inside the tray host).
    std::vector<Window> found;
    for (const Window window : MappedChildren(DefaultRootWindow(m_display))) {
        XWindowAttributes attributes{};
        const auto owner = CardinalProperty(window, "_NET_WM_PID");
        if (XGetWindowAttributes(m_display, window, &attributes) && attributes.override_redirect &&
            attributes.width > 8 && attributes.height > 8 && owner &&
            static_cast<pid_t>(*owner) == pid)
            found.push_back(window);
    }
    return found;
}

std::vector<Window> CXDisplay::TrayIcons(pid_t pid) {
    std::vector<Window> found;
    for (const Window host : ClientWindows()) {
        // WM_CLASS holds two strings with a NUL between them. TextProperty keeps both, so the name
        // is found in either one.
        if (TextProperty(host, "WM_CLASS").find("trayer") == std::string::npos)
            continue;
        // An icon may sit at any depth inside the host, so the whole tree is searched and not just
        // its direct children.
        for (const Window window : MappedDescendants(host)) {
            const auto owner = CardinalProperty(window, "_NET_WM_PID");
            if (owner && static_cast<pid_t>(*owner) == pid)
                found.push_back(window);
        }
    }
    return found;
}

std::vector<std::string> CXDisplay::AtomProperty(Window window, const char* name) {
    std::vector<std::string> names;
    for (const unsigned long atom : LongProperty(m_display, window, name, XA_ATOM)) {
        // XGetAtomName gives null for an atom the server does not know; such an entry is left out.
        std::unique_ptr<char, CXFree> text(XGetAtomName(m_display, atom));
        if (text)
            names.emplace_back(text.get());
    }
    return names;
}

std::optional<unsigned long> CXDisplay::CardinalProperty(Window window, const char* name) {
    return NumberProperty(window, name, XA_CARDINAL);
}

std::optional<unsigned long> CXDisplay::WindowProperty(Window window, const char* name) {
    return NumberProperty(window, name, XA_WINDOW);
}

std::optional<unsigned long> CXDisplay::NumberProperty(Window window, const char* name, Atom type) {
    const auto items = LongProperty(m_display, window, name, type);
    if (items.empty())
        return std::nullopt;
    // Xlib sign-extends a 32-bit item into a 64-bit long, so 0xFFFFFFFF would arrive as
    // 0xFFFFFFFFFFFFFFFF; the mask takes the extension off.
    return items.front() & 0xFFFFFFFFUL;
}

std::string CXDisplay::TextProperty(Window window, const char* name) {
    XTextProperty property{};
    const Atom atom = XInternAtom(m_display, name, False);
    if (!XGetTextProperty(m_display, window, &property, atom) || !property.value)
        return {};
    std::unique_ptr<unsigned char, CXFree> owned(property.value);
    // Built with the length, because the value may contain NUL characters.
    return {reinterpret_cast<const char*>(property.value), property.nitems};
}

XRect CXDisplay::Place(Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame. Translating the window's own origin to the root gives the place on the screen.
    XTranslateCoordinates(m_display, window, attributes.root, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::vector<XRect> CXDisplay::Shape(Window window) {
    return ShapeOfKind(window, ShapeBounding);
}

std::vector<XRect> CXDisplay::InputShape(Window window) {
    return ShapeOfKind(window, ShapeInput);
}

int CXDisplay::Depth(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, window, &attributes) ? attributes.depth : 0;
}

std::vector<XRect> CXDisplay::ShapeOfKind(Window window, int kind) {
    int count = 0, ordering = 0;
    // On failure the pointer is null and the count stays 0, so the loop never touches it and the
    // result is empty.
    XRectangle* raw = XShapeGetRectangles(m_display, window, kind, &count, &ordering);
    std::unique_ptr<XRectangle, CXFree> owned(raw);
    std::vector<XRect> rects;
    for (int i = 0; i < count; ++i)
        rects.push_back({raw[i].x, raw[i].y, raw[i].width, raw[i].height});
    return rects;
}

// Reads from the root window, so whatever lies on top of the area is in the picture too. An area
// reaching off the screen makes XGetImage fail; the CXImage then holds null and each Pixel call
// returns 0xFFFFFFFF.
std::unique_ptr<CXImage> CXDisplay::Capture(const XRect& area) {
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    return std::make_unique<CXImage>(image, area);
}

bool Contains(const std::vector<XRect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(), [&](const XRect& r) {
        // The right and bottom edges are outside: x = 10 with width 5 covers 10 to 14.
        return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
    });
}

XOffset CentreOffset(const XRect& inner, const XRect& outer) {
    // Halves are cut to whole pixels, so sizes of different parity can be a pixel off: widths 5
    // and 6, both from x = 0, have centres 2 and 3.
    return {inner.x + inner.width / 2 - (outer.x + outer.width / 2),
            inner.y + inner.height / 2 - (outer.y + outer.height / 2)};
}

// Collects the rows with a dark pixel into bands and returns each band's middle. Dark rows 3-5,
// 8-12 and 30-36 give the bands 3-12 and 30-36, as 8 - 5 is within the gap and 30 - 12 is not; the
// result is 7 and 33.
std::vector<int> TextRows(const CXImage& image) {
    constexpr int kDark = 0x60;
    // Rows within one line of text can be blank between strokes; lines lie further apart.
    constexpr int kGapWithinALine = 5;
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.Height(); ++y) {
        bool dark = false;
        for (int x = 0; x < image.Width() && !dark; ++x) {
            const ColorRef c = image.Pixel(x, y);
            // All three channels must be dark, so a saturated colour does not count as text. A
            // failed capture reads as 0xFF in each channel and yields no rows.
            dark = (c & 0xFF) < kDark && (c >> 8 & 0xFF) < kDark && (c >> 16 & 0xFF) < kDark;
        }
        if (!dark)
            continue;
        if (!bands.empty() && y - bands.back().second <= kGapWithinALine)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    std::vector<int> centres;
    for (const auto& [top, bottom] : bands)
        centres.push_back((top + bottom) / 2);
    return centres;
}
