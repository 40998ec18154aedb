// CSntpClient over real UDP on loopback: against our fault-injecting server for every way a
// reply can go wrong, and against chrony as a real server.
#include <gtest/gtest.h>

#include <chrono>

#include "sync/SntpClient.h"
#include "sync/SocketError.h"
#include "sync/UdpSocket.h"
#include "tests/sntp/FaultServerControl.h"

#ifdef _WIN32
#include <winsock2.h>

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
    const long long after = NowMs();
    // The server stamps its reply with this machine's clock while the exchange runs; the
    // millisecond is rounded down.
    EXPECT_GE(ResultMs(m_nSeconds, m_nMilliseconds), before - 1);
    EXPECT_LE(ResultMs(m_nSeconds, m_nMilliseconds), after + m_nHalfRoundTrip);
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

TEST_F(SntpLoopback, RepliesThatCouldSetAWrongTimeFailTheExchange) {
    struct Case {
        const char* mode;
        int error;
    };
    const Case cases[] = {
        {"wrongport", SOCKERR_TIMEDOUT}, {"wrongaddress", SOCKERR_TIMEDOUT},
        {"short", SOCKERR_TIMEDOUT},     {"long", SOCKERR_MSGSIZE},
        {"zero", SOCKERR_TIMEDOUT},      {"li3", SOCKERR_TIMEDOUT},
        {"stratum0", SOCKERR_TIMEDOUT},  {"forged", SOCKERR_TIMEDOUT},
    };
    for (const Case& c : cases) {
        UseMode(c.mode);
        EXPECT_FALSE(Exchange(FAULT_SERVER_ADDRESS)) << c.mode;
        EXPECT_EQ(m_client.m_nLastError, c.error) << c.mode;
        EXPECT_EQ(m_nSeconds, 77u) << c.mode;
        EXPECT_EQ(m_nMilliseconds, 7777u) << c.mode;
        EXPECT_EQ(m_nHalfRoundTrip, 77u) << c.mode;
        EXPECT_EQ(m_server.RequestCount(), 1) << c.mode;
    }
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

} // namespace
