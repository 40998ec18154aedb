// The Linux synchronisation against the loopback servers: chrony's time handed to the setter
// within 5 ms, through a seam and through the time service on a private bus, and a window that
// goes on ticking and painting while the query waits on a silent server.
#include <QDBusConnection>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstdlib>

#include "core/config/ClockConfig.h"
#include "linux/sync/ClockSynchronizer.h"
#include "linux/sync/SystemClockSetter.h"
#include "tests/linux/sync/PrivateBus.h"
#include "tests/linux/sync/RecordingSetter.h"
#include "tests/sntp/FaultServerControl.h"

namespace {

constexpr std::int64_t kToleranceMicros = 5'000;
// Through the bus the time also ages by the message's way through the daemon to the service,
// a few milliseconds on a busy machine: this bound only says it is chrony's time, not another.
constexpr std::int64_t kBusToleranceMicros = 50'000;

// How far chrony runs ahead of this process's clock: a day, unless this process itself runs a
// day ahead under libfaketime and so shares chrony's time.
std::int64_t ChronyAheadMicros() {
    const char* ms = std::getenv("HORALET_CHRONY_AHEAD_MS");
    return (ms ? std::atoll(ms) : CHRONY_OFFSET_MS) * 1000;
}

CClockConfig ConfigFor(const wchar_t* server) {
    CClockConfig config;
    config.m_bSyncEnable = true;
    config.m_strSyncServer = server;
    return config;
}

// Paints whenever asked and counts it.
class CPaintCounter : public QWidget {
public:
    int m_nPaints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++m_nPaints; }
};

} // namespace

class SyncLoopbackTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_bus.Start()); }

    void chrony_time_handed_to_the_setter() {
        const CClockConfig config = ConfigFor(CHRONY_ADDRESS);
        CRecordingSetter setter;
        CClockSynchronizer sync(config, setter);
        sync.SyncNow();
        QTRY_VERIFY_WITH_TIMEOUT(!sync.IsRunning(), 40000);
        QVERIFY(QString::fromStdWString(sync.m_strSyncResult.Str()).endsWith(u" 成功"));
        QCOMPARE(setter.m_calls.size(), 1);
        const auto& call = setter.m_calls[0];
        const std::int64_t error = call.micros - (call.realtimeMicros + ChronyAheadMicros());
        qInfo("handed over %lld us from chrony's time", static_cast<long long>(error));
        QVERIFY(std::llabs(error) <= kToleranceMicros);
    }

    void chrony_time_through_the_time_service_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("set");
        QTest::newRow("set") << "ok" << true;
        QTest::newRow("automatic synchronisation on") << "ntp" << false;
    }
    void chrony_time_through_the_time_service() {
        QFETCH(QString, answer);
        QFETCH(bool, set);
        QVERIFY(m_bus.StartService(answer));
        const CClockConfig config = ConfigFor(CHRONY_ADDRESS);
        // Forbidden: as root this process holds CAP_SYS_TIME, and must not use it.
        CSystemClockSetter setter(DirectClockSetting::Forbidden);
        CClockSynchronizer sync(config, setter);
        sync.SyncNow();
        QTRY_VERIFY_WITH_TIMEOUT(!sync.IsRunning(), 40000);
        const QString line = QString::fromStdWString(sync.m_strSyncResult.Str());
        QVERIFY2(line.endsWith(set ? u" 成功" : u" 失敗"), qPrintable(line));
        QTRY_COMPARE(m_bus.Calls().size(), 1);
        const QStringList call = m_bus.Calls()[0].split(QLatin1Char(' '));
        const std::int64_t error =
            call[1].toLongLong() - (call[5].toLongLong() + ChronyAheadMicros());
        qInfo("received %lld us from chrony's time", static_cast<long long>(error));
        QVERIFY(std::llabs(error) <= kBusToleranceMicros);
        m_bus.StopService();
    }

    void window_goes_on_while_the_server_is_silent() {
        CFaultServerControl fault;
        QVERIFY(fault.SetMode("silence"));
        const CClockConfig config = ConfigFor(FAULT_SERVER_ADDRESS);
        CRecordingSetter setter;
        CClockSynchronizer sync(config, setter);
        CPaintCounter window;
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] {
            ++ticks;
            window.update();
        });
        tick.start(20);

        sync.SyncNow();
        const int paintsBefore = window.m_nPaints;
        QTest::qWait(1500);
        QVERIFY(sync.IsRunning());
        // A blocked window would have ticked once or not at all.
        qInfo("%d ticks and %d paints in 1.5 s of waiting", ticks, window.m_nPaints - paintsBefore);
        QVERIFY(ticks >= 30);
        QVERIFY(window.m_nPaints - paintsBefore >= 30);

        // The next exchange gets an answer, and the query ends before the port is needed again.
        QVERIFY(fault.SetMode("good"));
        QTRY_VERIFY_WITH_TIMEOUT(!sync.IsRunning(), 20000);
        QCOMPARE(setter.m_calls.size(), 1);
    }

private:
    CPrivateBus m_bus;
};

QTEST_MAIN(SyncLoopbackTest)
#include "SyncLoopbackTest.moc"
