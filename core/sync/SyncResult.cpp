// Calendar conversion with 64-bit time, so server times after 2038 still have a local time.
#include "core/sync/SyncResult.h"

#include "core/text/UiText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

static_assert(sizeof(std::time_t) >= 8, "times after 2038 need a 64-bit time_t");

namespace {

constexpr std::uint64_t MS_PER_HOUR = 3'600'000;

bool ToLocalCalendar(std::time_t time, std::tm& calendar) {
#ifdef _WIN32
    return localtime_s(&calendar, &time) == 0;
#else
    return localtime_r(&time, &calendar) != nullptr;
#endif
}

} // namespace

bool LocalDateTimeFromUnix(std::int64_t seconds, unsigned milliseconds, LocalDateTime& local) {
    std::tm calendar{};
    if (!ToLocalCalendar(static_cast<std::time_t>(seconds), calendar))
        return false;
    local.m_nYear = static_cast<unsigned>(calendar.tm_year + 1900);
    local.m_nMonth = static_cast<unsigned>(calendar.tm_mon + 1);
    local.m_nDay = static_cast<unsigned>(calendar.tm_mday);
    local.m_nHour = static_cast<unsigned>(calendar.tm_hour);
    local.m_nMinute = static_cast<unsigned>(calendar.tm_min);
    local.m_nSecond = static_cast<unsigned>(calendar.tm_sec);
    local.m_nMilliseconds = milliseconds;
    return true;
}

LocalDateTime CurrentLocalDateTime() {
    LocalDateTime now;
    LocalDateTimeFromUnix(std::time(nullptr), 0, now);
    return now;
}

CString FormatSyncResult(const LocalDateTime& time, bool succeeded) {
    // The numbers go through the narrow printf and the word is appended: a wide "%s" means
    // different things to the Microsoft and the GNU runtime.
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04u/%02u/%02u %2u:%02u:%02u ", time.m_nYear, time.m_nMonth,
                  time.m_nDay, time.m_nHour, time.m_nMinute, time.m_nSecond);
    const std::string narrow(stamp);
    return CString(std::wstring(narrow.begin(), narrow.end())) +
           CString(UiText(succeeded ? TextId::SyncSucceeded : TextId::SyncFailed));
}

std::optional<std::uint32_t> SyncTimerPeriod(bool syncEnable, int syncHours,
                                             std::uint32_t longestPeriodMs) {
    if (!syncEnable || syncHours <= 0)
        return std::nullopt;
    // In 64 bits: from 1,194 hours on the product no longer fits in 32.
    const std::uint64_t period = static_cast<std::uint64_t>(syncHours) * MS_PER_HOUR;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(period, longestPeriodMs));
}
