// CFramingWindowManager: a reparenting window manager running in a thread of the test on
// $DISPLAY. It frames a window the way openbox can be seen to: into a new frame at 0,0, with a
// real ConfigureNotify to the window while the frame is still there, and only a moment later the
// frame moved to the place the window asked for, which it tells nobody. A client that asks the
// server where it is while the frame is at 0,0 believes it is there. Later moves and resizes are
// done as asked and told by a synthetic ConfigureNotify, as a window manager must.
#pragma once

#include <xcb/xcb.h>

#include <map>
#include <thread>
#include <vector>

class CFramingWindowManager {
public:
    // `placingDelayMs`: how long a new frame stays at 0,0.
    explicit CFramingWindowManager(int placingDelayMs);
    ~CFramingWindowManager();
    CFramingWindowManager(const CFramingWindowManager&) = delete;
    CFramingWindowManager& operator=(const CFramingWindowManager&) = delete;

    // False when it could not connect or another window manager runs.
    bool Running() const { return m_thread.joinable(); }

private:
    void Run();
    void Handle(const xcb_generic_event_t& event);
    void OnMapRequest(const xcb_map_request_event_t& request);
    void OnConfigureRequest(const xcb_configure_request_event_t& request);
    void OnGone(xcb_window_t event, xcb_window_t window, bool destroyed);
    xcb_window_t Frame(xcb_window_t window);
    void TellPlace(xcb_window_t window);
    void PublishClientList();

    int m_nPlacingDelayMs;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    int m_stop[2] = {-1, -1};
    std::map<xcb_window_t, xcb_window_t> m_frames; // window → its frame
    std::vector<xcb_window_t> m_managed;           // mapped windows, in the order they came
    std::thread m_thread;
};
