// Parts of the names that parameterised cases get in the test list, where only letters, digits
// and underscores may stand.
#pragma once

#include <string>

// -5 becomes "Minus5", so a case with a negative value keeps a name of its own.
inline std::string SignedName(long long value) {
    return value < 0 ? "Minus" + std::to_string(0 - static_cast<unsigned long long>(value))
                     : std::to_string(value);
}

// "partly off the left" becomes "PartlyOffTheLeft": a case described in words keeps its words.
inline std::string WordsName(const char* words) {
    std::string name;
    bool startWord = true;
    for (const char* p = words; *p; ++p) {
        const char c = *p;
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            startWord = true;
            continue;
        }
        name += startWord && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        startWord = false;
    }
    return name;
}
