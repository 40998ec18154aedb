// sntp_fault_server: an SNTP server for tests that answers well or breaks the protocol on purpose.
// Usage: sntp_fault_server ADDRESS PORT PIDFILE. It detaches once its port is bound and writes
// its process id; a test picks the behaviour with a text datagram "MODE name[,name...] [ms]"
// (answered "OK"): every request gets one datagram of each named kind, in that order. "COUNT"
// asks for the SNTP requests seen since the last MODE, "LAST" for the last one's bytes in hex.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "tests/sntp/Detach.h"

namespace {

// Answers SNTP requests over UDP with a sound reply that is then spoilt in one chosen way per
// datagram. One loop in one thread receives both control texts and requests: a MODE text replaces
// the list of kinds, and each later request is answered by walking that list. Waiting kinds
// therefore hold up control answers too. The sockets have to be bound before the process detaches,
// so that a failed bind still reaches whoever started it.
enum class Mode {
    Good,
    Silence,
    WrongPort,
    WrongAddress,
    Short,
    Long,
    ZeroTransmit,
    Leap3,
    Stratum0,
    Stratum16,
    ClientMode,
    BroadcastMode,
    Version0,
    Version7,
    ZeroReceive,
    RootDistance16,
    Forged,
    Delay,
    Pause
};

struct ModeName {
    const char* name;
    Mode mode;
};

constexpr ModeName MODES[] = {
    {"good", Mode::Good},
    {"silence", Mode::Silence},
    {"wrongport", Mode::WrongPort},
    {"wrongaddress", Mode::WrongAddress},
    {"short", Mode::Short},
    {"long", Mode::Long},
    {"zero", Mode::ZeroTransmit},
    {"li3", Mode::Leap3},
    {"stratum0", Mode::Stratum0},
    {"stratum16", Mode::Stratum16},
    {"mode3", Mode::ClientMode},
    {"mode5", Mode::BroadcastMode},
    {"version0", Mode::Version0},
    {"version7", Mode::Version7},
    {"zeroreceive", Mode::ZeroReceive},
    {"distance16", Mode::RootDistance16},
    {"forged", Mode::Forged},
    {"delay", Mode::Delay},
    {"pause", Mode::Pause},
};

constexpr std::size_t PACKET = 48;
// Seconds from the NTP epoch, 1900, to the Unix epoch, 1970.
constexpr std::uint32_t NTP_TO_UNIX_SECONDS = 2208988800u;

int Fail(const char* what) {
    std::perror(what);
    return 1;
}

// Gives -1 when any step fails. Port 0 lets the system choose a free port.
int BoundSocket(const char* address, int port) {
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    if (handle < 0 || inet_pton(AF_INET, address, &local.sin_addr) != 1 ||
        bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return -1;
    return handle;
}

void PutWord(std::uint8_t* at, std::uint32_t value) {
    const std::uint32_t network = htonl(value);
    std::memcpy(at, &network, 4);
}

// Writes an NTP timestamp: 32 bits of seconds, then 32 bits of binary fraction. Half a second,
// 500,000,000 ns, becomes 0x80000000; the shift needs 64 bits, as the nanoseconds alone take up to
// 30.
void PutNow(std::uint8_t* at) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    PutWord(at, static_cast<std::uint32_t>(now.tv_sec) + NTP_TO_UNIX_SECONDS);
    PutWord(at + 4, static_cast<std::uint32_t>((std::uint64_t{std::uint32_t(now.tv_nsec)} << 32) /
                                               1'000'000'000));
}

class CFaultServer {
public:
    CFaultServer(int socket, int otherPort, int otherAddress)
        : m_hSocket(socket), m_hOtherPort(otherPort), m_hOtherAddress(otherAddress) {}

    void Run() {
        for (;;) {
            std::uint8_t datagram[512];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t length = recvfrom(m_hSocket, datagram, sizeof datagram, 0,
                                            reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (length < 0)
                continue;
            const std::string text(reinterpret_cast<const char*>(datagram),
                                   static_cast<std::size_t>(length));
            // Control texts are tested first. No client request can pass for a MODE text, since
            // the low three bits of 'M' (0x4D) are 5 and a client sends 3 there; the other two
            // texts are shorter than a packet. Anything else below 48 bytes is dropped uncounted.
            if (text.starts_with("MODE "))
                Send(m_hSocket, from, SetMode(text.substr(5)) ? "OK" : "ERR");
            else if (text == "COUNT")
                Send(m_hSocket, from, std::to_string(m_nRequests));
            else if (text == "LAST")
                Send(m_hSocket, from, m_strLastRequest);
            else if (static_cast<std::size_t>(length) >= PACKET) {
                // Counted before answering, so requests met with silence count as well.
                ++m_nRequests;
                m_strLastRequest = Hex(datagram, static_cast<std::size_t>(length));
                Answer(datagram, from);
            }
        }
    }

private:
    static bool ModeOf(const std::string& name, Mode& mode) {
        for (const ModeName& m : MODES) {
            if (name == m.name) {
                mode = m.mode;
                return true;
            }
        }
        return false;
    }

    // Parses for example "pause,good 300" into two modes and 300 ms, a delay shared by all the
    // kinds that wait. Without a number the delay is 0.
    bool SetMode(const std::string& request) {
        const std::string names = request.substr(0, request.find(' '));
        std::vector<Mode> modes;
        // The bound includes the end of the text, so an empty name is looked up and refused:
        // "good," fails at position 5, and so does an empty list.
        for (std::size_t at = 0; at <= names.size();) {
            const std::size_t end = std::min(names.find(',', at), names.size());
            Mode mode;
            if (!ModeOf(names.substr(at, end - at), mode))
                return false;
            modes.push_back(mode);
            at = end + 1;
        }
        // Nothing changes until every name is known, so a refused request leaves the earlier
        // modes, delay and count in force. The last request's bytes outlive a mode change.
        m_modes = modes;
        m_nDelayMs = request.size() > names.size() ? std::atoi(request.c_str() + names.size()) : 0;
        m_nRequests = 0;
        return true;
    }

    void Answer(const std::uint8_t* request, const sockaddr_in& client) {
        for (const Mode mode : m_modes)
            AnswerAs(mode, request, client);
    }

    void AnswerAs(Mode mode, const std::uint8_t* request, const sockaddr_in& client) {
        if (mode == Mode::Silence)
            return;
        // Sends nothing itself; it only spaces out the datagrams of the kinds before and after it.
        if (mode == Mode::Pause) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_nDelayMs));
            return;
        }
        // Zeroed, so root delay and dispersion start at 0. The 20 bytes past the packet are sent
        // only by Long.
        std::uint8_t reply[PACKET + 20] = {};
        // A version 4 client request starts with 0x23, which gives 0x24 here.
        reply[0] = static_cast<std::uint8_t>((request[0] & 0x38) | 4); // LI 0, its version, server
        reply[1] = 3;
        reply[2] = request[2];
        reply[3] = static_cast<std::uint8_t>(-20);
        std::memcpy(reply + 12, "HRLT", 4);
        PutNow(reply + 16);
        // The client's transmit time goes back as the originate time, by which a client can match
        // a reply to its own request.
        std::memcpy(reply + 24, request + 40, 8);
        PutNow(reply + 32);
        // Sleeping between the receive and transmit stamps makes the wait show as time spent in
        // the server, which the SNTP round-trip formula subtracts.
        if (mode == Mode::Delay)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_nDelayMs));
        PutNow(reply + 40);

