// Polling for something another process does in its own time: a window showing up, a value
// reaching the registry.
#pragma once

#include <windows.h>

#include <functional>

// True as soon as `done` holds; false when it still does not after `timeoutMs`.
inline bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 10000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(50);
    }
    return true;
}
