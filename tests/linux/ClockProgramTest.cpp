// The real program started from outside, as a user's session starts it: one instance per
// program name, every end by a signal saving the settings, its command line, the folders it
// uses when the environment gives it less than usual, and settings of any stored value.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "core/config/ClockConfig.h"

#include "tests/linux/support/EndsWithTheTest.h"

namespace {

// Runs the built program as a child process whose runtime and settings folders start out inside a
// temporary folder, and judges it by its exit status, its output, /proc and the files it leaves.
// Tests adjust m_environment first, because Launch and RunToEnd hand it over when they start the
// process. Launch leaves the clock running, and WaitUntilRunning has to succeed before EndWith,
// since a signal that arrives before the handler is installed kills the process without saving.
// Stored is read after the exit, when the settings have been written.
class ClockProgramTest : public testing::Test {
protected:
    ClockProgramTest() {
        m_runtime = m_folder.filePath(QStringLiteral("run"));
        QDir().mkpath(m_runtime);
        // mkpath leaves the mode to the umask, so it is set to 0700 afterwards; Qt turns down a
        // runtime folder that others can enter, and the lock would then land elsewhere.
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                             m_folder.filePath(QStringLiteral("config")));
        // Lets the clock run with no X or Wayland server, so these tests need no screen.
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    QString ConfigFile(const QString& program = QStringLiteral("horalet")) const {
        return m_folder.filePath(QStringLiteral("config/KESTRELWARE/") + program +
                                 QStringLiteral(".conf"));
    }

