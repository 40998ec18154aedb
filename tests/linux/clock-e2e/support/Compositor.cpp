// picom with the xrender back end: no GPU needed, and what it composites is on the screen that
// XGetImage reads.
#include "tests/linux/clock-e2e/support/Compositor.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>

#include "tests/linux/clock-e2e/support/WaitFor.h"

extern char** environ;

bool CompositorSelectionOwned() {
    // Each call opens a connection of its own, and the deleter closes it on either return.
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    return XGetSelectionOwner(display.get(), XInternAtom(display.get(), "_NET_WM_CM_S0", False)) !=
           None;
}

CCompositor::CCompositor() {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Sends the child's standard output and error to /dev/null, leaving the test's own output
    // alone.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    char program[] = "picom", backend[] = "--backend", xrender[] = "xrender";
    char* argv[] = {program, backend, xrender, nullptr};
    if (posix_spawnp(&m_pid, program, &quiet, nullptr, argv, environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    if (m_pid > 0)
        WaitFor(CompositorSelectionOwned);
}

CCompositor::~CCompositor() {
    Stop();
}

bool CCompositor::Running() const {
    // The selection may belong to another manager, so this also asks that a picom was started here
    // and not yet stopped.
    return m_pid > 0 && CompositorSelectionOwned();
}

void CCompositor::Stop() {
    if (m_pid <= 0)
        return;
    // Reaped first, so no zombie is left. The -1 then makes a second call, such as the
    // destructor's after an explicit Stop(), return at once.
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
    WaitFor([] { return !CompositorSelectionOwned(); });
}
