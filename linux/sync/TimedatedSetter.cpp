// One asynchronous SetTime call: the window goes on while the user answers the authentication
// agent, and the service itself allows for the time that took.
#include "linux/sync/TimedatedSetter.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

CTimedatedSetter::CTimedatedSetter(QDBusConnection bus) : m_bus(std::move(bus)) {}

void CTimedatedSetter::SetTime(std::int64_t unixMicroseconds, QObject* context, Done done) {
    if (!m_bus.isConnected()) {
        done(false);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
    const bool relative = false;
    const bool interactive = true;
    call << qlonglong(unixMicroseconds) << relative << interactive;
    call.setInteractiveAuthorizationAllowed(true);
    // The watcher belongs to the context: when that goes, so does the answer.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         done(!finished->isError());
                     });
}
