// Acting from inside a modal loop: a thread timer fires there, like any input would.
#include "tests/windows/support/ModalRun.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct PendingRun {
    CDialog* dialog = nullptr;
    const std::function<void()>* during = nullptr;
    bool ran = false;
    UINT_PTR endTimer = 0;
};
// Timer callbacks get no context pointer, so the current run is kept here for them; RunModal fills
// it in and puts the outer run back.
PendingRun g_run;

void CALLBACK OnEndTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    g_run.endTimer = 0;
    if (g_run.dialog->GetSafeHwnd())
        g_run.dialog->EndDialog(static_cast<int>(kEndedByHarness));
}

void CALLBACK OnRunTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // SetTimer repeats until killed. `during` may pump messages itself, so a timer still alive
    // here would start it a second time.
    KillTimer(nullptr, id);
    if (!g_run.dialog->GetSafeHwnd())
        return;
    g_run.ran = true;
    (*g_run.during)();
    // Started after `during` returns, so messages it posted have 200 ms to be handled. If they
    // close the dialog first, RunModal kills this timer.
    g_run.endTimer = SetTimer(nullptr, 0, 200, &OnEndTimer);
}

} // namespace

INT_PTR RunModal(CDialog& dialog, const std::function<void()>& during) {
    // A `during` that calls RunModal again nests; the outer run's state waits in this copy.
    const PendingRun outer = g_run;
    g_run = {&dialog, &during, false, 0};
    const UINT_PTR start = SetTimer(nullptr, 0, 1, &OnRunTimer);
    const INT_PTR result = dialog.DoModal();
    KillTimer(nullptr, start);
    if (g_run.endTimer)
        KillTimer(nullptr, g_run.endTimer);
    // A dialog that never came up would let every check inside `during` pass unseen.
    EXPECT_TRUE(g_run.ran) << "the dialog's modal loop never ran (DoModal gave " << result << ")";
    g_run = outer;
    return result;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    }
    return true;
}

namespace {

struct Watch {
    const wchar_t* windowClass;
    const wchar_t* title;
    std::function<void(HWND)> act;
};
std::map<UINT_PTR, Watch> g_watches;

struct FindContext {
    const Watch* watch;
    HWND found;
};

BOOL CALLBACK MatchThreadWindow(HWND hWnd, LPARAM lParam) {
    auto* context = reinterpret_cast<FindContext*>(lParam);
    wchar_t name[256] = {};
    GetClassNameW(hWnd, name, 256);
    if (!IsWindowVisible(hWnd) || wcscmp(name, context->watch->windowClass) != 0)
        return TRUE;
    if (context->watch->title) {
        GetWindowTextW(hWnd, name, 256);
        if (wcscmp(name, context->watch->title) != 0)
            return TRUE;
    }
    context->found = hWnd;
    return FALSE;
}

void CALLBACK OnWatchTimer(HWND, UINT, UINT_PTR id, DWORD) {
    const auto it = g_watches.find(id);
    // KillTimer leaves a tick that is already queued, so one can arrive after its watch was
    // erased.
    if (it == g_watches.end())
        return;
    FindContext context{&it->second, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &MatchThreadWindow, reinterpret_cast<LPARAM>(&context));
    if (!context.found)
        return;
    KillTimer(nullptr, id);
    // `act` may open a modal loop or call StopWatching with this id. Taking the function out and
    // erasing the entry first keeps it alive while it runs and prevents a second call.
    const std::function<void(HWND)> act = std::move(it->second.act);
    g_watches.erase(it);
    act(context.found);
}

} // namespace

UINT_PTR WatchForWindow(const wchar_t* windowClass, const wchar_t* title,
                        std::function<void(HWND)> act) {
    const UINT_PTR id = SetTimer(nullptr, 0, 20, &OnWatchTimer);
    // Filling the entry after SetTimer is early enough, because the callback runs on this thread
    // and needs a message loop to be dispatched.
    g_watches[id] = Watch{windowClass, title, std::move(act)};
    return id;
}

void StopWatching(UINT_PTR watch) {
    KillTimer(nullptr, watch);
    g_watches.erase(watch);
}
