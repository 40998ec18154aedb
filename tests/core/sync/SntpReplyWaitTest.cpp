// Which datagram ends the wait for a reply: scripted arrivals at the client's port.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/sync/SntpReplyWait.h"
#include "core/sync/SocketError.h"

namespace {

constexpr std::uint32_t SERVER = 0x7F000001;
constexpr std::uint16_t PORT = 123;
const SntpPacket REQUEST = BuildSntpRequest(1'000'000'000, 0x2545F491);

// What the socket gives on one receive.
struct Arrival {
    int error = SOCKERR_NONE;
    CUdpSource source{SERVER, PORT};
    std::vector<std::uint8_t> bytes;
};

// The server's answer to REQUEST, with `second` as its transmit seconds.
std::vector<std::uint8_t> Answer(std::uint8_t second) {
    std::vector<std::uint8_t> reply(SNTP_PACKET_SIZE, 0);
    reply[0] = 0x0C;
    reply[1] = 2;
    std::copy_n(REQUEST.begin() + 40, 8, reply.begin() + 24);
    reply[32] = 0xBF;
    reply[40] = 0xBF;
    reply[43] = second;
    return reply;
}

template <typename Change> std::vector<std::uint8_t> AnswerWith(Change change) {
    std::vector<std::uint8_t> reply = Answer(0x99);
    change(reply);
    return reply;
}

// Everything a stray or a forger might send before the answer; none of it may end the wait.
std::vector<Arrival> Strays() {
    return {
        {SOCKERR_NONE, {SERVER, PORT + 1}, Answer(0x99)},
        {SOCKERR_NONE, {SERVER + 1, PORT}, Answer(0x99)},
        {SOCKERR_MSGSIZE, {SERVER, PORT}, {}},
        {SOCKERR_NONE, {SERVER, PORT}, AnswerWith([](auto& r) { r.pop_back(); })},
        {SOCKERR_NONE, {SERVER, PORT}, AnswerWith([](auto& r) { r[0] |= 0xC0; })},
        {SOCKERR_NONE, {SERVER, PORT}, AnswerWith([](auto& r) { r[1] = 0; })},
        // The whole second with fraction 0: what a request without a random fraction carried.
        {SOCKERR_NONE, {SERVER, PORT}, AnswerWith([](auto& r) { std::fill_n(&r[28], 4, 0); })},
        {SOCKERR_NONE, {SERVER, PORT}, AnswerWith([](auto& r) { std::fill_n(&r[24], 8, 0); })},
        {SOCKERR_NONE, {SERVER, PORT}, AnswerWith([](auto& r) { std::fill_n(&r[40], 8, 0); })},
        {SOCKERR_NONE, {SERVER, PORT}, AnswerWith([](auto& r) { r[0] = 0x0B; })},
        // A forged ICMP "port unreachable", as Windows reports it.
        {SOCKERR_CONNRESET, {}, {}},
    };
}

std::vector<Arrival> Then(std::vector<Arrival> first, std::vector<Arrival> rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

TEST(SntpReplyWait, OnlyTheAnswerOrASocketFailureEndsTheWait) {
    struct Case {
        const char* what;
        std::vector<Arrival> arrivals;
        int result;
        std::uint32_t seconds; // of the transmit time taken; 7 when none was
        std::size_t received;  // arrivals consumed
    };
    const Case cases[] = {
        {"the answer alone", {{.bytes = Answer(1)}}, SOCKERR_NONE, 0xBF000001, 1},
        {"every kind of stray, then the answer", Then(Strays(), {{.bytes = Answer(2)}}),
         SOCKERR_NONE, 0xBF000002, 12},
        {"the first answer is taken",
         {{.bytes = Answer(3)}, {.bytes = Answer(4)}},
         SOCKERR_NONE,
         0xBF000003,
         1},
        {"strays until the deadline", Then(Strays(), {{.error = SOCKERR_TIMEDOUT, .bytes = {}}}),
         SOCKERR_TIMEDOUT, 7, 12},
        {"a socket failure among strays",
         Then(Strays(), {{.error = 10050, .bytes = {}}, {.bytes = Answer(5)}}), 10050, 7, 12},
    };
    for (const Case& c : cases) {
        std::size_t next = 0;
        SntpTimestamp transmit{7, 7};
        const int result = AwaitSntpReply(
            REQUEST, SERVER, PORT,
            [&](std::span<std::uint8_t> buffer, std::size_t& received, CUdpSource& source) {
                if (next == c.arrivals.size())
                    return SOCKERR_TIMEDOUT;
                const Arrival& a = c.arrivals[next++];
                std::copy(a.bytes.begin(), a.bytes.end(), buffer.begin());
                received = a.bytes.size();
                source = a.source;
                return a.error;
            },
            transmit);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(transmit.m_nSeconds, c.seconds) << c.what;
        EXPECT_EQ(next, c.received) << c.what;
    }
}

} // namespace
