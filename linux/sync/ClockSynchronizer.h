// CClockSynchronizer: the clock window's synchronisation: the periodic timer, one query at a time
// on a thread of its own so the window never waits, then the clock set and the result line.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/CString.h"
#include "core/sync/SyncQueryThread.h"
#include "core/text/UiText.h"

class CClockConfig;
class CClockSetter;

class CClockSynchronizer : public QObject {
    Q_OBJECT
public:
    // Runs on the query's own thread; the default asks the server with CSntpClient.
    using SntpQuery =
        std::function<bool(const CString& server, std::uint32_t& seconds, std::uint16_t& ms)>;

    CClockSynchronizer(const CClockConfig& config, CClockSetter& setter,
                       SntpQuery query = DefaultQuery);
    // A query still running is abandoned: it ends on its own and nothing hears of it.
    ~CClockSynchronizer() override;

    // Re-arms the periodic timer with a full period from the configuration, or stops it.
    void ScheduleSync();
    // Starts one synchronisation unless one is already running.
    void SyncNow();

    // From the start of the query until the clock has been set and the line written.
    bool IsRunning() const { return m_queryThread.IsRunning() || m_bSettingClock; }
    // The timer's period while it runs.
    std::optional<int> SyncPeriodMs() const;

    static bool DefaultQuery(const CString& server, std::uint32_t& seconds, std::uint16_t& ms);

    CString m_strSyncResult{UiText(TextId::NotSynchronised)};

signals:
    // m_strSyncResult has a new line.
    void SyncFinished();

private:
    void OnQueryDone();

    const CClockConfig& m_config;
    CClockSetter& m_setter;
    SntpQuery m_query;
    QTimer m_timer;
    CSyncQueryThread m_queryThread;
    bool m_bSettingClock = false;
};