    std::unique_ptr<QProcess> Launch(const QString& program = QStringLiteral(HORALET_PROGRAM),
                                     const QStringList& arguments = {}) {
        auto process = std::make_unique<QProcess>();
        EndWithTheTest(*process);
        process->setProcessEnvironment(m_environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, arguments);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    struct Finished {
        int exitCode;
        QString out;
        QString err;
    };
    // The program run to its end by itself, as a command typed at a shell.
    Finished RunToEnd(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        // Started inside the test's folder, so that a file written to a relative path would show
        // up in Made().
        process.setWorkingDirectory(m_folder.path());
        process.start(QStringLiteral(HORALET_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    void WithoutDisplay() {
        // The two display variables may come from the session running the tests, while the
        // platform is the constructor's own setting.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            m_environment.remove(QString::fromLatin1(name));
    }

    // Writes the text as it stands, not through QSettings, so a case decides exactly what the file
    // says. A failed ASSERT leaves only this helper, not the test that called it.
    void WriteSettings(const QByteArray& text) {
        // Opening a file for writing does not create its folder, and the clock may not have run
        // yet to make it.
        QDir().mkpath(QFileInfo(ConfigFile()).path());
        QFile file(ConfigFile());
        ASSERT_TRUE(file.open(QFile::WriteOnly | QFile::Truncate));
        file.write(text);
    }

    // Every file and folder the test's own folder holds, the test's preparations aside.
    QStringList Made() const {
        QStringList made;
        QDirIterator it(m_folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            made << QDir(m_folder.path()).relativeFilePath(it.next());
        // Drops only the entry for the runtime folder itself: a lock inside it would still be
        // listed as "run/" and its name, so an empty result also means that no lock was left.
        made.removeAll(QStringLiteral("run"));
        // QDirIterator promises no order.
        made.sort();
        return made;
    }

    // Running and listening for the end signals: from then on a signal is an orderly end.
    static bool WaitUntilRunning(QProcess& process) {
        const QString status = QStringLiteral("/proc/%1/status").arg(process.processId());
        // The kernel's mask of caught signals has bit n - 1 for signal n: SIGTERM is 15, so its
        // bit is 14, or 0x4000 in the hexadecimal number after "SigCgt:".
        const unsigned long long termBit = 1ull << (SIGTERM - 1);
        for (int i = 0; i < 1500; ++i) {
            // A process that has already ended will never catch the signal, so the wait stops at
            // once instead of running its full 15 seconds or so.
            if (process.state() != QProcess::Running)
                return false;
            QFile file(status);
            if (file.open(QFile::ReadOnly)) {
                for (const QByteArray& line : file.readAll().split('\n'))
                    if (line.startsWith("SigCgt:") &&
                        (line.mid(7).trimmed().toULongLong(nullptr, 16) & termBit))
                        return true;
            }
            // Besides pausing, this runs the event loop, through which QProcess learns of an exit
            // and updates state().
            QTest::qWait(10);
        }
        return false;
    }

    static void EndWith(QProcess& process, int signalNumber) {
        ::kill(static_cast<pid_t>(process.processId()), signalNumber);
        ASSERT_TRUE(process.waitForFinished(10000));
        // A signal that was not caught would be reported as CrashExit, so a normal exit with code
        // 0 shows that the clock handled it.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    // A missing key gives an invalid QVariant, whose toInt() is 0. The tests therefore compare
    // against numbers other than 0, or ask isValid().
    QVariant Stored(const QString& name, const QString& program = QStringLiteral("horalet")) const {
        return QSettings(ConfigFile(program), QSettings::IniFormat)
            .value(QStringLiteral("CONFIG/") + name);
    }

    // Removed with its contents when the fixture goes. The processes are locals of the test
    // bodies, so they have ended before that.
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
    // Waits up to about 10 seconds for nine to end; qWait also delivers the exits that endedCount
    // looks for.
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
            // Should several still run, this keeps the last of them, and the count of ended starts
            // below fails.
            running = p.get();
        }
    }
    EXPECT_EQ(ended, 9);
    ASSERT_NE(running, nullptr);
    // Neither the refused starts nor the running clock have written anything yet.
    EXPECT_FALSE(QFile::exists(ConfigFile()));

    ASSERT_TRUE(WaitUntilRunning(*running));
    EndWith(*running, SIGTERM);
    // No settings file existed, so this is the value the clock starts with by itself.
    EXPECT_EQ(Stored(QStringLiteral("W")).toInt(), 413);
}

TEST_F(ClockProgramTest, EveryEndSignalSavesWhatTheFileHeld) {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        QDir().mkpath(QFileInfo(ConfigFile()).path());
        {
            // In a scope of its own, because QSettings writes the file at the latest when it is
            // destroyed, and the clock must find it complete.
            QSettings edited(ConfigFile(), QSettings::IniFormat);
            edited.setValue(QStringLiteral("CONFIG/BFRONT"), 5);
            edited.setValue(QStringLiteral("CONFIG/X"), 37);
            // Differs in each round, 165 for SIGTERM (15) and 152 for SIGINT (2), so a value left
            // from the round before cannot pass.
            edited.setValue(QStringLiteral("CONFIG/W"), 150 + signalNumber);
            edited.setValue(QStringLiteral("CONFIG/SYNC_ENABLE"), 7);
        }
        auto clock = Launch();
        ASSERT_TRUE(WaitUntilRunning(*clock));
        EndWith(*clock, signalNumber);
        EXPECT_EQ(Stored(QStringLiteral("BFRONT")).toInt(), 5);
        EXPECT_EQ(Stored(QStringLiteral("X")).toInt(), 37);
        EXPECT_EQ(Stored(QStringLiteral("W")).toInt(), 150 + signalNumber);
        // The 7 written above comes back as 1: the clock saves this setting as a plain yes or no.
        EXPECT_EQ(Stored(QStringLiteral("SYNC_ENABLE")).toInt(), 1);
        // The test never wrote this key, so only the clock can have added it.
        EXPECT_TRUE(Stored(QStringLiteral("SYNC_TICK")).isValid()); // all values written
    }
}

TEST_F(ClockProgramTest, ALockLeftByAKilledClockIsTakenOver) {
    auto killed = Launch();
    // Killing it before this point might leave no lock behind to take over.
    ASSERT_TRUE(WaitUntilRunning(*killed));
    ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
    // Also reaps the killed process, so it is wholly gone when the next clock meets its lock.
    ASSERT_TRUE(killed->waitForFinished(5000));

    auto next = Launch();
    ASSERT_TRUE(WaitUntilRunning(*next));
    EndWith(*next, SIGTERM);
}

// A lock that cannot be made at all guards nothing, and is no reason to go without a clock.
TEST_F(ClockProgramTest, ALockThatCannotBeMadeLeavesTheClockRunningUnguarded) {
    // A folder under the lock's name keeps a file from being created there, even for root, whom
    // permissions would not stop.
    ASSERT_TRUE(QDir(m_runtime).mkdir(QStringLiteral("KESTRELWARE-horalet.lock")));
    auto clock = Launch();
    ASSERT_TRUE(WaitUntilRunning(*clock));
    EndWith(*clock, SIGTERM);
    EXPECT_TRUE(QFile::exists(ConfigFile()));
}

TEST_F(ClockProgramTest, ACopyUnderAnotherNameRunsBesideItWithItsOwnSettings) {
    const QString copy = m_folder.filePath(QStringLiteral("otherclock"));
    // QFile::copy carries the permissions over, so the copy can be executed.
    ASSERT_TRUE(QFile::copy(QStringLiteral(HORALET_PROGRAM), copy));
    auto first = Launch();
    auto second = Launch(copy);
    ASSERT_TRUE(WaitUntilRunning(*first));
    // The first clock is still running here, so the second was not refused by its lock.
    ASSERT_TRUE(WaitUntilRunning(*second));
    EndWith(*first, SIGTERM);
    EndWith(*second, SIGTERM);
    EXPECT_TRUE(QFile::exists(ConfigFile()));
    EXPECT_TRUE(QFile::exists(ConfigFile(QStringLiteral("otherclock"))));
}

TEST_F(ClockProgramTest, HelpAndVersionAnswerWithoutADisplayAndTouchNothing) {
    WithoutDisplay();
    for (const char* option : {"--version", "-v"}) {
        SCOPED_TRACE(option);
        const Finished run = RunToEnd({QString::fromLatin1(option)});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, QStringLiteral("horalet 2.0\n"));
    }
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const Finished run = RunToEnd({QString::fromLatin1(option)});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: "))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("-v, --version"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("-h, --help"))) << run.out.toStdString();
    }
    // Asking for help or the version must leave no settings, folder or lock behind.
    EXPECT_EQ(Made(), QStringList());
}

TEST_F(ClockProgramTest, WithoutADisplayItSaysWhatIsMissingAndEnds) {
    WithoutDisplay();
    const Finished run = RunToEnd({});
    EXPECT_EQ(run.exitCode, 1);
    // Compares the whole error output, so an extra line, from Qt for instance, would fail the test
    // too.
    EXPECT_EQ(run.err, QStringLiteral("horalet needs a graphical session: neither DISPLAY nor "
                                      "WAYLAND_DISPLAY is set\n"));
    EXPECT_EQ(Made(), QStringList());
}

TEST_F(ClockProgramTest, AnythingElseOnTheCommandLineIsRefusedWithAWord) {
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--bogus")}, QStringList{QStringLiteral("file.txt")}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Finished run = RunToEnd(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Try 'horalet --help'")))
            << run.err.toStdString();
        // The offscreen platform is still set here, so nothing but the refusal keeps the clock
        // from starting and saving.
        EXPECT_FALSE(QFile::exists(ConfigFile())) << "the clock ran";
    }
}

