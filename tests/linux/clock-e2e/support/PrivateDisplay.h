// CPrivateDisplay: an Xvfb of the test's own, for cases that need a window manager other than the
// shared display's; $DISPLAY names it while the object lives.
#pragma once

#include <sys/types.h>

#include <string>

class CPrivateDisplay {
public:
    CPrivateDisplay();  // starts it on a free number and waits until it takes connections
    ~CPrivateDisplay(); // ends it and gives $DISPLAY back
    CPrivateDisplay(const CPrivateDisplay&) = delete;
    CPrivateDisplay& operator=(const CPrivateDisplay&) = delete;

    bool Started() const { return !m_name.empty(); }
    const std::string& Name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
    std::string m_previous;
};
