// The stop rule: a short round trip that is not getting longer is as good as more tries would be.
#include "core/sync/SntpQueryPolicy.h"

namespace {

// Stands for the previous round trip while none has succeeded.
constexpr std::uint32_t INITIAL_REFERENCE_MS = 50;

bool IsGoodEnough(std::uint32_t halfRoundTrip, std::uint32_t reference) {
    return halfRoundTrip <= reference &&
           (halfRoundTrip <= 10 || (halfRoundTrip <= 100 && halfRoundTrip < reference));
}

} // namespace

bool RunSntpQuery(int retries, const SntpExchangeFn& exchange, const SleepFn& sleep,
                  SntpResult& result) {
    bool succeeded = exchange(result);
    std::uint32_t reference = succeeded ? result.m_nHalfRoundTrip : INITIAL_REFERENCE_MS;
    for (int i = 0; i < retries; ++i) {
        succeeded = exchange(result);
        if (!succeeded) {
            sleep(SNTP_RETRY_PAUSE_MS);
            continue;
        }
        if (IsGoodEnough(result.m_nHalfRoundTrip, reference))
            break;
        reference = result.m_nHalfRoundTrip;
    }
    return succeeded;
}
