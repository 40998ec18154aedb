// CSntpClient: one UDP round trip from local port 1024 to port 123, and the retries around it.
#include "core/sync/SntpClient.h"

#include <chrono>
#include <string>

#include "core/sync/SecureRandom.h"
#include "core/sync/SntpPacket.h"
#include "core/sync/SntpQueryPolicy.h"
#include "core/sync/SntpReplyWait.h"
#include "core/sync/SocketError.h"
#include "core/sync/TickClock.h"
#include "core/sync/UdpSocket.h"

namespace {

constexpr std::uint16_t SNTP_CLIENT_PORT = 1024;
constexpr std::uint16_t SNTP_SERVER_PORT = 123;

// Host names are ASCII: a name with any other character cannot resolve, and cut down to bytes it
// would only hand the resolver some other name.
int ResolveServer(const CString& server, std::uint32_t& address) {
    std::string name;
    for (const wchar_t c : server.Str()) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code == 0 || code > 0x7F)
            return SOCKERR_HOST_NOT_FOUND;
        name += static_cast<char>(code);
    }
    return ResolveIPv4(name, address);
}

// The next datagram within the time left until `timeoutSec` after the send; the deadline stays
// where it was, however many datagrams come before the reply.
int ReceiveBeforeDeadline(CUdpSocket& socket, std::uint64_t sentTick, int timeoutSec,
                          std::span<std::uint8_t> buffer, std::size_t& received,
                          CUdpSource& source) {
    const std::chrono::microseconds elapsed(
        static_cast<std::chrono::microseconds::rep>(TickMicroseconds() - sentTick));
    const auto left = std::chrono::seconds(timeoutSec) - elapsed;
    if (left.count() < 0)
        return SOCKERR_TIMEDOUT;
    // Rounded up, so the wait never ends before the deadline.
    if (const int error = socket.WaitReadable(std::chrono::ceil<std::chrono::milliseconds>(left)))
        return error;
    return socket.ReceiveFrom(buffer, received, source);
}

} // namespace

CSntpClient::CSntpClient() : m_nRetries(5), m_nTimeoutSec(5), m_nLastError(0) {}

bool CSntpClient::Fail(int error) {
    m_nLastError = error;
    return false;
}

bool CSntpClient::Exchange(const CString& server, std::uint32_t& seconds,
                           std::uint16_t& milliseconds, std::uint32_t& halfRoundTrip) {
    std::uint32_t address = 0;
    if (const int error = ResolveServer(server, address))
        return Fail(error);
    // Drawn before the port opens: anything that arrives there before our request is sent only
    // fills the queue in front of the reply.
    std::uint32_t fraction = 0;
    if (!SecureRandomWord(fraction))
        return Fail(SOCKERR_SYSCALLFAILURE);
    CUdpSocket socket;
    if (const int error = socket.Open())
        return Fail(error);
    if (const int error = socket.Bind(SNTP_CLIENT_PORT))
        return Fail(error);

    const std::time_t now = std::time(nullptr);
    const std::uint64_t startTick = TickMicroseconds();
    const SntpPacket request = BuildSntpRequest(now, fraction);
    if (const int error = socket.SendTo(request, address, SNTP_SERVER_PORT))
        return Fail(error);

    SntpTimestamp transmit;
    if (const int error = AwaitSntpReply(
            request, address, SNTP_SERVER_PORT,
            [&](std::span<std::uint8_t> buffer, std::size_t& received, CUdpSource& source) {
                return ReceiveBeforeDeadline(socket, startTick, m_nTimeoutSec, buffer, received,
                                             source);
            },
            transmit))
        return Fail(error);
    const std::uint64_t endTick = TickMicroseconds();

    const SntpResult result = SntpResultFromReply(transmit, startTick, endTick);
    seconds = result.m_nSeconds;
    milliseconds = result.m_nMilliseconds;
    halfRoundTrip = result.m_nHalfRoundTrip;
    return true;
}

bool CSntpClient::Query(const CString& server, std::uint32_t& seconds,
                        std::uint16_t& milliseconds) {
    SntpResult last{seconds, milliseconds, 0};
    const bool succeeded = RunSntpQuery(
        m_nRetries,
        [&](SntpResult& result) {
            return Exchange(server, result.m_nSeconds, result.m_nMilliseconds,
                            result.m_nHalfRoundTrip);
        },
        SleepMilliseconds, last);
    seconds = last.m_nSeconds;
    milliseconds = last.m_nMilliseconds;
    return succeeded;
}
