// Xvfb picks a free number itself (-displayfd) and writes it once it listens, so two tests
// starting displays at once never race for a number.
#include "tests/linux/clock-e2e/support/PrivateDisplay.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

} // namespace

CPrivateDisplay::CPrivateDisplay() {
    if (const char* previous = std::getenv("DISPLAY"))
        m_previous = previous;
    int ready[2];
    if (pipe(ready) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        // A crashed or killed test takes its display with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    const std::string number = m_pid > 0 ? ReadLine(ready[0]) : std::string();
    close(ready[0]);
    if (number.empty())
        return;
    m_name = ":" + number;
    setenv("DISPLAY", m_name.c_str(), 1);
}

CPrivateDisplay::~CPrivateDisplay() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_previous.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", m_previous.c_str(), 1);
}
