// CUdpSocket over Windows Sockets 1.1; the process has started Windows Sockets beforehand.
#include "core/sync/UdpSocket.h"

#include <winsock2.h>

#include <mswsock.h>

#include "core/sync/SocketError.h"

static_assert(SOCKERR_MSGSIZE == WSAEMSGSIZE && SOCKERR_ADDRINUSE == WSAEADDRINUSE &&
              SOCKERR_CONNRESET == WSAECONNRESET && SOCKERR_TIMEDOUT == WSAETIMEDOUT &&
              SOCKERR_HOST_NOT_FOUND == WSAHOST_NOT_FOUND && SOCKERR_TRY_AGAIN == WSATRY_AGAIN &&
              SOCKERR_NO_RECOVERY == WSANO_RECOVERY && SOCKERR_NO_DATA == WSANO_DATA &&
              SOCKERR_NOT_IN_READ_SET == WSABASEERR && SOCKERR_SYSCALLFAILURE == WSASYSCALLFAILURE);

namespace {

sockaddr_in SocketAddress(std::uint32_t address, std::uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(port);
    return to;
}

} // namespace

int ResolveIPv4(const std::string& name, std::uint32_t& address) {
    const unsigned long dotted = inet_addr(name.c_str());
    if (dotted != INADDR_NONE) {
        address = ntohl(dotted);
        return SOCKERR_NONE;
    }
    const hostent* host = gethostbyname(name.c_str());
    if (host == nullptr)
        return WSAGetLastError();
    if (host->h_addr_list[0] == nullptr)
        return SOCKERR_NO_DATA;
    address = ntohl(reinterpret_cast<const in_addr*>(host->h_addr_list[0])->s_addr);
    return SOCKERR_NONE;
}

CUdpSocket::~CUdpSocket() {
    if (m_hSocket != NO_SOCKET)
        closesocket(static_cast<SOCKET>(m_hSocket));
}

int CUdpSocket::Open() {
    const SOCKET handle = socket(AF_INET, SOCK_DGRAM, 0);
    if (handle == INVALID_SOCKET)
        return WSAGetLastError();
    m_hSocket = handle;
    // Windows fails the next receive with 10054 when an ICMP "port unreachable" arrives for a
    // datagram we sent, and anyone can forge one. Turned off here; should the system refuse, the
    // wait for the reply passes over 10054 all the same, so the result is not looked at.
    BOOL reportIcmpErrors = FALSE;
    DWORD returned = 0;
    WSAIoctl(handle, SIO_UDP_CONNRESET, &reportIcmpErrors, sizeof reportIcmpErrors, nullptr, 0,
             &returned, nullptr, nullptr);
    return SOCKERR_NONE;
}

int CUdpSocket::Bind(std::uint16_t port) {
    // Without this, another socket could be let bind the port beside ours, with SO_REUSEADDR or to
    // one address alone, and take replies meant for us.
    const BOOL exclusive = TRUE;
    if (setsockopt(static_cast<SOCKET>(m_hSocket), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                   reinterpret_cast<const char*>(&exclusive), sizeof exclusive) == SOCKET_ERROR)
        return WSAGetLastError();
    const sockaddr_in local = SocketAddress(INADDR_ANY, port);
    if (bind(static_cast<SOCKET>(m_hSocket), reinterpret_cast<const sockaddr*>(&local),
             sizeof local) == SOCKET_ERROR)
        return WSAGetLastError();
    return SOCKERR_NONE;
}

int CUdpSocket::SendTo(std::span<const std::uint8_t> datagram, std::uint32_t address,
                       std::uint16_t port) {
    const sockaddr_in to = SocketAddress(address, port);
    if (sendto(static_cast<SOCKET>(m_hSocket), reinterpret_cast<const char*>(datagram.data()),
               static_cast<int>(datagram.size()), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to) == SOCKET_ERROR)
        return WSAGetLastError();
    return SOCKERR_NONE;
}

int CUdpSocket::WaitReadable(std::chrono::milliseconds timeout) {
    const SOCKET handle = static_cast<SOCKET>(m_hSocket);
    fd_set readSet;
    FD_ZERO(&readSet);
    FD_SET(handle, &readSet);
    const auto ms = timeout.count();
    timeval wait{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 * 1000)};
    const int ready = select(0, &readSet, nullptr, nullptr, &wait);
    if (ready == SOCKET_ERROR)
        return WSAGetLastError();
    if (ready == 0)
        return SOCKERR_TIMEDOUT;
    if (!FD_ISSET(handle, &readSet))
        return SOCKERR_NOT_IN_READ_SET;
    return SOCKERR_NONE;
}

int CUdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer, std::size_t& received,
                            CUdpSource& source) {
    sockaddr_in from{};
    int fromLength = sizeof from;
    const int length = recvfrom(
        static_cast<SOCKET>(m_hSocket), reinterpret_cast<char*>(buffer.data()),
        static_cast<int>(buffer.size()), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (length == SOCKET_ERROR)
        return WSAGetLastError();
    received = static_cast<std::size_t>(length);
    source.m_nAddress = ntohl(from.sin_addr.s_addr);
    source.m_nPort = ntohs(from.sin_port);
    return SOCKERR_NONE;
}
