// The fault server's control datagrams go to its SNTP port; it tells them apart by their text.
#include "tests/sntp/FaultServerControl.h"

#include <cstdint>

#include "tests/sntp/ControlDatagram.h"

namespace {

// Turns a test's wishes into the fault server's control texts and its text answers back into
// values. Each call is one question and answer through Ask, with no state kept here.
constexpr std::uint16_t FAULT_SERVER_PORT = 123;

} // namespace

// False both when the server refuses a name and when it does not answer.
bool CFaultServerControl::SetMode(const std::string& mode) {
    return Ask("MODE " + mode) == "OK";
}

std::optional<int> CFaultServerControl::RequestCount() {
    const std::optional<std::string> answer = Ask("COUNT");
    if (!answer)
        return std::nullopt;
    return std::stoi(*answer);
}

std::optional<std::vector<std::uint8_t>> CFaultServerControl::LastRequest() {
    const std::optional<std::string> hex = Ask("LAST");
    // An odd number of digits cannot be whole bytes. Before the first request the text is empty
    // and gives an empty vector, not a missing value.
    if (!hex || hex->size() % 2)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex->size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex->substr(i, 2), nullptr, 16)));
    return bytes;
}

std::optional<std::string> CFaultServerControl::Ask(const std::string& text) {
    return AskTestServer(FAULT_SERVER_IPV4, FAULT_SERVER_PORT, text);
}
