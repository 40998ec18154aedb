// Windows Sockets start-up for the process, undone when the process ends.
#include <winsock2.h>

#include "windows/framework/WinApp.h"

namespace {

struct SocketsStarted {
    bool started = false;
    ~SocketsStarted() {
        if (started)
            WSACleanup();
    }
};

SocketsStarted g_sockets;

} // namespace

BOOL AfxSocketInit() {
    if (g_sockets.started)
        return TRUE;
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0)
        return FALSE;
    g_sockets.started = true;
    return TRUE;
}
