// Integer input as both settings dialogs read it: what counts as an integer, and what the user is
// told when a field does not hold one or holds one out of range.
#pragma once

#include <string>

// Blanks around the number and one sign are allowed; only ASCII digits count.
bool ParseIntegerInput(const std::wstring& text, int& value);

std::wstring NotAnIntegerMessage();
std::wstring OutOfRangeMessage(int low, int high);
