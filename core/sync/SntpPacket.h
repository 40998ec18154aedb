// The 48-byte SNTP datagram: the request we send, the judgement of a reply, and the time a reply
// gives once the round trip is taken into account.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>

constexpr std::size_t SNTP_PACKET_SIZE = 48;
// NTP counts seconds from 1900-01-01, the C library from 1970-01-01.
constexpr std::uint32_t NTP_TO_UNIX_SECONDS = 2208988800u;

using SntpPacket = std::array<std::uint8_t, SNTP_PACKET_SIZE>;

struct SntpTimestamp {
    std::uint32_t m_nSeconds = 0;  // since 1900, modulo 2^32
    std::uint32_t m_nFraction = 0; // units of 2^-32 s
};

// The outcome of one exchange.
struct SntpResult {
    std::uint32_t m_nSeconds = 0; // since 1970 UTC, modulo 2^32
    std::uint16_t m_nMilliseconds = 0;
    std::uint32_t m_nHalfRoundTrip = 0; // ms, rounded down
};

// Version 1, client mode, our clock's whole seconds as the transmit time. The fraction is a random
// word in its place: servers copy the transmit time into their reply whatever it holds, and a reply
// must echo it, so only one who saw the request can answer it.
SntpPacket BuildSntpRequest(std::time_t now, std::uint32_t fraction);

// A reply is taken only when it is a whole server-mode packet of a version we know, answering this
// very request, from a server that claims to be synchronised, close enough to a reference clock
// for its time to be worth having, and that gives the times it received and sent; anything else
// could set a wrong time.
bool AcceptSntpReply(const SntpPacket& request, std::span<const std::uint8_t> datagram,
                     SntpTimestamp& transmit);

// The server's transmit time advanced by half the round trip between the two tick readings
// (microseconds), rounded to the nearest millisecond only at the end.
SntpResult SntpResultFromReply(SntpTimestamp transmit, std::uint64_t startMicroseconds,
                               std::uint64_t endMicroseconds);
