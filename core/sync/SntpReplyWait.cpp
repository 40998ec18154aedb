// Anyone can send datagrams to our port, first or in numbers: if one of them could end the wait,
// it would decide every exchange. So they are dropped, and only the deadline or a failing socket
// ends the wait. An ICMP error is no better: anyone can forge one, and none comes with proof that
// it answers our request.
#include "core/sync/SntpReplyWait.h"

#include "core/sync/SocketError.h"

int AwaitSntpReply(const SntpPacket& request, std::uint32_t server, std::uint16_t port,
                   const ReceiveDatagramFn& receive, SntpTimestamp& transmit) {
    for (;;) {
        SntpPacket datagram{};
        std::size_t received = 0;
        CUdpSource source;
        const int error = receive(datagram, received, source);
        // Too long to be a reply, or an ICMP error in its place; the system has consumed either.
        if (error == SOCKERR_MSGSIZE || error == SOCKERR_CONNRESET)
            continue;
        if (error)
            return error;
        if (source.m_nAddress == server && source.m_nPort == port &&
            AcceptSntpReply(request, std::span(datagram.data(), received), transmit))
            return SOCKERR_NONE;
    }
}
