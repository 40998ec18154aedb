// The query thread owns nothing of the window: it shares one small record with it, through which
// it posts its outcome back as a queued call, and which the window empties when it goes.
#include "linux/sync/ClockSynchronizer.h"

#include <climits>
#include <mutex>
#include <thread>

#include "core/config/ClockConfig.h"
#include "linux/sync/ClockSetter.h"
#include "core/sync/SntpClient.h"
#include "core/sync/SyncResult.h"

struct PendingQuery {
    std::mutex mutex;
    CClockSynchronizer* pOwner; // null once the owner has gone
};

CClockSynchronizer::CClockSynchronizer(const CClockConfig& config, CClockSetter& setter,
                                       SntpQuery query)
    : m_config(config), m_setter(setter), m_query(std::move(query)), m_timer(this) {
    m_timer.setObjectName(QStringLiteral("syncTimer"));
    // Hours between runs: a coarse timer would be allowed to drift by a twentieth of them.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CClockSynchronizer::SyncNow);
}

CClockSynchronizer::~CClockSynchronizer() {
    if (m_pPending) {
        const std::lock_guard lock(m_pPending->mutex);
        m_pPending->pOwner = nullptr;
    }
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
    if (m_pPending)
        return;
    auto pending = std::make_shared<PendingQuery>();
    pending->pOwner = this;
    m_pPending = pending;
    std::thread([pending, query = m_query, server = m_config.m_strSyncServer] {
        QueryOutcome outcome;
        outcome.ok = query(server, outcome.seconds, outcome.milliseconds);
        outcome.receivedAt = std::chrono::steady_clock::now();
        const std::lock_guard lock(pending->mutex);
        if (CClockSynchronizer* owner = pending->pOwner)
            QMetaObject::invokeMethod(
                owner, [owner, outcome] { owner->OnQueryDone(outcome); }, Qt::QueuedConnection);
    }).detach();
}

void CClockSynchronizer::OnQueryDone(const QueryOutcome& outcome) {
    LocalDateTime serverTime;
    if (!outcome.ok || !LocalDateTimeFromUnix(outcome.seconds, outcome.milliseconds, serverTime)) {
        Finish(FormatSyncResult(CurrentLocalDateTime(), false));
        return;
    }
    // The server's time as of now: it has gone on since the reply arrived.
    const auto sinceReply = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - outcome.receivedAt);
    const std::int64_t micros = static_cast<std::int64_t>(outcome.seconds) * 1'000'000 +
                                outcome.milliseconds * 1000 + sinceReply.count();
    m_setter.SetTime(micros, this, [this, micros](bool set) {
        LocalDateTime setTime;
        if (set && LocalDateTimeFromUnix(micros / 1'000'000,
                                         static_cast<unsigned>(micros % 1'000'000 / 1000), setTime))
            Finish(FormatSyncResult(setTime, true));
        else
            Finish(FormatSyncResult(CurrentLocalDateTime(), false));
    });
}

void CClockSynchronizer::Finish(const CString& line) {
    m_pPending.reset();
    m_strSyncResult = line;
    emit SyncFinished();
}
