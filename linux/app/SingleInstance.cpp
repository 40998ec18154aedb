// A lock file rather than a name in a shared namespace: the system removes nothing for us, but
// QLockFile knows a dead owner's lock by its process id.
#include "linux/app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "linux/config/PrivateFolder.h"
#include "linux/config/QtProfileStore.h"

CSingleInstance::CSingleInstance(const QString& folder, const QString& programName)
    : m_path(LockFilePath(folder, programName)), m_lock(m_path) {}

QString CSingleInstance::Folder() {
    // $XDG_RUNTIME_DIR, or a private folder under /tmp that Qt makes when it is not set; none
    // when that is not the user's alone.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    const QString settings =
        QFileInfo(CQtProfileStore::DefaultFilePath(ProgramFileName())).absolutePath();
    MakePrivateFolder(settings);
    return settings;
}

QString CSingleInstance::LockFilePath(const QString& folder, const QString& programName) {
    return QDir(folder).filePath(QStringLiteral("KESTRELWARE-") + programName +
                                 QStringLiteral(".lock"));
}

CSingleInstance::Result CSingleInstance::Acquire() {
    if (m_lock.tryLock(0))
        return Result::Acquired;
    if (m_lock.error() != QLockFile::LockFailedError)
        return Result::Unavailable;
    // QLockFile takes anything in the lock's place for another's lock; only a file can be one.
    const QFileInfo inPlace(m_path);
    return inPlace.isFile() && !inPlace.isSymLink() ? Result::HeldByAnother : Result::Unavailable;
}

QString ProgramFileName() {
    // Known before the application object exists, which a second start never builds.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}
