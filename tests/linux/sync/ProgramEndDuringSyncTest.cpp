// The real program ended while its start-up synchronisation waits on a silent server: it ends at
// once and normally, its settings saved whole, and the clock never set.
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "tests/linux/support/EndsWithTheTest.h"
#include "tests/linux/sync/PrivateBus.h"
#include "tests/sntp/FaultServerControl.h"

class ProgramEndDuringSyncTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_bus.Start());
        QVERIFY(m_bus.StartService(QStringLiteral("ok")));
    }
    void cleanupTestCase() { QVERIFY(m_fault.SetMode("good")); }

    void ends_at_once_and_saves_while_the_query_waits() {
        QVERIFY(m_fault.SetMode("silence"));
        QTemporaryDir home;
        const QString file = home.filePath(QStringLiteral("config/KESTRELWARE/horalet.conf"));
        {
            QSettings config(file, QSettings::IniFormat);
            config.setValue(QStringLiteral("CONFIG/X"), 44);
            config.setValue(QStringLiteral("CONFIG/SYNC_ENABLE"), 1);
            config.setValue(QStringLiteral("CONFIG/SYNC_ENABLESTARTUP"), 1);
            config.setValue(QStringLiteral("CONFIG/SYNC_SERVER"),
                            QString::fromWCharArray(FAULT_SERVER_ADDRESS));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        QProcess clock;
        EndWithTheTest(clock);
        clock.setProcessEnvironment(environment);
        clock.setProcessChannelMode(QProcess::ForwardedChannels);
        // Without the right to set the clock, whoever runs the test.
        clock.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--bounding-set"), QStringLiteral("-sys_time"),
                     QStringLiteral(HORALET_PROGRAM)});
        QVERIFY(clock.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_fault.RequestCount().value_or(0) >= 1, 10000);

        ::kill(static_cast<pid_t>(clock.processId()), SIGTERM);
        // A window that waited for its query would live on for the rest of its 32 s.
        QVERIFY(clock.waitForFinished(10000));
        QCOMPARE(clock.exitStatus(), QProcess::NormalExit);
        QCOMPARE(clock.exitCode(), 0);
        const QSettings saved(file, QSettings::IniFormat);
        QCOMPARE(saved.value(QStringLiteral("CONFIG/X")).toInt(), 44);
        QCOMPARE(saved.allKeys().size(), 33);
        QVERIFY(m_bus.Calls().isEmpty());
    }

private:
    CPrivateBus m_bus;
    CFaultServerControl m_fault;
};

QTEST_GUILESS_MAIN(ProgramEndDuringSyncTest)
#include "ProgramEndDuringSyncTest.moc"
