// Cost of computing one clock face, the work behind every second's repaint.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "clock/ClockFace.h"

namespace {

CClockConfig ShippedFace() {
    CClockConfig config;
    config.m_bSecond = 1;
    config.m_nScaleWidth = config.m_nHourWidth = config.m_nMinuteWidth = config.m_nSecondWidth = 15;
    config.m_crScale = 0xFF0000;
    config.m_crHour = 0x00FF80;
    config.m_crMinute = 0x0080FF;
    config.m_crSecond = config.m_crEdge = 0x0000FF;
    config.m_nScaleStart = 50;
    config.m_nScaleEnd = 60;
    config.m_nHourEnd = 70;
    config.m_nMinuteEnd = 96;
    config.m_nSecondStart = 68;
    config.m_nSecondEnd = 78;
    config.m_nEdge = 8;
    return config;
}

// The time walks through the day so no call repeats the previous one's angles.
void BM_ComputeClockFace(benchmark::State& state) {
    const CClockConfig config = ShippedFace();
    std::uint32_t tick = 0;
    for (auto _ : state) {
        const FaceTime time{static_cast<std::uint16_t>(tick / 3600 % 24),
                            static_cast<std::uint16_t>(tick / 60 % 60),
                            static_cast<std::uint16_t>(tick % 60)};
        ClockFace face = ComputeClockFace(413, 413, time, config);
        benchmark::DoNotOptimize(face);
        tick = (tick + 1) % 86400;
    }
}
BENCHMARK(BM_ComputeClockFace);

} // namespace
