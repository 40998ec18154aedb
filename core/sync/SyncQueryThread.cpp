// The query's thread and its owner share only this small record, so either may go first: the
// thread keeps it alive until it ends, and learns from it whether anyone still listens.
#include "core/sync/SyncQueryThread.h"

#include <mutex>
#include <system_error>
#include <thread>

struct SyncQueryState {
    std::mutex mutex;
    bool abandoned = false;
    std::optional<SntpQueryOutcome> outcome;
};

namespace {

void Deliver(SyncQueryState& state, const SntpQueryOutcome& outcome,
             const CSyncQueryThread::NotifyFn& notify) {
    const std::lock_guard lock(state.mutex);
    if (state.abandoned)
        return;
    state.outcome = outcome;
    notify();
}

} // namespace

CSyncQueryThread::~CSyncQueryThread() {
    Abandon();
}

void CSyncQueryThread::Start(SntpQueryFn query, NotifyFn notify) {
    if (m_pState)
        return;
    auto state = std::make_shared<SyncQueryState>();
    m_pState = state;
    try {
        std::thread([state, query = std::move(query), notify] {
            Deliver(*state, RunSntpQuery(query), notify);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: a query that failed, reported the usual way.
        Deliver(*state, SntpQueryOutcome{}, notify);
    }
}

std::optional<SntpQueryOutcome> CSyncQueryThread::TakeOutcome() {
    if (!m_pState)
        return std::nullopt;
    std::optional<SntpQueryOutcome> outcome;
    {
        const std::lock_guard lock(m_pState->mutex);
        outcome = m_pState->outcome;
    }
    if (outcome)
        m_pState.reset();
    return outcome;
}

void CSyncQueryThread::Abandon() {
    if (!m_pState)
        return;
    {
        const std::lock_guard lock(m_pState->mutex);
        m_pState->abandoned = true;
    }
    m_pState.reset();
}
