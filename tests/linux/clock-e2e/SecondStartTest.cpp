// A second start of the clock while one runs: it ends at once, and the running clock comes up
// from under the window that covered it and blinks, so the user who started it sees where it is.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <vector>

#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"

namespace {

// A plain managed window of the test's own, and what the window manager stacks.
class CCoveringWindow {
public:
    explicit CCoveringWindow(const XRect& area) : m_display(XOpenDisplay(nullptr)) {
        const int screen = DefaultScreen(m_display);
        m_window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), area.x, area.y,
                                       static_cast<unsigned>(area.width),
                                       static_cast<unsigned>(area.height), 0, 0,
                                       WhitePixel(m_display, screen));
        XStoreName(m_display, m_window, "cover");
        // Where the test asks, not where the window manager would put a new window.
        XSizeHints hints{};
        hints.flags = USPosition | USSize;
        hints.x = area.x;
        hints.y = area.y;
        hints.width = area.width;
        hints.height = area.height;
        XSetWMNormalHints(m_display, m_window, &hints);
        XMapRaised(m_display, m_window);
        XFlush(m_display);
    }
    ~CCoveringWindow() {
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    CCoveringWindow(const CCoveringWindow&) = delete;
    CCoveringWindow& operator=(const CCoveringWindow&) = delete;

    // True when the window manager stacks `window` above the covering window.
    bool IsBelow(Window window) const {
        const std::vector<Window> stack = Stacking();
        const auto cover = std::find(stack.begin(), stack.end(), m_window);
        const auto other = std::find(stack.begin(), stack.end(), window);
        return cover != stack.end() && other != stack.end() && other > cover;
    }
    bool IsAbove(Window window) const {
        const std::vector<Window> stack = Stacking();
        const auto cover = std::find(stack.begin(), stack.end(), m_window);
        const auto other = std::find(stack.begin(), stack.end(), window);
        return cover != stack.end() && other != stack.end() && other < cover;
    }

private:
    // Bottom to top.
    std::vector<Window> Stacking() const {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_display, DefaultRootWindow(m_display),
                           XInternAtom(m_display, "_NET_CLIENT_LIST_STACKING", False), 0, 1024,
                           False, XA_WINDOW, &type, &format, &count, &after, &data);
        std::vector<Window> stack;
        if (data && format == 32)
            stack.assign(reinterpret_cast<Window*>(data), reinterpret_cast<Window*>(data) + count);
        if (data)
            XFree(data);
        return stack;
    }

    Display* m_display;
    Window m_window;
};

TEST(SecondStart, RaisesTheRunningClockFromUnderAWindowAndBlinksIt) {
    const CClockHome home;
    constexpr ColorRef kEdge = 0x00FF00; // the corner square, green
    home.Settings().Write(
        {{"X", 100}, {"Y", 100}, {"W", 201}, {"H", 201}, {"BFRONT", 0}, {"CEDGE", kEdge}});
    CXDisplay display;
    CClockProcess first(home);
    const Window window = first.WaitForWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitFor([&] { return display.Place(window) == XRect{100, 100, 201, 201}; }));

    const CCoveringWindow cover({50, 50, 400, 400});
    ASSERT_TRUE(WaitFor([&] { return cover.IsAbove(window); })) << "the cover did not go on top";
    const auto cornerPixel = [&] {
        return display.Capture({100 + 198, 100 + 198, 1, 1})->Pixel(0, 0);
    };

    CClockProcess second(home);
    std::vector<ColorRef> seen;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < until) {
        seen.push_back(cornerPixel());
        SleepMs(5);
    }
    EXPECT_EQ(second.WaitForExit(3000), 0);
    EXPECT_TRUE(display.ClientWindows(second.Pid()).empty());
    EXPECT_TRUE(cover.IsBelow(window)) << "the running clock was not raised";
    EXPECT_NE(std::find(seen.begin(), seen.end(), kEdge ^ 0xFFFFFFu), seen.end())
        << "the clock did not blink in inverted colours";
    EXPECT_EQ(seen.back(), kEdge) << "the blinks did not end with the face as it was";

    first.Signal(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0);
}

} // namespace
