// A stand-in for the system's time service on a private bus: takes the name
// org.freedesktop.timedate1, prints every SetTime call it gets ("SetTime USEC RELATIVE
// INTERACTIVE AUTH_ALLOWED RECEIVED_AT_USEC") and answers as its argument says:
//   fake_timedated ok | denied | ntp
// "denied" is the answer when the authentication agent says no, "ntp" the one the real service
// gives while automatic synchronisation runs. It never touches any clock.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <cstdio>
#include <ctime>

class CFakeTimedate : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")
public:
    explicit CFakeTimedate(QString answer) : m_strAnswer(std::move(answer)) {}

public slots:
    void SetTime(qlonglong usecUtc, bool relative, bool interactive) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("SetTime %lld %d %d %d %lld\n", usecUtc, relative ? 1 : 0, interactive ? 1 : 0,
                    message().isInteractiveAuthorizationAllowed() ? 1 : 0,
                    static_cast<long long>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000);
        std::fflush(stdout);
        if (m_strAnswer == QLatin1String("denied"))
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                           QStringLiteral("Access denied"));
        else if (m_strAnswer == QLatin1String("ntp"))
            sendErrorReply(QStringLiteral("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"),
                           QStringLiteral("Automatic time synchronization is enabled"));
    }

private:
    QString m_strAnswer;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString answer = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ok");
    // Without a private bus named, Qt would reach the machine's own: never serve there.
    if (qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS")) {
        std::fprintf(stderr, "fake_timedated: DBUS_SYSTEM_BUS_ADDRESS names no private bus\n");
        return 1;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    CFakeTimedate service(answer);
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/timedate1"), &service,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.timedate1"))) {
        std::fprintf(stderr, "fake_timedated: cannot serve on the bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "FakeTimedated.moc"
