// The kernel's generator; it blocks only until it has been seeded once after boot.
#include "core/sync/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>

bool SecureRandomWord(std::uint32_t& word) {
    std::uint32_t drawn = 0;
    ssize_t got = 0;
    do
        got = getrandom(&drawn, sizeof drawn, 0);
    while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof drawn))
        return false;
    word = drawn;
    return true;
}
