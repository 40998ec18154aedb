// The real program started from outside, as a user's session starts it: one instance per
// program name, and every end by a signal saving the settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

#include "tests/linux/support/EndsWithTheTest.h"

namespace {

class ClockProgramTest : public testing::Test {
protected:
    ClockProgramTest() {
        m_runtime = m_folder.filePath(QStringLiteral("run"));
        QDir().mkpath(m_runtime);
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                             m_folder.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    QString ConfigFile(const QString& program = QStringLiteral("horalet")) const {
        return m_folder.filePath(QStringLiteral("config/KESTRELWARE/") + program +
                                 QStringLiteral(".conf"));
    }

    std::unique_ptr<QProcess> Launch(const QString& program = QStringLiteral(HORALET_PROGRAM)) {
        auto process = std::make_unique<QProcess>();
        EndWithTheTest(*process);
        process->setProcessEnvironment(m_environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, {});
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Running and listening for the end signals: from then on a signal is an orderly end.
    static bool WaitUntilRunning(QProcess& process) {
        const QString status = QStringLiteral("/proc/%1/status").arg(process.processId());
        const unsigned long long termBit = 1ull << (SIGTERM - 1);
        for (int i = 0; i < 1500; ++i) {
            if (process.state() != QProcess::Running)
                return false;
            QFile file(status);
            if (file.open(QFile::ReadOnly)) {
                for (const QByteArray& line : file.readAll().split('\n'))
                    if (line.startsWith("SigCgt:") &&
                        (line.mid(7).trimmed().toULongLong(nullptr, 16) & termBit))
                        return true;
            }
            QTest::qWait(10);
        }
        return false;
    }

    static void EndWith(QProcess& process, int signalNumber) {
        ::kill(static_cast<pid_t>(process.processId()), signalNumber);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    QVariant Stored(const QString& name, const QString& program = QStringLiteral("horalet")) const {
        return QSettings(ConfigFile(program), QSettings::IniFormat)
            .value(QStringLiteral("CONFIG/") + name);
    }

    QTemporaryDir m_folder;
    QString m_runtime;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(ClockProgramTest, OfTenStartedTogetherOneRunsAndTheOthersEndQuietly) {
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < 10; ++i)
        starts.push_back(Launch());
    const auto endedCount = [&] {
        return std::count_if(starts.begin(), starts.end(),
                             [](const auto& p) { return p->state() == QProcess::NotRunning; });
    };
    for (int i = 0; i < 1000 && endedCount() < 9; ++i)
        QTest::qWait(10);
    QTest::qWait(200); // time enough for a tenth to end, were it going to
    const long ended = endedCount();
    QProcess* running = nullptr;
    for (auto& p : starts) {
        if (p->state() == QProcess::NotRunning) {
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0);
        } else {
            running = p.get();
        }
    }
    EXPECT_EQ(ended, 9);
    ASSERT_NE(running, nullptr);
    // Neither the refused starts nor the running clock have written anything yet.
    EXPECT_FALSE(QFile::exists(ConfigFile()));

    ASSERT_TRUE(WaitUntilRunning(*running));
    EndWith(*running, SIGTERM);
    EXPECT_EQ(Stored(QStringLiteral("W")).toInt(), 413);
}

TEST_F(ClockProgramTest, EveryEndSignalSavesWhatTheFileHeld) {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        QDir().mkpath(QFileInfo(ConfigFile()).path());
        {
            QSettings edited(ConfigFile(), QSettings::IniFormat);
            edited.setValue(QStringLiteral("CONFIG/BFRONT"), 5);
            edited.setValue(QStringLiteral("CONFIG/X"), 37);
            edited.setValue(QStringLiteral("CONFIG/W"), 150 + signalNumber);
            edited.setValue(QStringLiteral("CONFIG/SYNC_ENABLE"), 7);
        }
        auto clock = Launch();
        ASSERT_TRUE(WaitUntilRunning(*clock));
        EndWith(*clock, signalNumber);
        EXPECT_EQ(Stored(QStringLiteral("BFRONT")).toInt(), 5);
        EXPECT_EQ(Stored(QStringLiteral("X")).toInt(), 37);
        EXPECT_EQ(Stored(QStringLiteral("W")).toInt(), 150 + signalNumber);
        EXPECT_EQ(Stored(QStringLiteral("SYNC_ENABLE")).toInt(), 1);
        EXPECT_TRUE(Stored(QStringLiteral("SYNC_TICK")).isValid()); // all values written
    }
}

TEST_F(ClockProgramTest, ALockLeftByAKilledClockIsTakenOver) {
    auto killed = Launch();
    ASSERT_TRUE(WaitUntilRunning(*killed));
    ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
    ASSERT_TRUE(killed->waitForFinished(5000));

    auto next = Launch();
    ASSERT_TRUE(WaitUntilRunning(*next));
    EndWith(*next, SIGTERM);
}

// A lock that cannot be made at all guards nothing, and is no reason to go without a clock.
TEST_F(ClockProgramTest, ALockThatCannotBeMadeLeavesTheClockRunningUnguarded) {
    ASSERT_TRUE(QDir(m_runtime).mkdir(QStringLiteral("KESTRELWARE-horalet.lock")));
    auto clock = Launch();
    ASSERT_TRUE(WaitUntilRunning(*clock));
    EndWith(*clock, SIGTERM);
    EXPECT_TRUE(QFile::exists(ConfigFile()));
}

TEST_F(ClockProgramTest, ACopyUnderAnotherNameRunsBesideItWithItsOwnSettings) {
    const QString copy = m_folder.filePath(QStringLiteral("otherclock"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(HORALET_PROGRAM), copy));
    auto first = Launch();
    auto second = Launch(copy);
    ASSERT_TRUE(WaitUntilRunning(*first));
    ASSERT_TRUE(WaitUntilRunning(*second));
    EndWith(*first, SIGTERM);
    EndWith(*second, SIGTERM);
    EXPECT_TRUE(QFile::exists(ConfigFile()));
    EXPECT_TRUE(QFile::exists(ConfigFile(QStringLiteral("otherclock"))));
}

} // namespace
