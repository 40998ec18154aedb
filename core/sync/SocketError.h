// The Windows Sockets error codes the SNTP client stores, named once for every platform.
#pragma once

// Values are those of Windows Sockets, so a failure reads the same on every platform.
constexpr int SOCKERR_NONE = 0;
// select saw a ready socket that was not in its read set: no Winsock code exists for this.
constexpr int SOCKERR_NOT_IN_READ_SET = 10000;
constexpr int SOCKERR_MSGSIZE = 10040;
constexpr int SOCKERR_ADDRINUSE = 10048;
// An ICMP error (port unreachable) came back for a datagram the socket sent earlier.
constexpr int SOCKERR_CONNRESET = 10054;
constexpr int SOCKERR_TIMEDOUT = 10060;
// A system call that should never fail did: here, the system's random generator.
constexpr int SOCKERR_SYSCALLFAILURE = 10107;
constexpr int SOCKERR_HOST_NOT_FOUND = 11001;
constexpr int SOCKERR_TRY_AGAIN = 11002;
constexpr int SOCKERR_NO_RECOVERY = 11003;
constexpr int SOCKERR_NO_DATA = 11004;
