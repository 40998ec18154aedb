// CUdpSocket and ResolveIPv4: the thin layer over the system's sockets that one SNTP exchange uses.
// Every operation gives 0 or a Windows Sockets error code, on every platform alike.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Host-order IPv4 address of a dotted address as written, or else of the name's first address.
int ResolveIPv4(const std::string& name, std::uint32_t& address);

// Where a datagram came from, host order.
struct CUdpSource {
    std::uint32_t m_nAddress = 0;
    std::uint16_t m_nPort = 0;
};

class CUdpSocket {
public:
    CUdpSocket() = default;
    CUdpSocket(const CUdpSocket&) = delete;
    CUdpSocket& operator=(const CUdpSocket&) = delete;
    ~CUdpSocket();

    int Open();
    // On every local address. The port is ours alone: a port held elsewhere fails with 10048, and
    // while we hold it nobody else can bind it, not even to one address, and read our replies.
    int Bind(std::uint16_t port);
    int SendTo(std::span<const std::uint8_t> datagram, std::uint32_t address, std::uint16_t port);
    // 0 once a datagram waits; 10060 when none came in time; 10000 when the system says ready
    // but not for reading.
    int WaitReadable(std::chrono::milliseconds timeout);
    // A datagram longer than the buffer is consumed and fails with 10040.
    int ReceiveFrom(std::span<std::uint8_t> buffer, std::size_t& received, CUdpSource& source);

private:
    static constexpr std::uintptr_t NO_SOCKET = ~std::uintptr_t{0};
    std::uintptr_t m_hSocket = NO_SOCKET;
};
