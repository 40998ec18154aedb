// The fault server's control datagrams, sent from a port of the system's choosing.
#include "tests/sntp/FaultServerControl.h"

#include <cstdint>
#include <span>
#include <vector>

#include "sync/UdpSocket.h"

namespace {

constexpr std::uint32_t FAULT_SERVER_IPV4 = 0x7F000002;
constexpr std::uint16_t FAULT_SERVER_PORT = 123;
constexpr int ANSWER_TIMEOUT_SEC = 5;

} // namespace

bool CFaultServerControl::SetMode(const std::string& mode) {
    return Ask("MODE " + mode) == "OK";
}

std::optional<int> CFaultServerControl::RequestCount() {
    const std::optional<std::string> answer = Ask("COUNT");
    if (!answer)
        return std::nullopt;
    return std::stoi(*answer);
}

std::optional<std::string> CFaultServerControl::Ask(const std::string& text) {
    CUdpSocket socket;
    const std::vector<std::uint8_t> question(text.begin(), text.end());
    std::vector<std::uint8_t> answer(64);
    std::size_t received = 0;
    CUdpSource source;
    if (socket.Open() || socket.SendTo(question, FAULT_SERVER_IPV4, FAULT_SERVER_PORT) ||
        socket.WaitReadable(ANSWER_TIMEOUT_SEC) || socket.ReceiveFrom(answer, received, source))
        return std::nullopt;
    return std::string(answer.begin(), answer.begin() + static_cast<std::ptrdiff_t>(received));
}
