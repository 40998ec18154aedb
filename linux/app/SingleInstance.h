// CSingleInstance: one running clock per user and program file name.
#pragma once

#include <QLockFile>
#include <QString>

class CSingleInstance {
public:
    // The lock file for `programName` in the user's runtime folder.
    explicit CSingleInstance(const QString& programName);

    enum class Result { Acquired, HeldByAnother, Unavailable };

    // Atomic: of clocks started together exactly one gets it. A lock left by a process that has
    // died is taken over. Held until this object is destroyed. Unavailable when no lock can be
    // made at all, which says nothing about another clock.
    Result Acquire();

    static QString LockFilePath(const QString& programName);

private:
    QString m_strPath;
    QLockFile m_lock;
};

// The running program's file name, as the settings file and the lock are named after it.
QString ProgramFileName();
