// CForgeryFlood: our forger flooding the SNTP client's port for as long as the object lives, and
// chrony at this machine's own time, the server it pretends to be.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

constexpr const wchar_t* TRUE_TIME_CHRONY_ADDRESS = L"127.0.0.4";
constexpr std::uint32_t TRUE_TIME_CHRONY_IPV4 = 0x7F000004;

// Forged replies carry a time this far ahead of the true one.
constexpr long long FORGED_AHEAD_MS = 86'400'000;

constexpr const char* FORGER_NEEDS_ROOT =
    "the forger sends through a raw socket, which needs root or CAP_NET_RAW (CI runs as root)";

enum class ForgeryKind {
    // From the server's address and port, guessing what the request carried.
    Spoof,
    // From the server's address with another port and from another address, echoing the request.
    Stray,
    // ICMP "port unreachable" from the server's address, about a datagram from the client's port.
    PortUnreachable,
};

class CForgeryFlood {
public:
    CForgeryFlood(ForgeryKind kind, std::uint32_t server);
    ~CForgeryFlood();
    CForgeryFlood(const CForgeryFlood&) = delete;
    CForgeryFlood& operator=(const CForgeryFlood&) = delete;

    bool Flooding() const { return m_answer == "OK"; }
    bool NoRawSocket() const { return m_answer == "NORAW"; }
    // What the forger said, for a failure message.
    std::string Answer() const { return m_answer.value_or("no answer"); }
    // Ends the flood; the number of datagrams it sent.
    std::optional<std::uint64_t> Stop();

private:
    std::optional<std::string> m_answer;
};
