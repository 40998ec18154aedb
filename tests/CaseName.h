// Parts of the names that parameterised cases get in the test list, where only letters, digits
// and underscores may stand.
#pragma once

#include <string>

// -5 becomes "Minus5", so a case with a negative value keeps a name of its own.
inline std::string SignedName(long long value) {
    return value < 0 ? "Minus" + std::to_string(0 - static_cast<unsigned long long>(value))
                     : std::to_string(value);
}
