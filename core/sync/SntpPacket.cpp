// The SNTP request layout, the rules a reply must meet, and the arithmetic of its time.
#include "core/sync/SntpPacket.h"

#include <algorithm>

namespace {

constexpr std::size_t OFFSET_STRATUM = 1;
constexpr std::size_t OFFSET_ROOT_DELAY = 4;
constexpr std::size_t OFFSET_ROOT_DISPERSION = 8;
constexpr std::size_t OFFSET_ORIGINATE = 24;
constexpr std::size_t OFFSET_RECEIVE = 32;
constexpr std::size_t OFFSET_TRANSMIT = 40;
constexpr std::size_t TIMESTAMP_SIZE = 8;
constexpr std::uint8_t LI_VERSION1_CLIENT = 0x0B;
constexpr std::uint8_t LEAP_UNSYNCHRONISED = 3;
constexpr std::uint8_t MODE_SERVER = 4;
constexpr std::uint8_t VERSION_LOWEST = 1;
constexpr std::uint8_t VERSION_HIGHEST = 4;
// Stratum 16 says "not synchronised"; above it the field means nothing.
constexpr std::uint8_t STRATUM_HIGHEST = 15;
// Root delay and dispersion count 2^-16 s. A server whose root distance (delay / 2 + dispersion)
// reaches 16 s is as good as unsynchronised; the sum is kept doubled so no bit is lost.
constexpr std::uint64_t MAX_DOUBLED_ROOT_DISTANCE = 2 * (std::uint64_t{16} << 16);

std::uint32_t ReadWord(std::span<const std::uint8_t> packet, std::size_t offset) {
    return std::uint32_t{packet[offset]} << 24 | std::uint32_t{packet[offset + 1]} << 16 |
           std::uint32_t{packet[offset + 2]} << 8 | std::uint32_t{packet[offset + 3]};
}

void WriteWord(SntpPacket& packet, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        packet[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

SntpTimestamp ReadTimestamp(std::span<const std::uint8_t> packet, std::size_t offset) {
    return {ReadWord(packet, offset), ReadWord(packet, offset + 4)};
}

bool IsZero(SntpTimestamp timestamp) {
    return timestamp.m_nSeconds == 0 && timestamp.m_nFraction == 0;
}

bool IsSynchronisedServerReply(std::span<const std::uint8_t> packet) {
    const std::uint8_t leap = packet[0] >> 6;
    const std::uint8_t version = packet[0] >> 3 & 7;
    const std::uint8_t mode = packet[0] & 7;
    const std::uint8_t stratum = packet[OFFSET_STRATUM];
    const std::uint64_t doubledRootDistance =
        std::uint64_t{ReadWord(packet, OFFSET_ROOT_DELAY)} +
        2 * std::uint64_t{ReadWord(packet, OFFSET_ROOT_DISPERSION)};
    return leap != LEAP_UNSYNCHRONISED && version >= VERSION_LOWEST && version <= VERSION_HIGHEST &&
           mode == MODE_SERVER && stratum != 0 && stratum <= STRATUM_HIGHEST &&
           doubledRootDistance < MAX_DOUBLED_ROOT_DISTANCE;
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
    if (datagram.size() != SNTP_PACKET_SIZE || !IsSynchronisedServerReply(datagram))
        return false;
    // A server copies our transmit time into the originate field; a stray or forged datagram
    // cannot know it, least of all its random fraction.
    const auto originate = datagram.subspan(OFFSET_ORIGINATE, TIMESTAMP_SIZE);
    const auto sent = std::span(request).subspan(OFFSET_TRANSMIT, TIMESTAMP_SIZE);
    if (!std::equal(originate.begin(), originate.end(), sent.begin()))
        return false;
    // A server that has not stamped when it received or sent gives no time to take.
    const SntpTimestamp given = ReadTimestamp(datagram, OFFSET_TRANSMIT);
    if (IsZero(ReadTimestamp(datagram, OFFSET_RECEIVE)) || IsZero(given))
        return false;
    transmit = given;
    return true;
}

SntpResult SntpResultFromReply(SntpTimestamp transmit, std::uint64_t startMicroseconds,
                               std::uint64_t endMicroseconds) {
    // Unsigned subtraction gives the true difference across a wrap of the tick counter. Each part
    // is cut to the microsecond and only their sum rounded to the millisecond: each part cut to
    // whole milliseconds would set the clock half a millisecond early on average.
    const std::uint64_t halfRoundTripUs = (endMicroseconds - startMicroseconds) / 2;
    const std::uint64_t fractionUs = std::uint64_t{transmit.m_nFraction} * 1'000'000 >> 32;
    const std::uint64_t afterSecondMs = (fractionUs + halfRoundTripUs + 500) / 1000;
    return {static_cast<std::uint32_t>(transmit.m_nSeconds - NTP_TO_UNIX_SECONDS +
                                       afterSecondMs / 1000),
            static_cast<std::uint16_t>(afterSecondMs % 1000),
            static_cast<std::uint32_t>(halfRoundTripUs / 1000)};
}
