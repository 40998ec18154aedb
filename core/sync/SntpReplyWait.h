// Waiting for the one datagram that answers a request, whatever else arrives at the port first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "core/sync/SntpPacket.h"
#include "core/sync/UdpSocket.h"

// The next datagram into the buffer: 0, or a Windows Sockets code (10060 once the exchange's
// deadline has passed, 10040 for a datagram longer than the buffer, 10054 for an ICMP error).
using ReceiveDatagramFn =
    std::function<int(std::span<std::uint8_t> buffer, std::size_t& received, CUdpSource& source)>;

// 0 with the transmit timestamp of the first datagram from server:port that answers `request`;
// otherwise the code that ended the wait. A datagram that is not the answer never ends it.
int AwaitSntpReply(const SntpPacket& request, std::uint32_t server, std::uint16_t port,
                   const ReceiveDatagramFn& receive, SntpTimestamp& transmit);
