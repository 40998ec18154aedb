// CSntpClient over real UDP on loopback: against our fault-injecting server for every way a
// reply can go wrong, and against chrony as a real server, also while our forger floods the
// client's port.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>
#include <thread>
#include <vector>

#include "core/sync/SntpClient.h"
#include "core/sync/SocketError.h"
#include "core/sync/UdpSocket.h"
#include "tests/sntp/FaultServerControl.h"
#include "tests/sntp/ForgeryFlood.h"

#ifdef _WIN32
#include <winsock2.h>

using NativeSocket = SOCKET;
using SocketLength = int;
void CloseNativeSocket(SOCKET handle) {
    closesocket(handle);
}
#else
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using NativeSocket = int;
using SocketLength = socklen_t;
void CloseNativeSocket(int handle) {
    close(handle);
}
#endif

#ifdef _WIN32

namespace {

// The program starts Windows Sockets before any client exists; so does this test.
class CSocketsStarted : public testing::Environment {
public:
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    }
    void TearDown() override { WSACleanup(); }
};

testing::Environment* const g_sockets = testing::AddGlobalTestEnvironment(new CSocketsStarted);

} // namespace
#endif

namespace {

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Whether a socket that asks to share a port, by every means the system offers, gets it.
bool SharingBindSucceeds(std::uint32_t address, std::uint16_t port) {
    const NativeSocket handle = socket(AF_INET, SOCK_DGRAM, 0);
    const int on = 1;
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
#ifdef SO_REUSEPORT
    setsockopt(handle, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
#endif
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address);
    local.sin_port = htons(port);
    const bool bound = bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    CloseNativeSocket(handle);
    return bound;
}

// Whether a socket on the client's port that is connected to the server, as a careless client's
// would be, hears of an ICMP error within a moment: proof that the forged ones arrive.
bool ConnectedSocketHearsAnIcmpError(std::uint32_t server) {
    const NativeSocket handle = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(1024);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_addr.s_addr = htonl(server);
    remote.sin_port = htons(123);
    int error = 0;
    if (bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
        connect(handle, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SocketLength length = sizeof error;
        getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length);
    }
    CloseNativeSocket(handle);
    return error != 0;
}

long long ResultMs(std::uint32_t seconds, std::uint16_t milliseconds) {
    return static_cast<long long>(seconds) * 1000 + milliseconds;
}

class SntpLoopback : public testing::Test {
protected:
    void SetUp() override { m_client.m_nTimeoutSec = 1; }

    void UseMode(const std::string& mode) { ASSERT_TRUE(m_server.SetMode(mode)) << mode; }

    bool Exchange(const CString& server) {
        return m_client.Exchange(server, m_nSeconds, m_nMilliseconds, m_nHalfRoundTrip);
    }

    // The fault server stamps its reply with this machine's clock while the exchange runs. The
    // time given is rounded to the nearest millisecond, `after` and the half round trip are cut to
    // whole ones: each may lie up to a millisecond below what it stands for.
    void ExpectTheServersTimeBetween(long long before, long long after) const {
        EXPECT_GE(ResultMs(m_nSeconds, m_nMilliseconds), before - 1);
        EXPECT_LE(ResultMs(m_nSeconds, m_nMilliseconds), after + m_nHalfRoundTrip + 2);
    }

