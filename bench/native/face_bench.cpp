// Cost of computing one clock face, the work behind every second's repaint.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/clock/ClockFace.h"

namespace {


// The time walks through the day so no call repeats the previous one's angles.
void BM_ComputeClockFace(benchmark::State& state) {
    const CClockConfig config = ShippedClockConfig();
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
