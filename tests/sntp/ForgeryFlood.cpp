// The forger's orders, sent to where the SNTP fixture runs it.
#include "tests/sntp/ForgeryFlood.h"

#include "tests/sntp/ControlDatagram.h"

namespace {

constexpr std::uint32_t FORGER_IPV4 = 0x7F000006;
constexpr std::uint16_t FORGER_PORT = 123;

std::string Order(ForgeryKind kind) {
    switch (kind) {
    case ForgeryKind::Spoof:
        return "SPOOF ";
    case ForgeryKind::Stray:
        return "STRAY ";
    case ForgeryKind::PortUnreachable:
        return "UNREACH ";
    }
    return {};
}

std::string Dotted(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 0xFF) + "." +
           std::to_string(address >> 8 & 0xFF) + "." + std::to_string(address & 0xFF);
}

} // namespace

CForgeryFlood::CForgeryFlood(ForgeryKind kind, std::uint32_t server)
    : m_answer(AskTestServer(FORGER_IPV4, FORGER_PORT, Order(kind) + Dotted(server))) {}

CForgeryFlood::~CForgeryFlood() {
    Stop();
}

std::optional<std::uint64_t> CForgeryFlood::Stop() {
    if (!Flooding())
        return std::nullopt;
    m_answer.reset();
    const std::optional<std::string> answer = AskTestServer(FORGER_IPV4, FORGER_PORT, "QUIET");
    if (!answer || !answer->starts_with("OK "))
        return std::nullopt;
    return std::stoull(answer->substr(3));
}