    CSntpClient m_client;
    CFaultServerControl m_server;
    // Values no exchange gives, to see that a failed one leaves them alone.
    std::uint32_t m_nSeconds = 77;
    std::uint16_t m_nMilliseconds = 7777;
    std::uint32_t m_nHalfRoundTrip = 77;
};

TEST_F(SntpLoopback, AGoodReplyGivesTheServersTimeInOneDatagramEachWay) {
    UseMode("good");
    const long long before = NowMs();
    ASSERT_TRUE(Exchange(FAULT_SERVER_ADDRESS)) << m_client.m_nLastError;
    ExpectTheServersTimeBetween(before, NowMs());
    EXPECT_LT(m_nMilliseconds, 1000);
    EXPECT_EQ(m_client.m_nLastError, 0);
    EXPECT_EQ(m_server.RequestCount(), 1);
}

// When the loop stops depends on the round trips the machine happens to measure (the policy itself
// is tested with scripted exchanges); over the wire a query is never one exchange, never more
// than six.
TEST_F(SntpLoopback, AQueryMakesTwoToSixExchanges) {
    UseMode("good");
    ASSERT_TRUE(m_client.Query(FAULT_SERVER_ADDRESS, m_nSeconds, m_nMilliseconds));
    const auto requests = m_server.RequestCount();
    ASSERT_TRUE(requests.has_value());
    EXPECT_GE(*requests, 2);
    EXPECT_LE(*requests, 6);
}

// Every kind of datagram the fault server sends that a careful client refuses.
constexpr const char* REFUSED_KINDS[] = {"wrongport",   "wrongaddress", "short",    "long",
                                         "zero",        "li3",          "stratum0", "stratum16",
                                         "mode3",       "mode5",        "version0", "version7",
                                         "zeroreceive", "distance16",   "forged"};

std::string AllRefusedKindsThen(const std::string& last) {
    std::string modes;
    for (const char* kind : REFUSED_KINDS)
        modes += std::string(kind) + ",";
    return modes + last;
}

TEST_F(SntpLoopback, RefusedDatagramsLeaveTheExchangeWaitingUntilItsDeadline) {
    for (const char* mode : REFUSED_KINDS) {
        UseMode(mode);
        EXPECT_FALSE(Exchange(FAULT_SERVER_ADDRESS)) << mode;
        EXPECT_EQ(m_client.m_nLastError, SOCKERR_TIMEDOUT) << mode;
        EXPECT_EQ(m_nSeconds, 77u) << mode;
        EXPECT_EQ(m_nMilliseconds, 7777u) << mode;
        EXPECT_EQ(m_nHalfRoundTrip, 77u) << mode;
        EXPECT_EQ(m_server.RequestCount(), 1) << mode;
    }
}

TEST_F(SntpLoopback, RefusedDatagramsBeforeTheAnswerDoNotEndTheExchange) {
    UseMode(AllRefusedKindsThen("good"));
    const long long before = NowMs();
    ASSERT_TRUE(Exchange(FAULT_SERVER_ADDRESS)) << m_client.m_nLastError;
    ExpectTheServersTimeBetween(before, NowMs());
    EXPECT_EQ(m_server.RequestCount(), 1);
}

// Strays at once and after 0.7 s, the answer after 1.4 s: past the deadline of 1 s from the send,
// though within 1 s of the last stray.
TEST_F(SntpLoopback, RefusedDatagramsDoNotMoveTheDeadline) {
    UseMode("wrongport,pause,wrongaddress,pause,good 700");
    EXPECT_FALSE(Exchange(FAULT_SERVER_ADDRESS));
    EXPECT_EQ(m_client.m_nLastError, SOCKERR_TIMEDOUT);
    EXPECT_EQ(m_nSeconds, 77u);
}

// The fraction is what a forger would have to guess: every bit of it must be drawn anew. In 32
// requests a 32-bit draw repeats a high half about once in a hundred runs; a draw cut to fewer
// bits, or one the clock gives, repeats them nearly every time.
TEST_F(SntpLoopback, EveryRequestCarriesOurSecondAndAFractionOfItsOwn) {
    constexpr std::size_t REQUESTS = 32;
    UseMode("good");
    std::set<std::uint32_t> highHalves;
    std::set<std::uint32_t> lowHalves;
    for (std::size_t i = 0; i < REQUESTS; ++i) {
        const auto before = static_cast<std::uint32_t>(std::time(nullptr));
        ASSERT_TRUE(Exchange(FAULT_SERVER_ADDRESS)) << m_client.m_nLastError;
        const auto after = static_cast<std::uint32_t>(std::time(nullptr));
        const auto seen = m_server.LastRequest();
        ASSERT_TRUE(seen.has_value());
        const std::vector<std::uint8_t>& request = *seen;
        ASSERT_EQ(request.size(), 48u);
        EXPECT_EQ(request[0], 0x0B);
        EXPECT_TRUE(std::all_of(request.begin() + 1, request.begin() + 40,
                                [](std::uint8_t b) { return b == 0; }));
        const auto word = [&](std::size_t at) {
            return std::uint32_t{request[at]} << 24 | std::uint32_t{request[at + 1]} << 16 |
                   std::uint32_t{request[at + 2]} << 8 | request[at + 3];
        };
        EXPECT_GE(word(40) - 2208988800u, before);
        EXPECT_LE(word(40) - 2208988800u, after);
        highHalves.insert(word(44) >> 16);
        lowHalves.insert(word(44) & 0xFFFF);
    }
    EXPECT_GE(highHalves.size(), REQUESTS - 2) << "the fraction's high bits repeat";
    EXPECT_GE(lowHalves.size(), REQUESTS - 2) << "the fraction's low bits repeat";
}

TEST_F(SntpLoopback, TheExchangeAfterARefusedReplySendsANewRequest) {
    UseMode("wrongport");
    ASSERT_FALSE(Exchange(FAULT_SERVER_ADDRESS));
    UseMode("good");
    EXPECT_TRUE(Exchange(FAULT_SERVER_ADDRESS)) << m_client.m_nLastError;
    EXPECT_EQ(m_server.RequestCount(), 1);
}

TEST_F(SntpLoopback, SilenceTimesOutAfterTheTimeout) {
    UseMode("silence");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Exchange(FAULT_SERVER_ADDRESS));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(m_client.m_nLastError, SOCKERR_TIMEDOUT);
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_EQ(m_server.RequestCount(), 1);
}

