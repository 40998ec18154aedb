// CXDisplay: the test's own connection to the X display the clock runs on, to find its windows and
// read back what the X server holds for them: properties, place, shape and pixels.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/config/ClockConfig.h"

struct XRect {
    int x;
    int y;
    int width;
    int height;
    friend bool operator==(const XRect&, const XRect&) = default;
};

std::string ToString(const XRect& rect);
// For GoogleTest's messages.
void PrintTo(const XRect& rect, std::ostream* os);

// Pixels of one part of the screen as the X server holds them.
class CXImage {
public:
    CXImage(XImage* image, XRect area);
    ~CXImage();
    CXImage(const CXImage&) = delete;
    CXImage& operator=(const CXImage&) = delete;

    int Width() const { return m_area.width; }
    int Height() const { return m_area.height; }
    // 0x00BBGGRR, the layout the face's colours have; x and y relative to the area.
    ColorRef Pixel(int x, int y) const;

private:
    XImage* m_image;
    XRect m_area;
};

class CXDisplay {
public:
    CXDisplay(); // $DISPLAY
    ~CXDisplay();
    CXDisplay(const CXDisplay&) = delete;
    CXDisplay& operator=(const CXDisplay&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // The managed top-level windows, from the window manager's client list; of one process.
    std::vector<Window> ClientWindows();
    std::vector<Window> ClientWindows(pid_t pid);
    // The open popup menus of a process.
    std::vector<Window> PopupMenus(pid_t pid);
    // A process's XEmbed icons docked into the tray host.
    std::vector<Window> TrayIcons(pid_t pid);

    std::vector<std::string> AtomProperty(Window window, const char* name);
    std::optional<unsigned long> CardinalProperty(Window window, const char* name);
    std::optional<unsigned long> WindowProperty(Window window, const char* name);
    std::string TextProperty(Window window, const char* name);
    // Where the window is on the screen, borders excluded.
    XRect Place(Window window);
    // Whether WM_NORMAL_HINTS asks the window manager for a 1:1 aspect.
    bool HasSquareAspectHint(Window window);
    // The bounding shape, in the window's coordinates; the whole window when it has none.
    std::vector<XRect> Shape(Window window);
    // The pixels that take the pointer, likewise.
    std::vector<XRect> InputShape(Window window);
    int Depth(Window window);

    std::unique_ptr<CXImage> Capture(const XRect& area);

private:
    std::vector<XRect> ShapeOfKind(Window window, int kind);
    std::optional<unsigned long> NumberProperty(Window window, const char* name, Atom type);
    std::vector<Window> MappedChildren(Window parent);
    std::vector<Window> MappedDescendants(Window parent);

    Display* m_display;
};

bool Contains(const std::vector<XRect>& rects, int x, int y);

// How far the centre of `inner` lies from the centre of `outer`, across and down.
struct XOffset {
    int dx;
    int dy;
};
XOffset CentreOffset(const XRect& inner, const XRect& outer);

// The vertical centres of the lines of dark text in a picture of light widgets, top to bottom:
// where the items of a menu are.
std::vector<int> TextRows(const CXImage& image);
