// The query's outcome comes back to the window's thread as a queued call, which Qt drops when the
// synchronizer has gone by then; the setter may answer later still.
#include "linux/sync/ClockSynchronizer.h"

#include <climits>

#include "core/config/ClockConfig.h"
#include "core/sync/ClockSync.h"
#include "core/sync/SntpClient.h"
#include "linux/sync/ClockSetter.h"

CClockSynchronizer::CClockSynchronizer(const CClockConfig& config, CClockSetter& setter,
                                       SntpQuery query)
    : m_config(config), m_setter(setter), m_query(std::move(query)), m_timer(this) {
    m_timer.setObjectName(QStringLiteral("syncTimer"));
    // Hours between runs: a coarse timer would be allowed to drift by a twentieth of them.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CClockSynchronizer::SyncNow);
}

// Before any member goes, so the query's thread never posts to a half-destroyed synchronizer.
CClockSynchronizer::~CClockSynchronizer() {
    m_queryThread.Abandon();
}

bool CClockSynchronizer::DefaultQuery(const CString& server, std::uint32_t& seconds,
                                      std::uint16_t& ms) {
    CSntpClient client;
    return client.Query(server, seconds, ms);
}

void CClockSynchronizer::ScheduleSync() {
    m_timer.stop();
    // A Qt timer's longest period is INT_MAX milliseconds, about 24 days.
    if (const auto period = SyncTimerPeriod(m_config.m_bSyncEnable, m_config.m_nSyncHours, INT_MAX))
        m_timer.start(static_cast<int>(*period));
}

std::optional<int> CClockSynchronizer::SyncPeriodMs() const {
    if (!m_timer.isActive())
        return std::nullopt;
    return m_timer.interval();
}

void CClockSynchronizer::SyncNow() {
    if (IsRunning())
        return;
    m_queryThread.Start(
        [query = m_query, server = m_config.m_strSyncServer](
            std::uint32_t& seconds, std::uint16_t& ms) { return query(server, seconds, ms); },
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { OnQueryDone(); }, Qt::QueuedConnection);
        });
}

void CClockSynchronizer::OnQueryDone() {
    const auto outcome = m_queryThread.TakeOutcome();
    if (!outcome)
        return;
    m_bSettingClock = true;
    FinishSync(
        *outcome,
        [this](const ClockTarget& target, ClockSetDone done) {
            m_setter.SetTime(target.unixMicroseconds, this, std::move(done));
        },
        [this](const CString& line) {
            m_bSettingClock = false;
            m_strSyncResult = line;
            emit SyncFinished();
        });
}
