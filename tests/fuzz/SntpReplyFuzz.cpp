// libFuzzer target: arbitrary datagrams of 0 to 100 bytes as the reply to one exchange's request.
// The reply handling must never read past the datagram (AddressSanitizer watches) and never
// accept a reply that breaks the rules; an accepted one must give a valid time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sync/SntpPacket.h"

namespace {

constexpr std::size_t MAX_DATAGRAM = 100;

std::uint32_t Word(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           at[3];
}

void Require(bool rule) {
    if (!rule)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > MAX_DATAGRAM)
        return -1;
    static const SntpPacket request = BuildSntpRequest(1'000'000'000);
    SntpTimestamp transmit;
    if (!AcceptSntpReply(request, {data, size}, transmit))
        return 0;

    Require(size == SNTP_PACKET_SIZE);
    Require(data[0] >> 6 != 3);
    Require(data[1] != 0);
    Require(std::memcmp(data + 24, request.data() + 40, 8) == 0);
    Require(transmit.m_nSeconds == Word(data + 40) && transmit.m_nFraction == Word(data + 44));
    Require(transmit.m_nSeconds != 0 || transmit.m_nFraction != 0);

    // The root delay and dispersion words, which nothing reads, serve as the two tick readings.
    const std::uint32_t startTick = Word(data + 4);
    const std::uint32_t endTick = Word(data + 8);
    const SntpResult result = SntpResultFromReply(transmit, startTick, endTick);
    Require(result.m_nMilliseconds < 1000);
    Require(result.m_nHalfRoundTrip == static_cast<std::uint32_t>(endTick - startTick) / 2);
    return 0;
}