TEST_F(SntpLoopback, ADelayedReplyShowsInTheHalfRoundTrip) {
    UseMode("delay 400");
    ASSERT_TRUE(Exchange(FAULT_SERVER_ADDRESS)) << m_client.m_nLastError;
    EXPECT_GE(m_nHalfRoundTrip, 200u);
    EXPECT_LT(m_nHalfRoundTrip, 400u);
}

TEST_F(SntpLoopback, AHeldLocalPortFailsEveryExchangeAtTheBind) {
    UseMode("good");
    CUdpSocket holder;
    ASSERT_EQ(holder.Open(), 0);
    ASSERT_EQ(holder.Bind(1024), 0);
    EXPECT_FALSE(m_client.Query(FAULT_SERVER_ADDRESS, m_nSeconds, m_nMilliseconds));
    EXPECT_EQ(m_client.m_nLastError, SOCKERR_ADDRINUSE);
    EXPECT_EQ(m_server.RequestCount(), 0);
}

// Whoever could bind the port beside us, on every address or on the loopback one alone, would read
// the replies meant for us.
TEST_F(SntpLoopback, WhileAnExchangeWaitsNobodyElseCanBindItsPort) {
    UseMode("silence");
    std::thread exchange([&] { Exchange(FAULT_SERVER_ADDRESS); });
    // Well within the exchange's second of waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const bool anyAddress = SharingBindSucceeds(0, 1024);
    const bool loopback = SharingBindSucceeds(0x7F000001, 1024);
    exchange.join();
    EXPECT_EQ(m_server.RequestCount(), 1) << "the exchange did not hold the port";
    EXPECT_FALSE(anyAddress);
    EXPECT_FALSE(loopback);
}

// ICMP "port unreachable" errors, forged from the server's address about our request, one a
// millisecond while the server takes 0.3 s to answer: anyone can send them, so they must not end
// the exchange nor fail the query.
TEST_F(SntpLoopback, ForgedPortUnreachableErrorsDoNotEndTheExchange) {
    CForgeryFlood flood(ForgeryKind::PortUnreachable, FAULT_SERVER_IPV4);
    if (flood.NoRawSocket())
        GTEST_SKIP() << FORGER_NEEDS_ROOT;
    ASSERT_TRUE(flood.Flooding()) << flood.Answer();
    ASSERT_TRUE(ConnectedSocketHearsAnIcmpError(FAULT_SERVER_IPV4))
        << "the forged errors do not reach the client's port";
    UseMode("pause,good 300");
    const long long before = NowMs();
    ASSERT_TRUE(Exchange(FAULT_SERVER_ADDRESS)) << m_client.m_nLastError;
    ExpectTheServersTimeBetween(before, NowMs());
    EXPECT_GE(m_nHalfRoundTrip, 150u);
    EXPECT_TRUE(m_client.Query(FAULT_SERVER_ADDRESS, m_nSeconds, m_nMilliseconds))
        << m_client.m_nLastError;
    const auto sent = flood.Stop();
    ASSERT_TRUE(sent.has_value());
    EXPECT_GT(*sent, 300u);
}

