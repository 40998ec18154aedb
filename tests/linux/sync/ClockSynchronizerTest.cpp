// The Linux synchronisation without a network: the schedule, one query at a time off the UI
// thread with its outcome arriving as a queued call, the result lines, abandonment, and the
// clock setters: which way each takes, and the time service's answers over a private bus.
#include <QDBusConnection>
#include <QTest>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <linux/capability.h>
#include <sys/syscall.h>

#include "core/config/ClockConfig.h"
#include "core/sync/SyncResult.h"
#include "linux/sync/ClockSynchronizer.h"
#include "linux/sync/SystemClockSetter.h"
#include "tests/linux/sync/PrivateBus.h"
#include "tests/linux/sync/RecordingSetter.h"

namespace {

// A query that waits until the test lets it answer, as a slow server would.
class CHeldQuery {
public:
    CClockSynchronizer::SntpQuery Fn() {
        return [this](const CString&, std::uint32_t& seconds, std::uint16_t& ms) {
            std::unique_lock lock(m_mutex);
            ++m_nCalls;
            m_cv.wait(lock, [this] { return m_bReleased; });
            seconds = m_nSeconds;
            ms = m_nMilliseconds;
            m_nReturnedAtMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
            return m_bSucceed;
        };
    }
    void Release(bool succeed, std::uint32_t seconds = 0, std::uint16_t ms = 0) {
        const std::lock_guard lock(m_mutex);
        m_bSucceed = succeed;
        m_nSeconds = seconds;
        m_nMilliseconds = ms;
        m_bReleased = true;
        m_cv.notify_all();
    }
    int Calls() {
        const std::lock_guard lock(m_mutex);
        return m_nCalls;
    }
    // This process's clock when the answer left the query.
    std::int64_t ReturnedAtMicros() {
        const std::lock_guard lock(m_mutex);
        return m_nReturnedAtMicros;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bReleased = false;
    bool m_bSucceed = false;
    std::uint32_t m_nSeconds = 0;
    std::uint16_t m_nMilliseconds = 0;
    int m_nCalls = 0;
    std::int64_t m_nReturnedAtMicros = 0;
};

// 2004-08-01 00:31:44 UTC: 09:31:44 in Tokyo.
constexpr std::uint32_t kServerSeconds = 1091320304;

std::vector<timespec> g_settimeCalls;
int RecordClockSettime(clockid_t clock, const timespec* time) {
    if (clock == CLOCK_REALTIME)
        g_settimeCalls.push_back(*time);
    return 0;
}

// The effective set as the kernel reports it in /proc, read apart from our capget.
bool ProcSaysSysTime() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("CapEff:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> CAP_SYS_TIME) & 1;
    return false;
}

} // namespace

class ClockSynchronizerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qputenv("TZ", "Asia/Tokyo");
        tzset();
        QVERIFY(m_bus.Start());
    }

    void schedule_data() {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("period"); // -1: no timer
        QTest::newRow("off") << false << 24 << -1;
        QTest::newRow("0 hours") << true << 0 << -1;
        QTest::newRow("negative") << true << -5 << -1;
        QTest::newRow("1 hour") << true << 1 << 3'600'000;
        QTest::newRow("100 hours") << true << 100 << 360'000'000;
        QTest::newRow("596 hours fit") << true << 596 << 2'145'600'000;
        QTest::newRow("1194 hours: the longest period") << true << 1194 << INT_MAX;
        QTest::newRow("INT_MAX hours") << true << INT_MAX << INT_MAX;
    }
    void schedule() {
        QFETCH(bool, enable);
        QFETCH(int, hours);
        QFETCH(int, period);
        CClockConfig config;
        config.m_bSyncEnable = enable;
        config.m_nSyncHours = hours;
        CRecordingSetter setter;
        CClockSynchronizer sync(config, setter);
        sync.ScheduleSync();
        QCOMPARE(sync.SyncPeriodMs().value_or(-1), period);
    }

    void schedule_rearmed_and_stopped_on_apply() {
        CClockConfig config;
        config.m_bSyncEnable = true;
        config.m_nSyncHours = 1;
        CRecordingSetter setter;
        CClockSynchronizer sync(config, setter);
        sync.ScheduleSync();
        config.m_nSyncHours = 2;
        sync.ScheduleSync();
        QCOMPARE(sync.SyncPeriodMs(), std::optional<int>(7'200'000));
        config.m_bSyncEnable = false;
        sync.ScheduleSync();
        QCOMPARE(sync.SyncPeriodMs(), std::nullopt);
    }

    void one_query_at_a_time_and_its_outcome_queued() {
        CClockConfig config;
        CRecordingSetter setter;
        CHeldQuery query;
        CClockSynchronizer sync(config, setter, query.Fn());
        QCOMPARE(sync.m_strSyncResult, CString(L"-同期していません-"));
        int finished = 0;
        connect(&sync, &CClockSynchronizer::SyncFinished, [&] { ++finished; });
        sync.SyncNow();
        QTRY_COMPARE(query.Calls(), 1);
        sync.SyncNow(); // while one runs: nothing more
        QVERIFY(sync.IsRunning());
        query.Release(true, kServerSeconds, 250);
        // The outcome waits for the UI thread's event loop; it is not handled on the query's.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QCOMPARE(finished, 0);
        QCOMPARE(sync.m_strSyncResult, CString(L"-同期していません-"));
        QTRY_COMPARE(finished, 1);
        QCOMPARE(query.Calls(), 1);
        QCOMPARE(sync.m_strSyncResult, CString(L"2004/08/01  9:31:44 成功"));
        QCOMPARE(setter.m_calls.size(), 1);
        const std::int64_t expected = std::int64_t(kServerSeconds) * 1'000'000 + 250'000;
        // Handed over with the time since the answer added: what passed between the answer and
        // the hand-over, measured here on both sides, so a loaded machine running either thread
        // late changes nothing.
        const std::int64_t added = setter.m_calls[0].micros - expected;
        const std::int64_t passed = setter.m_calls[0].realtimeMicros - query.ReturnedAtMicros();
        QVERIFY2(added >= passed - 2'000 && added <= passed + 2'000,
                 qPrintable(QStringLiteral("added %1 us, passed %2 us").arg(added).arg(passed)));
        QVERIFY(added < 1'000'000);
        QVERIFY(!sync.IsRunning());
    }

    // A failed query, a server time with no local time, and a setter that refuses all end in a
    // line with the local time of the failure; only the last reaches the setter.
    void failures_data() {
        QTest::addColumn<bool>("queryOk");
        QTest::addColumn<bool>("setterOk");
        QTest::addColumn<int>("setterCalls");
        QTest::newRow("no answer") << false << true << 0;
        QTest::newRow("clock refused") << true << false << 1;
    }
    void failures() {
        QFETCH(bool, queryOk);
        QFETCH(bool, setterOk);
        QFETCH(int, setterCalls);
        CClockConfig config;
        CRecordingSetter setter;
        setter.m_bSucceed = setterOk;
        CHeldQuery query;
        CClockSynchronizer sync(config, setter, query.Fn());
        sync.SyncNow();
        query.Release(queryOk, kServerSeconds, 0);
        QTRY_VERIFY(!sync.IsRunning());
        QCOMPARE(setter.m_calls.size(), setterCalls);
        const QString line = QString::fromStdWString(sync.m_strSyncResult.Str());
        QVERIFY2(line.endsWith(QStringLiteral(" 失敗")), qPrintable(line));
        // Formatted from now, not from the server's time.
        const QString now =
            QString::fromStdWString(FormatSyncResult(CurrentLocalDateTime(), false).Str());
        QCOMPARE(line.left(16), now.left(16));
    }

    void abandoned_when_the_window_goes() {
        CClockConfig config;
        CRecordingSetter setter;
        CHeldQuery query;
        auto sync = std::make_unique<CClockSynchronizer>(config, setter, query.Fn());
        sync->SyncNow();
        QTRY_COMPARE(query.Calls(), 1);
        sync.reset();
        query.Release(true, kServerSeconds, 0);
        QTest::qWait(100);
        QVERIFY(setter.m_calls.isEmpty());
    }

    void capability_read_from_the_kernel() {
        QCOMPARE(HasSysTimeCapability(), ProcSaysSysTime());
        // A child without it says so: its effective set emptied by capset.
        const pid_t child = fork();
        if (child == 0) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
            syscall(SYS_capget, &header, data);
            for (auto& word : data)
                word.effective = 0;
            if (syscall(SYS_capset, &header, data) != 0)
                _exit(2);
            _exit(HasSysTimeCapability() || ProcSaysSysTime() ? 1 : 0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // The direct way is taken only when allowed and held; allowed or not, a test never reaches
    // the real clock_settime, and a forbidden setter asks the time service even as root.
    void direct_way_only_when_allowed_and_held() {
        QVERIFY(m_bus.StartService(QStringLiteral("ok")));
        const std::int64_t micros = std::int64_t(kServerSeconds) * 1'000'000 + 123'456;
        for (const DirectClockSetting direct :
             {DirectClockSetting::Forbidden, DirectClockSetting::Allowed}) {
            g_settimeCalls.clear();
            const qsizetype before = m_bus.Calls().size();
            CSystemClockSetter setter(direct, QDBusConnection::systemBus(), RecordClockSettime);
            std::optional<bool> result;
            setter.SetTime(micros, this, [&](bool set) { result = set; });
            QTRY_VERIFY(result.has_value());
            QVERIFY(*result);
            const bool directly = direct == DirectClockSetting::Allowed && HasSysTimeCapability();
            QCOMPARE(g_settimeCalls.size(), directly ? 1u : 0u);
            if (directly) {
                QCOMPARE(g_settimeCalls[0].tv_sec, time_t(kServerSeconds));
                QCOMPARE(g_settimeCalls[0].tv_nsec, 123'456'000L);
            } else {
                QTRY_COMPARE(m_bus.Calls().size(), before + 1);
            }
        }
    }

    void time_service_answers_data() {
        QTest::addColumn<QString>("service"); // empty: no service on the bus
        QTest::addColumn<bool>("bus");
        QTest::addColumn<bool>("set");
        QTest::newRow("set") << "ok" << true << true;
        QTest::newRow("authentication refused") << "denied" << true << false;
        QTest::newRow("automatic synchronisation on") << "ntp" << true << false;
        QTest::newRow("no time service") << "" << true << false;
        QTest::newRow("no bus") << "" << false << false;
    }
    void time_service_answers() {
        QFETCH(QString, service);
        QFETCH(bool, bus);
        QFETCH(bool, set);
        if (service.isEmpty())
            m_bus.StopService();
        else
            QVERIFY(m_bus.StartService(service));
        const QDBusConnection connection =
            bus ? QDBusConnection::systemBus()
                : QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                QStringLiteral("no-bus"));
        CTimedatedSetter setter(connection);
        CClockConfig config;
        CHeldQuery query;
        CClockSynchronizer sync(config, setter, query.Fn());
        sync.SyncNow();
        query.Release(true, kServerSeconds, 500);
        QTRY_VERIFY_WITH_TIMEOUT(!sync.IsRunning(), 30000);
        const QString line = QString::fromStdWString(sync.m_strSyncResult.Str());
        QVERIFY2(line.endsWith(set ? QStringLiteral(" 成功") : QStringLiteral(" 失敗")),
                 qPrintable(line));
        if (service.isEmpty())
            return;
        QTRY_COMPARE(m_bus.Calls().size(), 1);
        const QStringList call = m_bus.Calls()[0].split(QLatin1Char(' '));
        // usec, relative = false, interactive = true, and the agent allowed to ask.
        QCOMPARE(call.mid(2, 3), (QStringList{"0", "1", "1"}));
        const std::int64_t expected = std::int64_t(kServerSeconds) * 1'000'000 + 500'000;
        QVERIFY(call[1].toLongLong() >= expected && call[1].toLongLong() < expected + 1'000'000);
    }

private:
    CPrivateBus m_bus;
};

QTEST_GUILESS_MAIN(ClockSynchronizerTest)
#include "ClockSynchronizerTest.moc"
