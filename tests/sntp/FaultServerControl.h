// CFaultServerControl: picks the behaviour of our fault-injecting SNTP server and reads how many
// requests it has seen, over its control datagrams.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the test fixture runs the fault server and chrony.
constexpr const wchar_t* FAULT_SERVER_ADDRESS = L"127.0.0.2";
constexpr std::uint32_t FAULT_SERVER_IPV4 = 0x7F000002;
constexpr const wchar_t* CHRONY_ADDRESS = L"127.0.0.1";
// chrony runs this far ahead of the machine's clock.
constexpr long long CHRONY_OFFSET_MS = 86'400'000;

class CFaultServerControl {
public:
    // "good", "silence", "wrongport", "wrongaddress", "short", "long", "zero", "li3", "stratum0",
    // "stratum16", "mode3", "mode5", "version0", "version7", "zeroreceive", "distance16",
    // "forged", "delay MS", or several joined by commas: one datagram of each kind for every
    // request, in that order ("pause MS" sends none and waits). Resets the request count.
    bool SetMode(const std::string& mode);
    std::optional<int> RequestCount();
    // The bytes of the last request the server received, however long it was.
    std::optional<std::vector<std::uint8_t>> LastRequest();

private:
    std::optional<std::string> Ask(const std::string& text);
};
