// Pointer and keyboard through xdotool, one command at a time so no two inputs overlap.
#include "tests/linux/clock-e2e/support/XInput.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <utility>

#include "tests/linux/clock-e2e/support/WaitFor.h"

extern char** environ;

bool RunProgram(const std::vector<std::string>& argv) {
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Click(int x, int y, int button) {
    RunProgram({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    SleepMs(100);
    RunProgram({"xdotool", "click", std::to_string(button)});
}

CKeyHeld::CKeyHeld(std::string key) : m_key(std::move(key)) {
    RunProgram({"xdotool", "keydown", m_key});
}

CKeyHeld::~CKeyHeld() {
    RunProgram({"xdotool", "keyup", m_key});
}

CButtonHeld::CButtonHeld(int x, int y, int button) : m_nButton(button) {
    RunProgram({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    SleepMs(200);
    RunProgram({"xdotool", "mousedown", std::to_string(m_nButton)});
}

CButtonHeld::~CButtonHeld() {
    RunProgram({"xdotool", "mouseup", std::to_string(m_nButton)});
    SleepMs(300);
}

void Drag(int fromX, int fromY, int toX, int toY, bool shift) {
    if (shift)
        RunProgram({"xdotool", "keydown", "shift"});
    RunProgram({"xdotool", "mousemove", std::to_string(fromX), std::to_string(fromY)});
    SleepMs(200);
    RunProgram({"xdotool", "mousedown", "1"});
    // The window manager takes over the pointer only once the clock has asked it to; motion
    // before that is lost to the drag.
    SleepMs(400);
    // The window manager follows motion events; a jump straight to the end could be taken for a
    // click.
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        RunProgram({"xdotool", "mousemove", std::to_string(fromX + (toX - fromX) * i / kSteps),
                    std::to_string(fromY + (toY - fromY) * i / kSteps)});
        SleepMs(30);
    }
    SleepMs(200);
    RunProgram({"xdotool", "mouseup", "1"});
    if (shift)
        RunProgram({"xdotool", "keyup", "shift"});
    SleepMs(300);
}
