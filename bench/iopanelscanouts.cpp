// The I/O rack panel's output refresh, which runs at the top of every scan
// pass while the panel is shown: 100,000 calls an iteration (an iteration of
// N ms is N / 100 microseconds a call) on the image picture against
// the value engine, with outputs that change on every call. Reports the time
// per call and the resident memory before and after.

#include "simulator/process/iopanel/iopanel.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

#include <QGuiApplication>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

void BM_ScanOutsChangingOutputs(benchmark::State &state)
{
    varnholt::Simulator sim;
    varnholt::ResetTagTables(sim.Tags);
    sim.ScanningIsOn = true;
    varnholt::EnginePanelTags tags(sim);
    varnholt::IOPanel panel(sim.IOPanel, sim.Analog, tags);
    panel.ScanOuts(); // pictures drawn once before measuring memory
    const long before = residentKiB();
    std::uint32_t n = 0;
    for (auto _ : state) {
        for (int k = 0; k < 100000; ++k) {
            ++n;
            sim.IO.OutputWords[2] = std::int32_t(n * 2654435761u) & 0xFFFF;
            sim.IO.OutputWords[4] = std::int32_t(n * 40503u) & 0xFFFF;
            sim.IO.OutputWords[6] = std::int32_t(n % 10000 / 1000 * 0x1000 + n % 1000 / 100 * 0x100 + n % 100 / 10 * 0x10 + n % 10);
            sim.IO.InputWords[5] = std::int32_t(n & 0xFFFF);
            panel.ScanOuts();
        }
    }
    const long after = residentKiB();
    state.counters["rss_before_MB"] = double(before) / 1024;
    state.counters["rss_after_MB"] = double(after) / 1024;
}
BENCHMARK(BM_ScanOutsChangingOutputs)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int result = benchrun::runCases(argc, argv);
    return result;
}
