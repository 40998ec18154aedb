// The request layout, the reply rules and the time arithmetic of one SNTP exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/sync/SntpPacket.h"

namespace {

// Checks the bytes of an SNTP request, the time worked out from a reply's transmit timestamp and
// two tick readings, and the rules by which a reply is accepted. The reply tests share REQUEST:
// GoodReply echoes its transmit timestamp, each case then changes a fresh copy, and
// AcceptSntpReply judges the result. NTP seconds start in 1900, 2'208'988'800 before the Unix
// epoch, so Unix second 1'000'000'000 is 0xBF454880 on the wire.
TEST(SntpRequest, CarriesVersionOneClientModeOurSecondsSince1900AndTheFractionGiven) {
    SntpPacket expected{};
    // 0x0B is 00 001 011 in binary: leap indicator 0, version 1, mode 3 (client).
    expected[0] = 0x0B;
    const std::uint8_t transmit[] = {0xBF, 0x45, 0x48, 0x80, 0x9E, 0x37, 0x79, 0xB9};
    // The transmit timestamp fills bytes 40 to 47, most significant byte first. The comparison
    // covers the whole packet, so a stray non-zero byte elsewhere fails too.
    std::copy(std::begin(transmit), std::end(transmit), expected.begin() + 40);
    EXPECT_EQ(BuildSntpRequest(1'000'000'000, 0x9E3779B9), expected);
}

TEST(SntpRequest, TransmitSecondsWrapWithTheNtpEraOf2036) {
    struct Case {
        std::time_t now;
        std::uint8_t seconds[4];
    };
    // 2'085'978'495 + 2'208'988'800 is 2^32 - 1, the last value 32 bits hold; 17 seconds later the
    // count has passed zero and stands at 16.
    const Case cases[] = {
        {2'085'978'495, {0xFF, 0xFF, 0xFF, 0xFF}}, // 2036-02-07 06:28:15 UTC
        {2'085'978'512, {0x00, 0x00, 0x00, 0x10}},
        {2'147'483'648, {0x03, 0xAA, 0x7E, 0x80}}, // 2038-01-19 03:14:08 UTC
    };
    for (const Case& c : cases) {
        const SntpPacket request = BuildSntpRequest(c.now, 0);
        EXPECT_TRUE(std::equal(c.seconds, c.seconds + 4, request.begin() + 40)) << c.now;
    }
}

// Ticks are in microseconds; the time is rounded to the nearest millisecond only at the end.
TEST(SntpResult, WorkedExamples) {
    struct Case {
        std::uint32_t fraction;
        std::uint64_t startTick, endTick;
        std::uint32_t halfRoundTrip, seconds;
        std::uint16_t milliseconds;
    };
    // Where the counter wraps.
    constexpr std::uint64_t WRAP = 0;
    // The time is the server's transmit time plus half the round trip. First row: 0x80000000 is
    // 500 ms, the ticks differ by 90'000 µs, half of that is 45 ms, giving 545. In the row using
    // WRAP the start lies 16'000 below 2^64, yet unsigned subtraction still gives 32'000 µs, half
    // of it 16 ms.
    const Case cases[] = {
        {0x80000000, 10'000'000, 10'090'000, 45, 1'000'000'000, 545},
        {0x80000000, 10'000'000, 10'950'000, 475, 1'000'000'000, 975},
        // 937.5 + 100 ms: the half millisecond rounds up, into the next second.
        {0xF0000000, 10'000'000, 10'200'000, 100, 1'000'000'001, 38},
        {0, WRAP - 16'000, 16'000, 16, 1'000'000'000, 16},
        {0x80000000, 10'000'000, 13'000'000, 1'500, 1'000'000'002, 0},
        // Largest fraction: 999.999 ms and a little more rounds up into the next second.
        {0xFFFFFFFF, 0, 1, 0, 1'000'000'001, 0},
        // A loopback round trip of 0.15 ms; its half is kept to the microsecond.
        {0x80000000, 5, 155, 0, 1'000'000'000, 500},
        {0x80000000, 0, 999, 0, 1'000'000'000, 500},
        {0x80000000, 0, 1'000, 0, 1'000'000'000, 501},
        // 499.9998 µs after the second, cut to 499 µs; half of a 2 µs round trip makes it 0.5 ms.
        {0x0020C49B, 0, 0, 0, 1'000'000'000, 0},
        {0x0020C49B, 0, 2, 0, 1'000'000'000, 1},
        // The half round trip the retry policy compares is cut to whole milliseconds.
        {0, 0, 21'998, 10, 1'000'000'000, 11},
    };
    for (const Case& c : cases) {
        const SntpResult result =
            SntpResultFromReply({0xBF454880, c.fraction}, c.startTick, c.endTick);
        // Cut, not rounded: 21'998 µs halves to 10.999 ms and gives 10 here, while the same row's
        // time rounds to 11 ms.
        EXPECT_EQ(result.m_nHalfRoundTrip, c.halfRoundTrip) << c.fraction << " " << c.endTick;
        EXPECT_EQ(result.m_nSeconds, c.seconds) << c.fraction << " " << c.endTick;
        EXPECT_EQ(result.m_nMilliseconds, c.milliseconds) << c.fraction << " " << c.endTick;
    }
}

TEST(SntpResult, SecondsAfterTheNtpEraChangeAndAfter2038StayUnsigned) {
    struct Case {
        std::uint32_t ntpSeconds, unixSeconds;
    };
    // Unix seconds are the NTP seconds minus 0x83AA7E80, modulo 2^32. So 0x00000010 lands in 2036
    // rather than 1900, and 0x83AA7E7F, one below the offset, gives 0xFFFFFFFF instead of -1.
    const Case cases[] = {
        {0xFFFFFFFF, 2'085'978'495}, // the last second of NTP era 0
        {0x00000010, 2'085'978'512}, // 2036-02-07 06:28:32 UTC, era 1
        {0x03AA7E80, 0x80000000},    // 2038-01-19 03:14:08 UTC
        {0x83AA7E7F, 0xFFFFFFFF},    // 2106-02-07 06:28:15 UTC
    };
    for (const Case& c : cases)
        EXPECT_EQ(SntpResultFromReply({c.ntpSeconds, 0}, 0, 0).m_nSeconds, c.unixSeconds)
            << c.ntpSeconds;
}

const SntpPacket REQUEST = BuildSntpRequest(1'000'000'000, 0x9E3779B9);

// A reply as a well-behaved server sends it to REQUEST.
std::vector<std::uint8_t> GoodReply() {
    std::vector<std::uint8_t> reply(SNTP_PACKET_SIZE, 0);
    reply[0] = 0x0C; // LI 0, version 1, server mode
    reply[1] = 2;
    reply[5] = 0x01;  // root delay 1/256 s
    reply[10] = 0x02; // root dispersion 1/32 s
    // A server copies the request's transmit timestamp into the originate field, bytes 24 to 31;
    // this echo ties a reply to REQUEST.
    std::copy_n(REQUEST.begin() + 40, 8, reply.begin() + 24);
    // Receive time, then transmit time, both in the second after the request's, with fractions of
    // 63/256 and 64/256 s.
    const std::uint8_t times[] = {0xBF, 0x45, 0x48, 0x81, 0x3F, 0, 0, 0,
                                  0xBF, 0x45, 0x48, 0x81, 0x40, 0, 0, 0};
    std::copy(std::begin(times), std::end(times), reply.begin() + 32);
    return reply;
}

void PutWord(std::vector<std::uint8_t>& reply, std::size_t offset, std::uint32_t value) {
    // Network byte order: i = 0 shifts by 24 and stores the top byte. The index is unchecked, so
    // the reply must hold at least offset + 4 bytes.
    for (std::size_t i = 0; i < 4; ++i)
        reply[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Root delay and root dispersion, in units of 2^-16 s.
void SetRootDistance(std::vector<std::uint8_t>& reply, std::uint32_t delay,
                     std::uint32_t dispersion) {
    PutWord(reply, 4, delay);
    PutWord(reply, 8, dispersion);
}

TEST(SntpReply, AcceptsOnlyWholeAnswersToOurRequestFromASynchronisedServer) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so each converts to this plain function pointer.
        void (*change)(std::vector<std::uint8_t>&);
        bool accepted;
    };
    // Byte 0 packs leap indicator (2 bits), version (3) and mode (3): 0x24 is 0, 4, 4. Root
    // distance is half the delay plus the dispersion and must stay below 16 s, 0x00100000 in these
    // units; a delay of 0x001FFFFF alone comes to just under that and passes. A timestamp counts
    // as missing only if all eight bytes are zero: seconds of 0 with a fraction are a real moment
    // in 2036.
    const Case cases[] = {
        {"good", [](auto&) {}, true},
        {"leap second announced", [](auto& r) { r[0] |= 0x40; }, true},
        {"version 4", [](auto& r) { r[0] = 0x24; }, true},
        {"version 3", [](auto& r) { r[0] = 0x1C; }, true},
        {"transmit seconds 0 in the 2036 era", [](auto& r) { std::fill_n(r.begin() + 40, 4, 0); },
         true},
        {"receive seconds 0 in the 2036 era", [](auto& r) { std::fill_n(r.begin() + 32, 4, 0); },
         true},
        {"stratum 1", [](auto& r) { r[1] = 1; }, true},
        {"stratum 15", [](auto& r) { r[1] = 15; }, true},
        {"root distance 0", [](auto& r) { SetRootDistance(r, 0, 0); }, true},
        {"root dispersion just under 16 s", [](auto& r) { SetRootDistance(r, 0, 0x000FFFFF); },
         true},
        {"root delay just under 32 s", [](auto& r) { SetRootDistance(r, 0x001FFFFF, 0); }, true},
        {"empty", [](auto& r) { r.clear(); }, false},
        {"one byte short", [](auto& r) { r.pop_back(); }, false},
        {"one byte long", [](auto& r) { r.push_back(0); }, false},
        {"unsynchronised (LI 3)", [](auto& r) { r[0] |= 0xC0; }, false},
        {"mode 0", [](auto& r) { r[0] = 0x08; }, false},
        {"symmetric active (mode 1)", [](auto& r) { r[0] = 0x09; }, false},
        {"symmetric passive (mode 2)", [](auto& r) { r[0] = 0x0A; }, false},
        {"our own request reflected (mode 3)", [](auto& r) { r[0] = 0x0B; }, false},
        {"broadcast (mode 5)", [](auto& r) { r[0] = 0x0D; }, false},
        {"control (mode 6)", [](auto& r) { r[0] = 0x0E; }, false},
        {"private (mode 7)", [](auto& r) { r[0] = 0x0F; }, false},
        {"version 0", [](auto& r) { r[0] = 0x04; }, false},
        {"version 5", [](auto& r) { r[0] = 0x2C; }, false},
        {"version 7", [](auto& r) { r[0] = 0x3C; }, false},
        {"kiss-o'-death (stratum 0)", [](auto& r) { r[1] = 0; }, false},
        {"not synchronised (stratum 16)", [](auto& r) { r[1] = 16; }, false},
        {"stratum 255", [](auto& r) { r[1] = 255; }, false},
        {"root dispersion 16 s", [](auto& r) { SetRootDistance(r, 0, 0x00100000); }, false},
        {"root delay 32 s", [](auto& r) { SetRootDistance(r, 0x00200000, 0); }, false},
        // 31.99998 / 2 + 0.00002 s: 16 s and a hair, which halving the delay first would lose.
        {"root distance a hair over 16 s", [](auto& r) { SetRootDistance(r, 0x001FFFFF, 1); },
         false},
        {"root delay with its top bit set", [](auto& r) { SetRootDistance(r, 0x80000000, 0); },
         false},
        {"both words at their largest", [](auto& r) { SetRootDistance(r, 0xFFFFFFFF, 0xFFFFFFFF); },
         false},
        {"originate seconds not ours", [](auto& r) { r[27] ^= 1; }, false},
        {"originate fraction not ours", [](auto& r) { r[31] ^= 1; }, false},
        {"originate our second with fraction 0", [](auto& r) { std::fill_n(r.begin() + 28, 4, 0); },
         false},
        {"originate zero", [](auto& r) { std::fill_n(r.begin() + 24, 8, 0); }, false},
        {"zero receive timestamp", [](auto& r) { std::fill_n(r.begin() + 32, 8, 0); }, false},
        {"zero transmit timestamp", [](auto& r) { std::fill_n(r.begin() + 40, 8, 0); }, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> reply = GoodReply();
        c.change(reply);
        // Marker values: a refused reply must leave the caller's timestamp as it was.
        SntpTimestamp transmit{7, 7};
        EXPECT_EQ(AcceptSntpReply(REQUEST, reply, transmit), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(transmit.m_nSeconds, 7u) << c.what;
            EXPECT_EQ(transmit.m_nFraction, 7u) << c.what;
        }
    }
}

TEST(SntpReply, GivesTheTransmitTimestamp) {
    SntpTimestamp transmit;
    ASSERT_TRUE(AcceptSntpReply(REQUEST, GoodReply(), transmit));
    EXPECT_EQ(transmit.m_nSeconds, 0xBF454881u);
    // The receive timestamp has the same seconds but fraction 0x3F000000, so only this check would
    // notice the wrong field being read.
    EXPECT_EQ(transmit.m_nFraction, 0x40000000u);
}

} // namespace
