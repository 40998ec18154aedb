// CSyncQueryThread: one SNTP query at a time on a thread of its own, so the window that asked
// never waits for the server; the outcome waits here until the window takes it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/sync/ClockSync.h"

struct SyncQueryState;

class CSyncQueryThread {
public:
    // Called on the query's thread once the outcome waits, while the owner still holds the query;
    // it should only pass word to the owner's thread.
    using NotifyFn = std::function<void()>;

    CSyncQueryThread() = default;
    // A query still running is abandoned.
    ~CSyncQueryThread();
    CSyncQueryThread(const CSyncQueryThread&) = delete;
    CSyncQueryThread& operator=(const CSyncQueryThread&) = delete;

    // From the start until the outcome is taken, or the query is abandoned.
    bool IsRunning() const { return m_pState != nullptr; }
    // Does nothing while a query runs.
    void Start(SntpQueryFn query, NotifyFn notify);
    // The outcome once notify has been called, after which no query runs; nothing before.
    std::optional<SntpQueryOutcome> TakeOutcome();
    // The query ends on its own, unheard: the thread is never waited for, since a silent server
    // would hold the caller for half a minute.
    void Abandon();

private:
    std::shared_ptr<SyncQueryState> m_pState;
};
