// One start of a program copy that synchronises at start-up, and the result line it reports.
#pragma once

#include <windows.h>

#include <string>

// Starts a copy named after `tag`, set to synchronise at start-up against `server`, opens its
// settings dialog once the synchronisation is over and returns the line it shows; empty when the
// clock or its dialog did not appear. The dialog may wait up to syncTimeoutMs for the clock.
std::wstring StartupSyncResultLine(const wchar_t* tag, const wchar_t* server, DWORD syncTimeoutMs);
