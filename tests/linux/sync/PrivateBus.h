// CPrivateBus: a D-Bus daemon of the test's own, made this process's system bus, and our fake
// time service on it, started anew with the answer a case needs.
#pragma once

#include <QProcess>
#include <QStringList>
#include <memory>

class CPrivateBus {
public:
    // Starts the daemon and points DBUS_SYSTEM_BUS_ADDRESS at it; call before anything in the
    // process has used the system bus.
    bool Start();
    ~CPrivateBus();

    // The fake service with that answer ("ok", "denied", "ntp"), once it owns its name; or none.
    bool StartService(const QString& answer);
    void StopService();
    // The SetTime calls the service has printed so far.
    QStringList Calls();

    QString m_strAddress;

private:
    std::unique_ptr<QProcess> m_pDaemon;
    std::unique_ptr<QProcess> m_pService;
    QStringList m_calls;
};
