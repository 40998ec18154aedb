// The SNTP request layout, the rules a reply must meet, and the arithmetic of its time.
#include "core/sync/SntpPacket.h"

#include <algorithm>

namespace {

constexpr std::size_t OFFSET_STRATUM = 1;
constexpr std::size_t OFFSET_ORIGINATE = 24;
constexpr std::size_t OFFSET_TRANSMIT = 40;
constexpr std::size_t TIMESTAMP_SIZE = 8;
constexpr std::uint8_t LI_VERSION1_CLIENT = 0x0B;
constexpr std::uint8_t LEAP_UNSYNCHRONISED = 3;

std::uint32_t ReadWord(std::span<const std::uint8_t> packet, std::size_t offset) {
    return std::uint32_t{packet[offset]} << 24 | std::uint32_t{packet[offset + 1]} << 16 |
           std::uint32_t{packet[offset + 2]} << 8 | std::uint32_t{packet[offset + 3]};
}

void WriteWord(SntpPacket& packet, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        packet[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

} // namespace

SntpPacket BuildSntpRequest(std::time_t now, std::uint32_t fraction) {
    SntpPacket request{};
    request[0] = LI_VERSION1_CLIENT;
    // Modulo 2^32 on purpose: from 2036 on NTP seconds wrap, and servers expect exactly that.
    WriteWord(request, OFFSET_TRANSMIT,
              static_cast<std::uint32_t>(static_cast<std::uint64_t>(now) + NTP_TO_UNIX_SECONDS));
    WriteWord(request, OFFSET_TRANSMIT + 4, fraction);
    return request;
}

bool AcceptSntpReply(const SntpPacket& request, std::span<const std::uint8_t> datagram,
                     SntpTimestamp& transmit) {
    if (datagram.size() != SNTP_PACKET_SIZE)
        return false;
    if (datagram[0] >> 6 == LEAP_UNSYNCHRONISED || datagram[OFFSET_STRATUM] == 0)
        return false;
    // A server copies our transmit time into the originate field; a stray or forged datagram
    // cannot know it, least of all its random fraction.
    const auto originate = datagram.subspan(OFFSET_ORIGINATE, TIMESTAMP_SIZE);
    const auto sent = std::span(request).subspan(OFFSET_TRANSMIT, TIMESTAMP_SIZE);
    if (!std::equal(originate.begin(), originate.end(), sent.begin()))
        return false;
    const SntpTimestamp given{ReadWord(datagram, OFFSET_TRANSMIT),
                              ReadWord(datagram, OFFSET_TRANSMIT + 4)};
    if (given.m_nSeconds == 0 && given.m_nFraction == 0)
        return false;
    transmit = given;
    return true;
}

SntpResult SntpResultFromReply(SntpTimestamp transmit, std::uint32_t startTick,
                               std::uint32_t endTick) {
    // Unsigned subtraction gives the true difference across a wrap of the tick counter.
    const std::uint32_t halfRoundTrip = (endTick - startTick) / 2;
    std::uint32_t seconds = transmit.m_nSeconds - NTP_TO_UNIX_SECONDS;
    auto milliseconds =
        static_cast<std::uint32_t>(std::uint64_t{transmit.m_nFraction} * 1000 >> 32);
    seconds += halfRoundTrip / 1000;
    milliseconds += halfRoundTrip % 1000;
    if (milliseconds >= 1000) {
        milliseconds -= 1000;
        ++seconds;
    }
    return {seconds, static_cast<std::uint16_t>(milliseconds), halfRoundTrip};
}
