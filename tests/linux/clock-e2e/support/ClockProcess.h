// The real Linux clock started from outside: a home of its own (settings and runtime folders),
// one or more processes in it, their windows and how they end.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/linux/clock-e2e/support/SettingsFile.h"

// Fresh XDG config and runtime folders, removed with what they hold; every clock started in one
// home shares its settings file and its single-instance lock.
class CClockHome {
public:
    CClockHome();
    ~CClockHome();
    CClockHome(const CClockHome&) = delete;
    CClockHome& operator=(const CClockHome&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path ConfigHome() const { return m_root / "config"; }
    std::filesystem::path RuntimeDir() const { return m_root / "runtime"; }
    CSettingsFile Settings() const;

private:
    std::filesystem::path m_root;
};

class CClockProcess {
public:
    // The program this test suite was built with, unless another is named; `environment` adds
    // to (or overrides) the test's own, entries as NAME=value.
    explicit CClockProcess(const CClockHome& home, const std::vector<std::string>& environment = {},
                           std::string program = DefaultProgram());
    ~CClockProcess(); // kills and reaps the process if it still runs
    CClockProcess(const CClockProcess&) = delete;
    CClockProcess& operator=(const CClockProcess&) = delete;

    static std::string DefaultProgram();

    pid_t Pid() const { return m_pid; }
    bool Started() const { return m_pid > 0; }
    // The clock's window once it is mapped and managed; 0 when none shows up in time.
    Window WaitForWindow(int timeoutMs = 10000);
    // A managed window of the process other than `clockWindow`: a dialog it opened; 0 when none
    // shows up in time.
    Window WaitForOtherWindow(Window clockWindow, int timeoutMs = 10000);
    void Signal(int signal) const;
    // Its exit status (or 128 + the signal that killed it) once it has ended; nothing if it
    // still runs after `timeoutMs`.
    std::optional<int> WaitForExit(int timeoutMs = 10000);

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};
