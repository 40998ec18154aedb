// The daemon is started with the session configuration: it needs no system set-up, and the
// program under test only knows it as its system bus through the environment.
#include "tests/linux/sync/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>

#include "tests/linux/support/EndsWithTheTest.h"

// Runs a D-Bus daemon and a fake time service as child processes and makes the daemon this
// process's system bus. Start has to succeed before StartService, since the service and the name
// checks rely on the address it exports. The service's printed calls gather in m_calls, which
// StopService fills a last time before the process goes.
bool CPrivateBus::Start() {
    m_pDaemon = std::make_unique<QProcess>();
    EndWithTheTest(*m_pDaemon);
    m_pDaemon->start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
    if (!m_pDaemon->waitForStarted(5000))
        return false;
    // Output may arrive without its newline, so this waits for a whole line; the 5 s limit holds
    // for each wait, not for their sum.
    while (!m_pDaemon->canReadLine())
        if (!m_pDaemon->waitForReadyRead(5000))
            return false;
    m_strAddress = QString::fromUtf8(m_pDaemon->readLine()).trimmed();
    // Has to precede the first systemBus() call, since Qt opens that connection once and keeps it.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_strAddress.toUtf8());
    return QDBusConnection::systemBus().isConnected();
}

CPrivateBus::~CPrivateBus() {
    // The service goes first, because StopService still asks the daemon about the name.
    StopService();
    if (m_pDaemon) {
        m_pDaemon->terminate();
        m_pDaemon->waitForFinished(5000);
    }
}

bool CPrivateBus::StartService(const QString& answer) {
    StopService();
    // Cleared only after StopService, which moves the old service's last lines into this list.
    m_calls.clear();
    m_pService = std::make_unique<QProcess>();
    EndWithTheTest(*m_pService);
    m_pService->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_pService->start(QStringLiteral(FAKE_TIMEDATED), {answer});
    if (!m_pService->waitForStarted(5000))
        return false;
    QDBusConnectionInterface* names = QDBusConnection::systemBus().interface();
    if (!QTest::qWaitFor(
            [&] { return names->isServiceRegistered(QStringLiteral("org.freedesktop.timedate1")); },
            5000))
        return false;
    // A first message costs a fresh process some milliseconds of its own; that is not the time
    // the service takes to hear a call.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    return QDBusConnection::systemBus().call(ping).type() == QDBusMessage::ReplyMessage;
}

void CPrivateBus::StopService() {
    if (!m_pService)
        return;
    Calls();
    m_pService->terminate();
    m_pService->waitForFinished(5000);
    m_pService.reset();
    // Until the name is free, the next StartService could take the old owner for its new service.
    QDBusConnectionInterface* names = QDBusConnection::systemBus().interface();
    if (!QTest::qWaitFor(
            [&] {
                return !names->isServiceRegistered(QStringLiteral("org.freedesktop.timedate1"));
            },
            5000))
        qWarning("the fake time service still holds its name");
}

// Takes only lines that have already arrived and never waits for one, so a test expecting a call
// has to poll.
QStringList CPrivateBus::Calls() {
    if (m_pService) {
        while (m_pService->canReadLine()) {
            const QString line = QString::fromUtf8(m_pService->readLine()).trimmed();
            if (line.startsWith(QLatin1String("SetTime")))
                m_calls.append(line);
        }
    }
    return m_calls;
}
