// CUdpSocket over BSD sockets, with errno and resolver failures turned into Windows Sockets codes.
#include "core/sync/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/sync/SocketError.h"

namespace {

// Windows Sockets numbers its errors after the BSD names; errors without a Winsock twin stay as
// the system gave them.
int SocketErrorFromErrno(int error) {
    switch (error) {
    case EINTR:
        return 10004;
    case EBADF:
        return 10009;
    case EACCES:
        return 10013;
    case EFAULT:
        return 10014;
    case EINVAL:
        return 10022;
    case EMFILE:
        return 10024;
    case EWOULDBLOCK:
        return 10035;
    case EINPROGRESS:
        return 10036;
    case EALREADY:
        return 10037;
    case ENOTSOCK:
        return 10038;
    case EDESTADDRREQ:
        return 10039;
    case EMSGSIZE:
        return SOCKERR_MSGSIZE;
    case EPROTOTYPE:
        return 10041;
    case ENOPROTOOPT:
        return 10042;
    case EPROTONOSUPPORT:
        return 10043;
    case ESOCKTNOSUPPORT:
        return 10044;
    case EOPNOTSUPP:
        return 10045;
    case EPFNOSUPPORT:
        return 10046;
    case EAFNOSUPPORT:
        return 10047;
    case EADDRINUSE:
        return SOCKERR_ADDRINUSE;
    case EADDRNOTAVAIL:
        return 10049;
    case ENETDOWN:
        return 10050;
    case ENETUNREACH:
        return 10051;
    case ENETRESET:
        return 10052;
    case ECONNABORTED:
        return 10053;
    case ECONNRESET:
        return 10054;
    case ENOBUFS:
        return 10055;
    case EISCONN:
        return 10056;
    case ENOTCONN:
        return 10057;
    case ESHUTDOWN:
        return 10058;
    case ETOOMANYREFS:
        return 10059;
    case ETIMEDOUT:
        return SOCKERR_TIMEDOUT;
    case ECONNREFUSED:
        return 10061;
    case ELOOP:
        return 10062;
    case ENAMETOOLONG:
        return 10063;
    case EHOSTDOWN:
        return 10064;
    case EHOSTUNREACH:
        return 10065;
    default:
        return error;
    }
}

int LastSocketError() {
    return SocketErrorFromErrno(errno);
}

int SocketErrorFromResolver(int error) {
    switch (error) {
    case EAI_NONAME:
        return SOCKERR_HOST_NOT_FOUND;
#ifdef EAI_NODATA
    case EAI_NODATA:
        return SOCKERR_NO_DATA;
#endif
    case EAI_AGAIN:
        return SOCKERR_TRY_AGAIN;
    case EAI_MEMORY:
        return 10055;
    case EAI_SYSTEM:
        return LastSocketError();
    default:
        return SOCKERR_NO_RECOVERY;
    }
}

sockaddr_in SocketAddress(std::uint32_t address, std::uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(port);
    return to;
}

} // namespace

int ResolveIPv4(const std::string& name, std::uint32_t& address) {
    const in_addr_t dotted = inet_addr(name.c_str());
    if (dotted != INADDR_NONE) {
        address = ntohl(dotted);
        return SOCKERR_NONE;
    }
    // getaddrinfo restricted to IPv4 stands in for gethostbyname, which is not reentrant here.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(name.c_str(), nullptr, &hints, &found))
        return SocketErrorFromResolver(error);
    address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return SOCKERR_NONE;
}

CUdpSocket::~CUdpSocket() {
    if (m_hSocket != NO_SOCKET)
        close(static_cast<int>(m_hSocket));
}

int CUdpSocket::Open() {
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    if (handle < 0)
        return LastSocketError();
    m_hSocket = static_cast<std::uintptr_t>(handle);
    return SOCKERR_NONE;
}

int CUdpSocket::Bind(std::uint16_t port) {
    // No SO_REUSEADDR nor SO_REUSEPORT: without them the system refuses anyone else the port,
    // on any address, while we hold it.
    const sockaddr_in local = SocketAddress(INADDR_ANY, port);
    if (bind(static_cast<int>(m_hSocket), reinterpret_cast<const sockaddr*>(&local),
             sizeof local) != 0)
        return LastSocketError();
    return SOCKERR_NONE;
}

int CUdpSocket::SendTo(std::span<const std::uint8_t> datagram, std::uint32_t address,
                       std::uint16_t port) {
    // sendto on a socket never connected: Linux hands ICMP errors only to a connected UDP socket
    // (or one that asks with IP_RECVERR), and a forged "port unreachable" must not end the wait.
    const sockaddr_in to = SocketAddress(address, port);
    if (sendto(static_cast<int>(m_hSocket), datagram.data(), datagram.size(), 0,
               reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        return LastSocketError();
    return SOCKERR_NONE;
}

int CUdpSocket::WaitReadable(std::chrono::milliseconds timeout) {
    // poll, not select: select cannot watch a descriptor above FD_SETSIZE. A negative time-out
    // would mean "forever" to poll, where select refuses it.
    const auto timeoutMs = timeout.count();
    if (timeoutMs < 0)
        return SocketErrorFromErrno(EINVAL);
    pollfd watched{static_cast<int>(m_hSocket), POLLIN, 0};
    const int ready =
        poll(&watched, 1, timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs));
    if (ready < 0)
        return LastSocketError();
    if (ready == 0)
        return SOCKERR_TIMEDOUT;
    if ((watched.revents & POLLIN) == 0)
        return SOCKERR_NOT_IN_READ_SET;
    return SOCKERR_NONE;
}

int CUdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer, std::size_t& received,
                            CUdpSource& source) {
    sockaddr_in from{};
    iovec part{buffer.data(), buffer.size()};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    const ssize_t length = recvmsg(static_cast<int>(m_hSocket), &message, 0);
    if (length < 0)
        return LastSocketError();
    // BSD sockets cut a long datagram short without an error; Windows Sockets fails the receive.
    if (message.msg_flags & MSG_TRUNC)
        return SOCKERR_MSGSIZE;
    received = static_cast<std::size_t>(length);
    source.m_nAddress = ntohl(from.sin_addr.s_addr);
    source.m_nPort = ntohs(from.sin_port);
    return SOCKERR_NONE;
}
