// The asking side is plain POSIX: it runs before, and instead of, the application object.
#include "linux/app/ShowRequests.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Carries a wordless request from a later start to the running clock: RequestShow connects and
// hangs up, and the listener turns each connection into one ShowRequested. Both sides must use the
// same path, which ShowRequestSocketPath builds.
class CSocketFd {
public:
    explicit CSocketFd(int fd) : m_fd(fd) {}
    ~CSocketFd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice.
    CSocketFd(const CSocketFd&) = delete;
    CSocketFd& operator=(const CSocketFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

CShowRequestListener::CShowRequestListener(QObject* parent) : QObject(parent), m_server(this) {
    // Set before Listen, as it governs who may connect to the socket made there: this user only.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &CShowRequestListener::OnNewConnection);
}

bool CShowRequestListener::Listen(const QString& socketPath) {
    // A leftover socket file would make listen fail with the address in use.
    QLocalServer::removeServer(socketPath);
    return m_server.listen(socketPath);
}

void CShowRequestListener::OnNewConnection() {
    // Being asked is the whole request; nothing is read.
    while (QLocalSocket* const connection = m_server.nextPendingConnection()) {
        connection->disconnectFromServer();
        connection->deleteLater();
        emit ShowRequested();
    }
}

QString ShowRequestSocketPath(const QString& folder, const QString& programName) {
    return QDir(folder).filePath(QStringLiteral("KESTRELWARE-") + programName +
                                 QStringLiteral(".socket"));
}

bool RequestShow(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    // One byte stays free for the closing NUL of the zeroed address: of Linux's 108, a path may
    // fill 107.
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const CSocketFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // True once the kernel has queued the connection, perhaps before the clock's event loop takes
    // it.
    return socket.Get() >= 0 && ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address),
                                          sizeof address) == 0;
}