        std::size_t length = PACKET;
        int from = m_hSocket;
        switch (mode) {
        case Mode::WrongPort:
            from = m_hOtherPort;
            break;
        case Mode::WrongAddress:
            from = m_hOtherAddress;
            break;
        case Mode::Short:
            length = PACKET - 1;
            break;
        case Mode::Long:
            length = sizeof reply;
            break;
        case Mode::ZeroTransmit:
            std::memset(reply + 40, 0, 8);
            break;
        case Mode::Leap3:
            // Leap indicator 3 means an unsynchronised clock: 0x24 becomes 0xE4.
            reply[0] |= 0xC0;
            break;
        case Mode::Stratum0:
            // Stratum 0 marks a kiss-o'-death packet, whose reference id holds a code; RATE asks
            // the client to query less often.
            reply[1] = 0;
            std::memcpy(reply + 12, "RATE", 4);
            break;
        case Mode::Stratum16:
            reply[1] = 16;
            break;
        case Mode::ClientMode:
            // Only the low three bits, the mode, change: 0x24 becomes 0x23, and 0x25 in the
            // broadcast case below.
            reply[0] = static_cast<std::uint8_t>((reply[0] & ~7) | 3);
            break;
        case Mode::BroadcastMode:
            reply[0] = static_cast<std::uint8_t>((reply[0] & ~7) | 5);
            break;
        case Mode::Version0:
            reply[0] &= static_cast<std::uint8_t>(~0x38);
            break;
        case Mode::Version7:
            reply[0] |= 0x38;
            break;
        case Mode::ZeroReceive:
            std::memset(reply + 32, 0, 8);
            break;
        case Mode::RootDistance16:
            PutWord(reply + 8, 16u << 16); // root dispersion 16 s, root delay 0
            break;
        case Mode::Forged:
            // Flips one bit in the last byte of the originate time, so it no longer equals what
            // the client sent.
            reply[31] ^= 1;
            break;
        // Good and Delay send the reply unchanged.
        default:
            break;
        }
        sendto(from, reply, length, 0, reinterpret_cast<const sockaddr*>(&client), sizeof client);
    }

    // Two lower-case digits per byte, so a 48-byte request gives 96 characters;
    // CFaultServerControl::LastRequest turns them back into bytes.
    static std::string Hex(const std::uint8_t* bytes, std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
            text += pair;
        }
        return text;
    }

    static void Send(int socket, const sockaddr_in& to, const std::string& text) {
        sendto(socket, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
    }

    int m_hSocket;
    int m_hOtherPort;
    int m_hOtherAddress;
    std::vector<Mode> m_modes{Mode::Good};
    int m_nDelayMs = 0;
    int m_nRequests = 0;
    std::string m_strLastRequest;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ADDRESS PORT PIDFILE\n", argv[0]);
        return 2;
    }
    const int server = BoundSocket(argv[1], std::atoi(argv[2]));
    // Sources a client must refuse: the same address with another port, and the next address
    // with the same port.
    const int otherPort = BoundSocket(argv[1], 0);
    in_addr next{};
    inet_pton(AF_INET, argv[1], &next);
    // Host byte order is needed for the addition to raise the last octet. The host must own that
    // next address too, or the bind below fails and the server does not start.
    next.s_addr = htonl(ntohl(next.s_addr) + 1);
    char nextAddress[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &next, nextAddress, sizeof nextAddress);
    const int otherAddress = BoundSocket(nextAddress, std::atoi(argv[2]));
    if (server < 0 || otherPort < 0 || otherAddress < 0)
        return Fail("bind");

    // The parent leaves here with status 0 or 1; the child gets -1 and goes on with the sockets it
    // inherited.
    if (const int status = DetachIntoBackground(argv[3]); status >= 0)
        return status;
    CFaultServer(server, otherPort, otherAddress).Run();
}
