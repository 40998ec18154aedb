// Polling for something another process does in its own time: a window showing up, a file being
// written, a process ending.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// True as soon as `done` holds; false when it still does not after `timeoutMs`.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

inline void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
