// CClockProcess: one run of a program copy, started with CreateProcess and watched by its handle;
// a run still going when the object ends is terminated.
#pragma once

#include "windows/framework/Win32.h"
#include "tests/windows/e2e/support/ProgramCopy.h"

inline constexpr DWORD kStartTimeoutMs = 20000;
inline constexpr DWORD kEndTimeoutMs = 15000;

class CClockProcess {
public:
    // A suspended run waits for Resume, so that several can be let go together.
    explicit CClockProcess(const CProgramCopy& program, bool suspended = false);
    ~CClockProcess();
    CClockProcess(const CClockProcess&) = delete;
    CClockProcess& operator=(const CClockProcess&) = delete;

    bool Started() const { return static_cast<bool>(m_hProcess); }
    void Resume();
    bool IsRunning() const;
    bool WaitForExit(DWORD timeoutMs = kEndTimeoutMs) const;
    DWORD ExitCode() const;

    // The clock window: the visible dialog-class top-level window of this process, or null.
    HWND FindClockWindow() const;
    // The clock window once the clock has finished starting, or null.
    HWND WaitForClockWindow(DWORD timeoutMs = kStartTimeoutMs) const;

private:
    CKernelHandle m_hProcess;
    CKernelHandle m_hThread;
    DWORD m_dwProcessId = 0;
};
