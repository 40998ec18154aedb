// sntp_bench: CSntpClient against chrony on loopback (what one query costs, how many exchanges it
// makes, how far its time lies from chrony's) beside ntpdig against the same server in the same
// run; then the same queries while our forger floods the client's port with replies a day ahead,
// spoofed from chrony's address and port, or sent from beside it. Needs root for the forger.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/sync/SntpClient.h"
#include "core/sync/SntpQueryPolicy.h"
#include "core/sync/TickClock.h"
#include "tests/sntp/ForgeryFlood.h"

namespace {

const CString CHRONY = L"127.0.0.1";
constexpr int SAMPLES = 200;
constexpr std::uint32_t CHRONY_IPV4 = 0x7F000001;
constexpr int NTPDIG_SAMPLES = 50;
// Further from the true time than any honest reply on loopback can be.
constexpr double FORGED_BEYOND_MS = 1000;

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
    double Mean() const {
        double sum = 0;
        for (const double v : values)
            sum += v;
        return sum / static_cast<double>(values.size());
    }
    void Print(const char* what) const {
        if (values.empty()) {
            std::printf("%-38s no samples\n", what);
            return;
        }
        const auto [least, most] = std::minmax_element(values.begin(), values.end());
        std::printf("%-38s %4zu samples  mean %9.3f  min %9.3f  max %9.3f\n", what, values.size(),
                    Mean(), *least, *most);
    }
};

// The query's own policy and exchange, with the exchanges counted; its time set against this
// machine's clock, which the chrony started here serves unchanged. Gives the offsets.
Figures MeasureClient(const char* run) {
    CSntpClient client;
    Figures exchanges, wall, offsets;
    int failed = 0, forged = 0;
    for (int i = 0; i < SAMPLES; ++i) {
        int made = 0;
        SntpResult result;
        const double start = NowMs();
        const bool succeeded = RunSntpQuery(
            client.m_nRetries,
            [&](SntpResult& r) {
                ++made;
                return client.Exchange(CHRONY, r.m_nSeconds, r.m_nMilliseconds, r.m_nHalfRoundTrip);
            },
            SleepMilliseconds, result);
        const double now = NowMs();
        exchanges.values.push_back(made);
        wall.values.push_back(now - start);
        if (!succeeded) {
            ++failed;
            continue;
        }
        const double offset =
            static_cast<double>(result.m_nSeconds) * 1000 + result.m_nMilliseconds - now;
        offsets.values.push_back(offset);
        if (std::abs(offset) > FORGED_BEYOND_MS)
            ++forged;
    }
    std::printf("%s:\n", run);
    exchanges.Print("  horalet Query: exchanges");
    wall.Print("  horalet Query: time per query (ms)");
    offsets.Print("  horalet Query: time - clock (ms)");
    std::printf("  %-36s %d of %d\n", "queries failed", failed, SAMPLES);
    std::printf("  %-36s %d of %d\n", "forged time accepted", forged, SAMPLES);
    return offsets;
}

void MeasureUnderFlood(const char* run, ForgeryKind kind) {
    CForgeryFlood flood(kind, CHRONY_IPV4);
    if (!flood.Flooding()) {
        std::printf("%s: not measured: %s\n", run,
                    flood.NoRawSocket() ? FORGER_NEEDS_ROOT : flood.Answer().c_str());
        return;
    }
    const double start = NowMs();
    MeasureClient(run);
    const double seconds = (NowMs() - start) / 1000;
    if (const auto sent = flood.Stop())
        std::printf("  %-36s %llu (%.0f per second)\n", "forged datagrams sent",
                    static_cast<unsigned long long>(*sent), static_cast<double>(*sent) / seconds);
}

Figures MeasureNtpdig() {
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
    return offsets;
}

// The time a query sets, to the millisecond, beside ntpdig's offset, to the microsecond.
void PrintBeside(const Figures& client, const Figures& ntpdig) {
    if (client.values.empty() || ntpdig.values.empty())
        return;
    std::printf("%-38s %9.3f - %.3f = %+.3f ms\n", "mean offset, horalet - ntpdig:", client.Mean(),
                ntpdig.Mean(), client.Mean() - ntpdig.Mean());
}

} // namespace

int main(int argc, char** argv) {
    const std::string servers = HORALET_SNTP_SERVERS;
    const std::string dir = HORALET_SNTP_BENCH_DIR;
    if (std::system((servers + " chrony " + dir + " 0 " + HORALET_SNTP_FORGER).c_str()) != 0) {
        std::fprintf(stderr, "sntp_bench: chrony did not start on 127.0.0.1:123\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nAgainst the same chrony (serving this machine's clock):\n");
    const Figures client = MeasureClient("quiet");
    const Figures ntpdig = MeasureNtpdig();
    PrintBeside(client, ntpdig);
    MeasureUnderFlood("under a flood spoofed from chrony's address and port", ForgeryKind::Spoof);
    MeasureUnderFlood("under a flood of strays from beside chrony", ForgeryKind::Stray);
    return std::system((servers + " stop " + dir).c_str()) == 0 ? 0 : 1;
}
