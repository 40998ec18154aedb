// How our test servers go to the background once their sockets are ready, so that whoever
// started them knows they answer as soon as the start returns.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>

// In the parent: writes the child's process id to pidFile and gives the exit status (0, or 1
// when the fork or the file failed). In the child, now in a session of its own: gives -1.
inline int DetachIntoBackground(const char* pidFile) {
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        setsid();
        return -1;
    }
    FILE* file = std::fopen(pidFile, "w");
    if (!file || std::fprintf(file, "%d\n", static_cast<int>(child)) < 0 || std::fclose(file)) {
        std::perror(pidFile);
        return 1;
    }
    return 0;
}