TEST_F(ClockProgramTest, WithoutAUsableRuntimeFolderTheLockIsInTheSettingsFolder) {
    // Qt refuses a runtime folder that is not one, or not the user's alone, and then tries
    // runtime-<user> in the temporary folder, which a file in its place makes unusable too.
    const QString notAFolder = m_folder.filePath(QStringLiteral("not-a-folder"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(notAFolder).open(QFile::WriteOnly);
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), notAFolder);
    const QString temp = m_folder.filePath(QStringLiteral("tmp"));
    QDir().mkpath(temp);
    QFile(temp + QStringLiteral("/runtime-") + QString::fromLocal8Bit(getpwuid(geteuid())->pw_name))
        .open(QFile::WriteOnly);
    m_environment.insert(QStringLiteral("TMPDIR"), temp);

    // Not started through Launch, because the working directory must be the test's folder: a lock
    // made under a relative path would then appear where the last check looks.
    QProcess first;
    first.setProcessEnvironment(m_environment);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.setWorkingDirectory(m_folder.path());
    first.start(QStringLiteral(HORALET_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(WaitUntilRunning(first));
    const QString lock =
        QFileInfo(ConfigFile()).path() + QStringLiteral("/KESTRELWARE-horalet.lock");
    EXPECT_TRUE(QFile::exists(lock));
    // Exit code 0 without any signal means the second start gave way, so the lock also works in
    // its fallback place.
    EXPECT_EQ(RunToEnd({}).exitCode, 0) << "a second start in the same folders ends";
    // entryList does not go into subfolders, so the lock expected in the settings folder is not
    // counted here.
    EXPECT_TRUE(QDir(m_folder.path()).entryList({QStringLiteral("*.lock")}).isEmpty());
    EndWith(first, SIGTERM);
}

TEST_F(ClockProgramTest, TheSettingsFoldersItMakesAreTheUsersAlone) {
    // Neither home nor .config exists yet, so the clock has to make all three levels itself.
    const QString configHome = m_folder.filePath(QStringLiteral("home/.config"));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    auto clock = Launch();
    ASSERT_TRUE(WaitUntilRunning(*clock));
    EndWith(*clock, SIGTERM);
    ASSERT_TRUE(QFile::exists(configHome + QStringLiteral("/KESTRELWARE/horalet.conf")));
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& folder : {QStringLiteral("home"), QStringLiteral("home/.config"),
                                  QStringLiteral("home/.config/KESTRELWARE")}) {
        const auto permissions = QFile::permissions(m_folder.filePath(folder));
        // Qt reports the current user's rights as separate User flags beside the Owner ones. With
        // those masked out a folder of mode 0700 equals ownerOnly, while 0750 keeps a group bit
        // and fails.
        EXPECT_EQ(permissions & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), ownerOnly)
            << folder.toStdString();
    }
}

