// A lock file rather than a name in a shared namespace: the system removes nothing for us, but
// QLockFile knows a dead owner's lock by its process id.
#include "linux/app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

CSingleInstance::CSingleInstance(const QString& programName)
    : m_strPath(LockFilePath(programName)), m_lock(m_strPath) {}

QString CSingleInstance::LockFilePath(const QString& programName) {
    // $XDG_RUNTIME_DIR, or a private folder under /tmp that Qt makes when it is not set.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("KESTRELWARE-") + programName +
                                 QStringLiteral(".lock"));
}

CSingleInstance::Result CSingleInstance::Acquire() {
    if (m_lock.tryLock(0))
        return Result::Acquired;
    // QLockFile reports anything already at the path as another's lock; a folder there is no
    // clock's, and no lock can be made beside it.
    if (m_lock.error() != QLockFile::LockFailedError || QFileInfo(m_strPath).isDir())
        return Result::Unavailable;
    return Result::HeldByAnother;
}

QString ProgramFileName() {
    // Known before the application object exists, which a second start never builds.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}
