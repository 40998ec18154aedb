// The system's generator through RtlGenRandom: there since before Vista, the oldest system the
// program runs on, where CNG's preferred generator is not, and in a DLL the program imports anyway.
#include "core/sync/SecureRandom.h"

#include <windows.h>

#include <ntsecapi.h>

bool SecureRandomWord(std::uint32_t& word) {
    std::uint32_t drawn = 0;
    if (!RtlGenRandom(&drawn, sizeof drawn))
        return false;
    word = drawn;
    return true;
}
