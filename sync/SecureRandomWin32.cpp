// The system's preferred generator through CNG, which needs no provider handle.
#include "sync/SecureRandom.h"

#include <windows.h>

#include <bcrypt.h>

bool SecureRandomWord(std::uint32_t& word) {
    std::uint32_t drawn = 0;
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&drawn), sizeof drawn,
                                        BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return false;
    word = drawn;
    return true;
}
