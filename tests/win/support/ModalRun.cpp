// Acting from inside a modal loop: a thread timer fires there, like any input would.
#include "tests/win/support/ModalRun.h"

#include <gtest/gtest.h>

namespace {

// A timer procedure gets no context pointer of its own, so the running call keeps its state here
// for both timers.
struct PendingRun {
    CDialog* dialog = nullptr;
    const std::function<void()>* during = nullptr;
    bool ran = false;
    UINT_PTR endTimer = 0;
};
PendingRun g_run;

void CALLBACK OnEndTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    g_run.endTimer = 0;
    // The dialog may already have been closed by the action, and then its own result stands.
    if (g_run.dialog->GetSafeHwnd())
        g_run.dialog->EndDialog(static_cast<int>(kEndedByHarness));
}

void CALLBACK OnRunTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // Without a window `ran` stays false, and RunModal reports the failure.
    if (!g_run.dialog->GetSafeHwnd())
        return;
    g_run.ran = true;
    (*g_run.during)();
    // Gives the action's effects 200 ms to close the dialog before the harness ends it.
    g_run.endTimer = SetTimer(nullptr, 0, 200, &OnEndTimer);
}

} // namespace

INT_PTR RunModal(CDialog& dialog, const std::function<void()>& during) {
    // Saved and restored so that `during` may itself call RunModal.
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
    // The unsigned difference stays right when the tick count wraps to zero.
    const DWORD start = GetTickCount();
    while (!done()) {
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
