// CTerminationSignals: SIGTERM, SIGINT and SIGHUP as a Qt signal on the user-interface thread,
// so the program saves and ends as after its own exit command.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

class CTerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit CTerminationSignals(QObject* parent = nullptr);
    ~CTerminationSignals() override;

    // False when the handlers could not be installed; the signals then end the program the
    // system's way.
    bool Install();

signals:
    void Received(int signalNumber);

private:
    void OnReadable();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