TEST_F(ClockProgramTest, WithoutHomeTheSettingsGoToTheHomeThePasswordDatabaseGives) {
    // The real home is the password database's; a private mount puts the test's folder there
    // for the clock alone.
    const QString realHome = QDir::homePath();
    const QString home = m_folder.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    m_environment.remove(QStringLiteral("HOME"));
    // This would take precedence over any home folder, so it has to go as well.
    m_environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    QStringList unshare{QStringLiteral("--mount"), QStringLiteral("--propagation"),
                        QStringLiteral("private")};
    // Mounting needs privileges; for an ordinary user this option makes a user namespace in which
    // the mount is allowed.
    if (::geteuid() != 0)
        unshare << QStringLiteral("--map-root-user");
    // With sh -c the arguments after the script count from $0: the test's folder, the real home,
    // the program. The exec keeps the process id, so WaitUntilRunning and EndWith reach the clock
    // itself and not a shell.
    unshare << QStringLiteral("sh") << QStringLiteral("-c")
            << QStringLiteral("mount --bind \"$0\" \"$1\" && exec \"$2\"") << home << realHome
            << QStringLiteral(HORALET_PROGRAM);
    auto clock = Launch(QStringLiteral("unshare"), unshare);
    if (!WaitUntilRunning(*clock))
        GTEST_SKIP() << "no private mount here: " << clock->readAllStandardError().toStdString();
    EndWith(*clock, SIGTERM);
    // The mount exists only in the clock's namespace; from here its files are seen in the folder
    // that was mounted.
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/.config/KESTRELWARE/horalet.conf")));
    // The path that would result from joining an empty home to the settings folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/.config/KESTRELWARE/horalet.conf")));
}

// Values only a hand-edited file can hold, at the ends of what the file can say: each starts the
// clock, whose first face and first tick come within a second.
TEST_F(ClockProgramTest, EveryStoredValueAtTheEndsOfItsRangeStartsTheClockWithinASecond) {
    // Gives the same number to every field without a default text. 4294967295 is beyond a signed
    // 32-bit int but is the top of an unsigned one.
    const auto everyNumber = [](const char* value) {
        QByteArray text("[CONFIG]\n");
        for (const ConfigField& field : ConfigFields())
            if (field.defaultText == nullptr)
                text += QString::fromWCharArray(field.name).toLatin1() + '=' + value + '\n';
        return text;
    };
    const struct {
        const char* what;
        QByteArray settings;
    } cases[] = {
        {"a scale a thousand radii long", "[CONFIG]\nPESCALE=100000\n"},
        {"an hour hand across the whole range",
         "[CONFIG]\nPSHOUR=-2147483648\nPEHOUR=2147483647\n"},
        {"every pen as wide as can be", "[CONFIG]\nWSCALE=2147483647\nWHOUR=2147483647\n"
                                        "WMINUTE=2147483647\nWSECOND=2147483647\n"
                                        "WEDGE=2147483647\n"},
        {"every number at the bottom", everyNumber("-2147483648")},
        {"every number at the top", everyNumber("2147483647")},
        {"every number at the top, colours too", everyNumber("4294967295")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces what the previous case's clock saved on its way out, so each case starts from
        // its own text alone.
        WriteSettings(c.settings);
        QElapsedTimer sinceStart;
        // Started before Launch, so the measured time runs from creating the process to its exit.
        sinceStart.start();
        auto clock = Launch();
        ASSERT_TRUE(WaitUntilRunning(*clock));
        // The end signal is read by the event loop, which runs once the first face is made.
        ::kill(static_cast<pid_t>(clock->processId()), SIGTERM);
        // Far longer than the limit, so that a slow start is reported by the elapsed time below
        // and not by this wait.
        ASSERT_TRUE(clock->waitForFinished(60000));
        EXPECT_LT(sinceStart.elapsed(), 1000);
        EXPECT_EQ(clock->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(clock->exitCode(), 0);
    }
}

} // namespace
