// libFuzzer target: whatever arrives at the client's port during one exchange, followed by the
// server's genuine answer. The input is the request's random fraction (4 bytes), then datagrams,
// each as a source byte (server:123, server:124, another address, or an ICMP error the socket
// reports in place of a datagram), a length byte (over 48: too long for the buffer) and its bytes.
// No datagram that breaks a rule may be taken, nor may any of them end the wait: the first datagram
// that keeps every rule is taken, and the genuine answer when none does. The reply handling must
// never read past a datagram (AddressSanitizer watches).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/sync/SntpReplyWait.h"
#include "core/sync/SocketError.h"

namespace {

constexpr std::size_t MAX_INPUT = 1000;
constexpr std::size_t MAX_DATAGRAM = 100;
constexpr std::uint32_t SERVER = 0x7F000001;
constexpr std::uint16_t PORT = 123;

struct Arrival {
    CUdpSource source;
    std::vector<std::uint8_t> bytes;
    bool icmpError = false;
};

std::uint32_t Word(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           at[3];
}

void Require(bool rule) {
    if (!rule)
        std::abort();
}

bool NonZeroTimestamp(const std::uint8_t* at) {
    return Word(at) != 0 || Word(at + 4) != 0;
}

// The rules, written out again apart from the code under test.
bool KeepsEveryRule(const SntpPacket& request, const Arrival& a) {
    const std::vector<std::uint8_t>& d = a.bytes;
    if (a.icmpError || a.source.m_nAddress != SERVER || a.source.m_nPort != PORT ||
        d.size() != SNTP_PACKET_SIZE)
        return false;
    const int leap = d[0] >> 6, version = d[0] >> 3 & 7, mode = d[0] & 7, stratum = d[1];
    // Root delay / 2 + root dispersion under 16 s, in seconds as doubles: exact for 32-bit words.
    const double rootDistance = Word(&d[4]) / 65536.0 / 2 + Word(&d[8]) / 65536.0;
    return leap != 3 && version >= 1 && version <= 4 && mode == 4 && stratum >= 1 &&
           stratum <= 15 && rootDistance < 16 && std::memcmp(&d[24], &request[40], 8) == 0 &&
           NonZeroTimestamp(&d[32]) && NonZeroTimestamp(&d[40]);
}

Arrival GenuineAnswer(const SntpPacket& request) {
    Arrival a{{SERVER, PORT}, std::vector<std::uint8_t>(SNTP_PACKET_SIZE, 0)};
    a.bytes[0] = 0x0C;
    a.bytes[1] = 2;
    std::memcpy(&a.bytes[24], &request[40], 8);
    std::memcpy(&a.bytes[32], "\xBF\x45\x48\x81\x12\x34\x56\x00", 8);
    std::memcpy(&a.bytes[40], "\xBF\x45\x48\x81\x12\x34\x56\x78", 8);
    return a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || size > MAX_INPUT)
        return -1;
    const SntpPacket request = BuildSntpRequest(1'000'000'000, Word(data));
    std::vector<Arrival> arrivals;
    for (std::size_t at = 4; at + 2 <= size;) {
        const CUdpSource sources[] = {{SERVER, PORT}, {SERVER, PORT + 1}, {SERVER + 1, PORT}};
        const bool icmpError = data[at] % 4 == 3;
        const CUdpSource source = sources[data[at] % 4 % 3];
        const std::size_t length =
            std::min<std::size_t>(data[at + 1] % (MAX_DATAGRAM + 1), size - at - 2);
        arrivals.push_back({source, {data + at + 2, data + at + 2 + length}, icmpError});
        at += 2 + length;
    }
    arrivals.push_back(GenuineAnswer(request));

    std::size_t expected = arrivals.size() - 1;
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        if (KeepsEveryRule(request, arrivals[i])) {
            expected = i;
            break;
        }
    }

    std::size_t next = 0;
    SntpTimestamp transmit;
    const int result = AwaitSntpReply(
        request, SERVER, PORT,
        [&](std::span<std::uint8_t> buffer, std::size_t& received, CUdpSource& source) {
            if (next == arrivals.size())
                return SOCKERR_TIMEDOUT;
            const Arrival& a = arrivals[next++];
            if (a.icmpError)
                return SOCKERR_CONNRESET;
            source = a.source;
            if (a.bytes.size() > buffer.size())
                return SOCKERR_MSGSIZE;
            std::copy(a.bytes.begin(), a.bytes.end(), buffer.begin());
            received = a.bytes.size();
            return SOCKERR_NONE;
        },
        transmit);

    Require(result == SOCKERR_NONE);
    Require(next == expected + 1);
    const std::uint8_t* taken = arrivals[expected].bytes.data();
    Require(transmit.m_nSeconds == Word(taken + 40) && transmit.m_nFraction == Word(taken + 44));

    // The reference timestamp, which nothing reads, serves as the two tick readings (in
    // microseconds, so up to 71 minutes apart, wrapped or not).
    const std::uint32_t startTick = Word(taken + 16);
    const std::uint32_t endTick = Word(taken + 20);
    const std::uint64_t elapsedUs = static_cast<std::uint32_t>(endTick - startTick);
    const SntpResult time =
        SntpResultFromReply(transmit, startTick, std::uint64_t{startTick} + elapsedUs);
    Require(time.m_nMilliseconds < 1000);
    Require(time.m_nHalfRoundTrip == elapsedUs / 2 / 1000);
    // Against the same time worked out in doubles: within the rounding of a millisecond.
    const double exactMs =
        transmit.m_nFraction / 4294967296.0 * 1000 + static_cast<double>(elapsedUs) / 2000.0;
    const double givenMs =
        static_cast<std::uint32_t>(time.m_nSeconds - (transmit.m_nSeconds - NTP_TO_UNIX_SECONDS)) *
            1000.0 +
        time.m_nMilliseconds;
    Require(givenMs - exactMs <= 0.5 + 1e-6 && exactMs - givenMs < 0.5 + 0.002);
    return 0;
}
