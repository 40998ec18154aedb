// Where a window of another process stands, watched and changed from outside.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

// Polls until the window's rectangle equals `expected` or the time runs out; returns the last one.
RECT WaitForRect(HWND hWnd, const RECT& expected, DWORD timeoutMs = 5000);

// Waits until the window's rectangle has stopped changing and returns it.
RECT WaitForSettledRect(HWND hWnd);

// Moves and sizes the window from outside and waits until it stays there.
testing::AssertionResult PlaceWindow(HWND hWnd, const RECT& place);
