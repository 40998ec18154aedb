// Linux programs run from inside Wine, for what only the X display itself can do. Wine starts a
// Linux program from CreateProcess but hands back no process handle, so each one runs inside a
// shell that leaves its exit status in a file, and that file is waited for.
#pragma once

#include <string>
#include <vector>

struct UnixCommandResult {
    bool finished = false; // false: could not be started, or did not end in time
    int status = -1;
    std::string output; // stdout and stderr together
};

// False where the tests do not run under Wine.
bool CanRunUnixCommands();

UnixCommandResult RunUnixCommand(const std::vector<std::string>& argv);
