// What a synchronisation shows and when it runs: the local calendar time of a server time, the
// result line, and the period of the synchronisation timer.
#pragma once

#include <cstdint>
#include <optional>

#include "core/CString.h"

struct LocalDateTime {
    unsigned m_nYear = 0;
    unsigned m_nMonth = 0; // 1 to 12
    unsigned m_nDay = 0;
    unsigned m_nHour = 0;
    unsigned m_nMinute = 0;
    unsigned m_nSecond = 0;
    unsigned m_nMilliseconds = 0;
};

// Under the system's time zone and its daylight-saving rule for that very moment.
bool LocalDateTimeFromUnix(std::int64_t seconds, unsigned milliseconds, LocalDateTime& local);
LocalDateTime CurrentLocalDateTime();

// "2004/08/01  9:05:07 成功": milliseconds are not shown; the word is in the program's
// language, the date and time are the same in every language.
CString FormatSyncResult(const LocalDateTime& time, bool succeeded);

// No value when no timer should run; otherwise hours in milliseconds, at most longestPeriodMs.
std::optional<std::uint32_t> SyncTimerPeriod(bool syncEnable, int syncHours,
                                             std::uint32_t longestPeriodMs);
