// Starting, finding and ending the clock program from outside.
#include "tests/windows/e2e/support/ClockProcess.h"

#include <string>

namespace {

// Every clock started here belongs to one job that ends with the test process, so a test that
// is killed half-way leaves no clock holding the single-instance marker for the tests after it.
HANDLE ClocksJob() {
    static const CKernelHandle s_hJob = [] {
        CKernelHandle hJob(CreateJobObjectW(nullptr, nullptr));
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(hJob.Get(), JobObjectExtendedLimitInformation, &limits,
                                sizeof(limits));
        return hJob;
    }();
    return s_hJob.Get();
}

} // namespace

CClockProcess::CClockProcess(const CProgramCopy& program, bool suspended) {
    std::wstring commandLine = L"\"" + program.Path().wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.Path().c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, program.Folder().c_str(), &startup, &info))
        return;
    m_hProcess.Reset(info.hProcess);
    m_hThread.Reset(info.hThread);
    m_dwProcessId = info.dwProcessId;
    AssignProcessToJobObject(ClocksJob(), m_hProcess.Get());
    if (!suspended)
        Resume();
}

CClockProcess::~CClockProcess() {
    if (IsRunning()) {
        TerminateProcess(m_hProcess.Get(), 1);
        WaitForExit();
    }
}

void CClockProcess::Resume() {
    ResumeThread(m_hThread.Get());
}

bool CClockProcess::IsRunning() const {
    return m_hProcess && WaitForSingleObject(m_hProcess.Get(), 0) == WAIT_TIMEOUT;
}

bool CClockProcess::WaitForExit(DWORD timeoutMs) const {
    return m_hProcess && WaitForSingleObject(m_hProcess.Get(), timeoutMs) == WAIT_OBJECT_0;
}

DWORD CClockProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(m_hProcess.Get(), &code);
    return code;
}

HWND CClockProcess::FindClockWindow() const {
    struct Search {
        DWORD processId;
        HWND found;
    } search{m_dwProcessId, nullptr};
    EnumWindows(
        [](HWND hWnd, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(hWnd, &owner);
            wchar_t className[16]{};
            GetClassNameW(hWnd, className, 16);
            if (owner != s.processId || !IsWindowVisible(hWnd) ||
                std::wstring(className) != L"#32770")
                return TRUE;
            s.found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND CClockProcess::WaitForClockWindow(DWORD timeoutMs) const {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    do {
        // The window shows half-way through the clock's initialisation; the rest is done once its
        // thread first waits for input.
        if (HWND hWnd = FindClockWindow()) {
            const ULONGLONG now = GetTickCount64();
            WaitForInputIdle(m_hProcess.Get(),
                             now < deadline ? static_cast<DWORD>(deadline - now) : 0);
            return hWnd;
        }
        if (!IsRunning())
            return nullptr;
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return nullptr;
}
