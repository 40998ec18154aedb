// CRecordingSetter: a clock setter that only writes down what it was handed and when, and answers
// as told.
#pragma once

#include <QList>
#include <chrono>

#include "linux/sync/ClockSetter.h"

class CRecordingSetter : public CClockSetter {
public:
    struct Call {
        std::int64_t micros;
        std::int64_t realtimeMicros; // this process's clock at the hand-over
    };
    void SetTime(std::int64_t unixMicroseconds, QObject*, Done done) override {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        m_calls.append(
            {unixMicroseconds, std::chrono::duration_cast<std::chrono::microseconds>(now).count()});
        done(m_bSucceed);
    }

    QList<Call> m_calls;
    bool m_bSucceed = true;
};
