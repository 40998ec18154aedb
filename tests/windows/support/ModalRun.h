// Runs a dialog modally and acts on it from inside its own modal loop, the way a user would
// while it is up.
#pragma once

#include <functional>

#include "windows/framework/Dialog.h"

// What DoModal returns when the harness, not the test, had to end the dialog.
inline constexpr INT_PTR kEndedByHarness = 0x7E57;

// Calls `during` once the dialog's loop runs. Whatever `during` posts is handled first; a dialog
// still open shortly after is ended with kEndedByHarness. Returns what DoModal returned.
INT_PTR RunModal(CDialog& dialog, const std::function<void()>& during);

// Dispatches the thread's pending messages until `done` holds or the time runs out.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Calls `act` with the first visible top-level window of this thread whose class is `windowClass`
// (and title `title`, when given), as soon as one shows up — also from inside the modal loops of
// menus and dialogs. Returns a watch id for StopWatching; it stops by itself after acting.
UINT_PTR WatchForWindow(const wchar_t* windowClass, const wchar_t* title,
                        std::function<void(HWND)> act);
void StopWatching(UINT_PTR watch);
