// A later start of the clock finds it running and asks it, over a local socket beside the lock,
// to come to the front: the user who starts it again is looking for it.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class CShowRequestListener : public QObject {
    Q_OBJECT
public:
    explicit CShowRequestListener(QObject* parent = nullptr);

    // Only the clock holding the lock listens: it replaces a socket that a killed clock left.
    bool Listen(const QString& socketPath);

signals:
    void ShowRequested();

private:
    void OnNewConnection();

    QLocalServer m_server;
};

// The socket for `programName` in the single-instance folder.
QString ShowRequestSocketPath(const QString& folder, const QString& programName);

// Asks the clock listening at `socketPath` to show itself; false when none listens there.
bool RequestShow(const QString& socketPath);
