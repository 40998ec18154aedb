// Sent from a port of the system's choosing, never from the client's own.
#include "tests/sntp/ControlDatagram.h"

#include <chrono>
#include <span>
#include <vector>

#include "core/sync/UdpSocket.h"

namespace {

// Sends one text datagram to a test server from a fresh socket and returns the one reply as text.
// A failed step and a server silent for this long both end in no value.
constexpr std::chrono::seconds ANSWER_TIMEOUT(5);

} // namespace

std::optional<std::string> AskTestServer(std::uint32_t address, std::uint16_t port,
                                         const std::string& text) {
    CUdpSocket socket;
    const std::vector<std::uint8_t> question(text.begin(), text.end());
    std::vector<std::uint8_t> answer(512);
    std::size_t received = 0;
    CUdpSource source;
    // Each call gives a true value on failure, so the chain stops at the first step that fails.
    if (socket.Open() || socket.SendTo(question, address, port) ||
        socket.WaitReadable(ANSWER_TIMEOUT) || socket.ReceiveFrom(answer, received, source))
        return std::nullopt;
    return std::string(answer.begin(), answer.begin() + static_cast<std::ptrdiff_t>(received));
}
