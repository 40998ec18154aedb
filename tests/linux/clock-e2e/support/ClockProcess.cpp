// Starting the clock with its own XDG folders and watching it from outside.
#include "tests/linux/clock-e2e/support/ClockProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/linux/clock-e2e/support/WaitFor.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"

extern char** environ;

namespace {

// Compares up to and including the '=', so "DISPLAY=:1" matches "DISPLAY=:0" but not "DISPLAYS=x".
// An `a` without '=' matches nothing.
bool SameName(const std::string& a, const std::string& b) {
    const auto name = a.find('=');
    return name != std::string::npos && b.compare(0, name + 1, a, 0, name + 1) == 0;
}

// An inherited entry is dropped when an own entry has its name: with both in the block, getenv
// would usually find the inherited one first.
std::vector<std::string> EnvironmentWith(const CClockHome& home,
                                         const std::vector<std::string>& added) {
    std::vector<std::string> own = added;
    own.push_back("XDG_CONFIG_HOME=" + home.ConfigHome().string());
    own.push_back("XDG_RUNTIME_DIR=" + home.RuntimeDir().string());
    own.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (std::none_of(own.begin(), own.end(),
                         [&](const std::string& o) { return SameName(o, text); }))
            env.push_back(text);
    }
    env.insert(env.end(), own.begin(), own.end());
    return env;
}

} // namespace

CClockHome::CClockHome() {
    // mkdtemp replaces the X's in place, so `pattern` is the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "horalet-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        m_root = pattern;
    std::filesystem::create_directories(ConfigHome());
    std::filesystem::create_directories(RuntimeDir());
    // Qt refuses a runtime folder that others can read.
    std::filesystem::permissions(RuntimeDir(), std::filesystem::perms::owner_all);
}

CClockHome::~CClockHome() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

CSettingsFile CClockHome::Settings() const {
    return CSettingsFile(ConfigHome() / "KESTRELWARE" / "horalet.conf");
}

CClockProcess::CClockProcess(const CClockHome& home, const std::vector<std::string>& environment,
                             std::string program) {
    // `envp` points into these strings, so `env` must stay alive and unchanged until the spawn has
    // returned.
    std::vector<std::string> env = EnvironmentWith(home, environment);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {program.data(), nullptr};
    // posix_spawn takes a path and does not search PATH. On failure the pid is unspecified; -1
    // keeps Started() false.
    if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        m_pid = -1;
}

CClockProcess::~CClockProcess() {
    // A set `m_status` means the process was already reaped and its pid may belong to another
    // process by now, so nothing is sent to it.
    if (Started() && !m_status) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::string CClockProcess::DefaultProgram() {
    return HORALET_PROGRAM;
}

Window CClockProcess::WaitForWindow(int timeoutMs) {
    CXDisplay display;
    Window found = 0;
    WaitFor(
        [&] {
            const auto windows = display.ClientWindows(m_pid);
            found = windows.empty() ? 0 : windows.front();
            // A clock that exits early ends the wait with 0 instead of using up the timeout. This
            // also reaps it; the status stays in `m_status` for a later WaitForExit.
            return found != 0 || WaitForExit(0).has_value();
        },
        timeoutMs);
    return found;
}

Window CClockProcess::WaitForOtherWindow(Window clockWindow, int timeoutMs) {
    CXDisplay display;
    Window found = 0;
    WaitFor(
        [&] {
            // With several other windows the last one listed wins.
            for (const Window window : display.ClientWindows(m_pid))
                if (window != clockWindow)
                    found = window;
            return found != 0;
        },
        timeoutMs);
    return found;
}

void CClockProcess::Signal(int signal) const {
    if (Started() && !m_status)
        kill(m_pid, signal);
}

std::optional<int> CClockProcess::WaitForExit(int timeoutMs) {
    if (!Started())
        return std::nullopt;
    WaitFor(
        [&] {
            // A child can be reaped only once, so the first result is kept and later calls return
            // it.
            if (m_status)
                return true;
            int status = 0;
            // WNOHANG returns 0 while the process runs. Exit code 3 gives 3, death by SIGKILL (9)
            // gives 137.
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_status.has_value();
        },
        timeoutMs);
    return m_status;
}
