// Anyone can send datagrams to our port, first or in numbers: if one of them could end the wait,
// it would decide every exchange. So they are dropped, and only the deadline or a failing socket
// ends the wait.
#include "core/sync/SntpReplyWait.h"

#include "core/sync/SocketError.h"

int AwaitSntpReply(const SntpPacket& request, std::uint32_t server, std::uint16_t port,
                   const ReceiveDatagramFn& receive, SntpTimestamp& transmit) {
    for (;;) {
        SntpPacket datagram{};
        std::size_t received = 0;
        CUdpSource source;
        const int error = receive(datagram, received, source);
        // Too long to be a reply; the system has consumed it already.
        if (error == SOCKERR_MSGSIZE)
            continue;
        if (error)
            return error;
        if (source.m_nAddress == server && source.m_nPort == port &&
            AcceptSntpReply(request, std::span(datagram.data(), received), transmit))
            return SOCKERR_NONE;
    }
}
