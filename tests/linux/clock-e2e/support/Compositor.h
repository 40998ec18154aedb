// CCompositor: picom, a compositing manager, started on the test's display and stopped again.
#pragma once

#include <sys/types.h>

class CCompositor {
public:
    CCompositor();  // starts it and waits until it owns the compositor selection
    ~CCompositor(); // stops it if it still runs
    CCompositor(const CCompositor&) = delete;
    CCompositor& operator=(const CCompositor&) = delete;

    bool Running() const;
    // Ends it and waits until the selection has no owner.
    void Stop();

private:
    pid_t m_pid = -1;
};

// Whether some compositing manager owns _NET_WM_CM_S0 on $DISPLAY.
bool CompositorSelectionOwned();
