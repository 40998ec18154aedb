// One start of a program copy that synchronises at start-up, and the result line it reports.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

inline constexpr wchar_t kNotSynchronised[] = L"-同期していません-";

// Starts a copy named after `tag`, set to synchronise at start-up against `server`, and returns
// the first result line its settings dialog shows once the synchronisation is over; empty when the
// clock or its dialog did not appear, or no line came within syncTimeoutMs.
std::wstring StartupSyncResultLine(const wchar_t* tag, const wchar_t* server, DWORD syncTimeoutMs);

// The settings dialog of whichever clock shows it, or null.
HWND FindSettingsDialog();

// Opens the settings dialog of the running clock with `open` (a right click of some kind), reads
// its result line and ends it without storing; empty when no dialog appeared.
std::wstring SettingsDialogSyncLine(const std::function<void()>& open);
