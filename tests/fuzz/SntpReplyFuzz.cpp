// libFuzzer target: whatever arrives at the client's port during one exchange, followed by the
// server's genuine answer. The input is the request's random fraction (4 bytes), then datagrams,
// each as a source byte (server:123, server:124, another address), a length byte (over 48: too
// long for the buffer) and its bytes. No datagram that breaks a rule may be taken, nor may any of
// them end the wait: the first datagram that keeps every rule is taken, and the genuine answer when
// none does. The reply handling must never read past a datagram (AddressSanitizer watches).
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
};

std::uint32_t Word(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           at[3];
}

void Require(bool rule) {
    if (!rule)
        std::abort();
}

// The rules, written out again apart from the code under test.
bool KeepsEveryRule(const SntpPacket& request, const Arrival& a) {
    const std::vector<std::uint8_t>& d = a.bytes;
    return a.source.m_nAddress == SERVER && a.source.m_nPort == PORT &&
           d.size() == SNTP_PACKET_SIZE && d[0] >> 6 != 3 && d[1] != 0 &&
           std::memcmp(&d[24], &request[40], 8) == 0 && (Word(&d[40]) != 0 || Word(&d[44]) != 0);
}

Arrival GenuineAnswer(const SntpPacket& request) {
    Arrival a{{SERVER, PORT}, std::vector<std::uint8_t>(SNTP_PACKET_SIZE, 0)};
    a.bytes[0] = 0x0C;
    a.bytes[1] = 2;
    std::memcpy(&a.bytes[24], &request[40], 8);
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
        const CUdpSource source = sources[data[at] % 3];
        const std::size_t length =
            std::min<std::size_t>(data[at + 1] % (MAX_DATAGRAM + 1), size - at - 2);
        arrivals.push_back({source, {data + at + 2, data + at + 2 + length}});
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

    // The root delay and dispersion words, which nothing reads, serve as the two tick readings.
    const std::uint32_t startTick = Word(taken + 4);
    const std::uint32_t endTick = Word(taken + 8);
    const SntpResult time = SntpResultFromReply(transmit, startTick, endTick);
    Require(time.m_nMilliseconds < 1000);
    Require(time.m_nHalfRoundTrip == static_cast<std::uint32_t>(endTick - startTick) / 2);
    return 0;
}
