// One synchronisation: the query timed, then the server's time as of now set and reported.
#include "core/sync/ClockSync.h"

namespace {

constexpr std::int64_t MICROS_PER_SECOND = 1'000'000;

CString FailureLine() {
    return FormatSyncResult(CurrentLocalDateTime(), false);
}

} // namespace

SntpQueryOutcome RunSntpQuery(const SntpQueryFn& query) {
    SntpQueryOutcome outcome;
    outcome.ok = query(outcome.seconds, outcome.milliseconds);
    // Stamped as soon as the query returns, so that FinishSync can add whatever time passes before
    // it runs.
    outcome.receivedAt = std::chrono::steady_clock::now();
    return outcome;
}

void FinishSync(const SntpQueryOutcome& outcome, const SetClockFn& setClock,
                const SyncReportFn& report) {
    if (!outcome.ok) {
        report(FailureLine());
        return;
    }
    // Measured on the steady clock, which changes to the system time do not move. A reply of 1000
    // s and 250 ms handled 40 ms later gives 1,000,290,000 microseconds, split below into 1000 s
    // and 290 ms.
    const auto sinceReply = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - outcome.receivedAt);
    ClockTarget target;
    target.unixMicroseconds = static_cast<std::int64_t>(outcome.seconds) * MICROS_PER_SECOND +
                              outcome.milliseconds * 1000 + sinceReply.count();
    if (!LocalDateTimeFromUnix(
            target.unixMicroseconds / MICROS_PER_SECOND,
            static_cast<unsigned>(target.unixMicroseconds % MICROS_PER_SECOND / 1000),
            target.local)) {
        report(FailureLine());
        return;
    }
    // The time is captured by value because the setter may call back after this function has
    // returned and target is gone.
    setClock(target, [report, local = target.local](bool set) {
        report(set ? FormatSyncResult(local, true) : FailureLine());
    });
}
