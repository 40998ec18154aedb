// Comparison and printing of LocalDateTime for test expectations.
#pragma once

#include <ostream>

#include "core/sync/SyncResult.h"

// Lets test expectations compare two LocalDateTime values field by field, down to the millisecond,
// and print them readably on failure.
inline bool operator==(const LocalDateTime& a, const LocalDateTime& b) {
    return a.m_nYear == b.m_nYear && a.m_nMonth == b.m_nMonth && a.m_nDay == b.m_nDay &&
           a.m_nHour == b.m_nHour && a.m_nMinute == b.m_nMinute && a.m_nSecond == b.m_nSecond &&
           a.m_nMilliseconds == b.m_nMilliseconds;
}

// Nothing is padded, so 5 milliseconds print as .5, not .005.
inline void PrintTo(const LocalDateTime& t, std::ostream* out) {
    *out << t.m_nYear << '-' << t.m_nMonth << '-' << t.m_nDay << ' ' << t.m_nHour << ':'
         << t.m_nMinute << ':' << t.m_nSecond << '.' << t.m_nMilliseconds;
}