TEST_F(SntpLoopback, ANameThatDoesNotResolveFailsBeforeSending) {
    UseMode("good");
    for (const wchar_t* name : {L"nonexistent.invalid", L"時計.invalid"}) {
        EXPECT_FALSE(Exchange(name));
        // A resolver that answers says the name does not exist; one that cannot be reached (a
        // machine without a network) says to try again. Either way nothing was sent.
        EXPECT_TRUE(m_client.m_nLastError == SOCKERR_HOST_NOT_FOUND ||
                    m_client.m_nLastError == SOCKERR_TRY_AGAIN)
            << m_client.m_nLastError;
    }
}

TEST_F(SntpLoopback, ChronyGivesItsOwnTimeByAddressAndByName) {
    for (const wchar_t* server : {CHRONY_ADDRESS, L"localhost"}) {
        const long long before = NowMs();
        ASSERT_TRUE(m_client.Query(server, m_nSeconds, m_nMilliseconds)) << m_client.m_nLastError;
        const long long after = NowMs();
        // chrony serves this machine's clock a day ahead, so the time is chrony's and not ours;
        // a few milliseconds allow for its own reading of the clock.
        const long long result = ResultMs(m_nSeconds, m_nMilliseconds);
        EXPECT_GE(result, before + CHRONY_OFFSET_MS - 5);
        EXPECT_LE(result, after + CHRONY_OFFSET_MS + 5);
    }
}

// The forger floods from the first query to the last, at its full rate: replies a day ahead that
// claim to be chrony's, or that come from beside it. Every answer must be chrony's time. A client
// that reads more slowly than the flood arrives (Wine's, on a loaded machine) can find chrony's
// reply crowded out of a full socket queue: that query times out, which delays a
// synchronisation but never sets a forged time, so it may happen now and then, and only so.
TEST_F(SntpLoopback, ChronyAtTheTrueTimeWinsOverAForgeryFlood) {
    constexpr int QUERIES = 25;
    m_client.m_nTimeoutSec = 5;
    for (const ForgeryKind kind : {ForgeryKind::Spoof, ForgeryKind::Stray}) {
        const char* what = kind == ForgeryKind::Spoof ? "spoofed" : "stray";
        CForgeryFlood flood(kind, TRUE_TIME_CHRONY_IPV4);
        if (flood.NoRawSocket())
            GTEST_SKIP() << FORGER_NEEDS_ROOT;
        ASSERT_TRUE(flood.Flooding()) << flood.Answer();
        int answered = 0;
        int crowdedOut = 0;
        for (int i = 0; answered < QUERIES && crowdedOut <= QUERIES / 5; ++i) {
            const long long before = NowMs();
            if (!m_client.Query(TRUE_TIME_CHRONY_ADDRESS, m_nSeconds, m_nMilliseconds)) {
                ASSERT_EQ(m_client.m_nLastError, SOCKERR_TIMEDOUT) << what << " query " << i;
                ++crowdedOut;
                continue;
            }
            ++answered;
            const long long after = NowMs();
            const long long result = ResultMs(m_nSeconds, m_nMilliseconds);
            EXPECT_GE(result, before - 5) << what << " query " << i;
            EXPECT_LE(result, after + 5) << what << " query " << i;
        }
        EXPECT_EQ(answered, QUERIES) << what << ": " << crowdedOut << " timed out";
        const auto sent = flood.Stop();
        ASSERT_TRUE(sent.has_value());
        EXPECT_GT(*sent, 0u) << what;
    }
}

} // namespace
