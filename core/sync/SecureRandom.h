// Numbers nobody else can predict, from the operating system's cryptographic generator.
#pragma once

#include <cstdint>

// False when the system gave none; the word is then untouched.
bool SecureRandomWord(std::uint32_t& word);
