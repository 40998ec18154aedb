// sntp_bench: CSntpClient against chrony on loopback (what one query costs, how many exchanges it
// makes, how far its time lies from chrony's) beside ntpdig against the same server in the same
// run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sync/SntpClient.h"
#include "sync/SntpQueryPolicy.h"
#include "sync/TickClock.h"

namespace {

const CString CHRONY = L"127.0.0.1";
constexpr int SAMPLES = 200;
constexpr int NTPDIG_SAMPLES = 10;

double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void BM_Query(benchmark::State& state) {
    CSntpClient client;
    std::uint32_t seconds = 0;
    std::uint16_t milliseconds = 0;
    int failed = 0;
    for (auto _ : state)
        failed += client.Query(CHRONY, seconds, milliseconds) ? 0 : 1;
    state.counters["failed"] = failed;
}
BENCHMARK(BM_Query)->Unit(benchmark::kMicrosecond)->UseRealTime();

struct Figures {
    std::vector<double> values;
    void Print(const char* what) const {
        if (values.empty()) {
            std::printf("%-38s no samples\n", what);
            return;
        }
        double sum = 0;
        for (const double v : values)
            sum += v;
        const auto [least, most] = std::minmax_element(values.begin(), values.end());
        std::printf("%-38s %4zu samples  mean %9.3f  min %9.3f  max %9.3f\n", what, values.size(),
                    sum / static_cast<double>(values.size()), *least, *most);
    }
};

// The query's own policy and exchange, with the exchanges counted; its time set against this
// machine's clock, which the chrony started here serves unchanged.
void MeasureClient() {
    CSntpClient client;
    Figures exchanges, offsets;
    for (int i = 0; i < SAMPLES; ++i) {
        int made = 0;
        SntpResult result;
        const bool succeeded = RunSntpQuery(
            client.m_nRetries,
            [&](SntpResult& r) {
                ++made;
                return client.Exchange(CHRONY, r.m_nSeconds, r.m_nMilliseconds, r.m_nHalfRoundTrip);
            },
            SleepMilliseconds, result);
        const double now = NowMs();
        exchanges.values.push_back(made);
        if (succeeded)
            offsets.values.push_back(static_cast<double>(result.m_nSeconds) * 1000 +
                                     result.m_nMilliseconds - now);
    }
    exchanges.Print("horalet Query: exchanges");
    offsets.Print("horalet Query: time - clock (ms)");
}

void MeasureNtpdig() {
    Figures offsets, wall;
    for (int i = 0; i < NTPDIG_SAMPLES; ++i) {
        const double start = NowMs();
        FILE* output = popen("ntpdig -j 127.0.0.1 2>/dev/null", "r");
        if (!output)
            break;
        std::string text;
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, output))
            text += chunk;
        const bool ran = pclose(output) == 0;
        wall.values.push_back(NowMs() - start);
        const std::size_t at = text.find("\"offset\":");
        if (ran && at != std::string::npos)
            offsets.values.push_back(std::atof(text.c_str() + at + 9) * 1000);
    }
    offsets.Print("ntpdig: server - clock (ms)");
    wall.Print("ntpdig: one run, process incl. (ms)");
}

} // namespace

int main(int argc, char** argv) {
    const std::string servers = HORALET_SNTP_SERVERS;
    const std::string dir = HORALET_SNTP_BENCH_DIR;
    if (std::system((servers + " chrony " + dir + " 0").c_str()) != 0) {
        std::fprintf(stderr, "sntp_bench: chrony did not start on 127.0.0.1:123\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nAgainst the same chrony (serving this machine's clock):\n");
    MeasureClient();
    MeasureNtpdig();
    return std::system((servers + " stop " + dir).c_str()) == 0 ? 0 : 1;
}
