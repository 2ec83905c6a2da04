// Browse Logic's fill on the generated project of 10,000 tags and 200
// routines of 50 rungs: every routine, rung and instruction node with the
// description of each operand. Target: under one second.

#include "simulator/editing/windows/browselogic/browselogic.h"
#include "simulator/state/simulator.h"
#include "bench/benchdb.h"

#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

void BM_FillLogicTree(benchmark::State &state)
{
    bench::BenchSimulator project;
    if (!project.readGeneratedProject()) {
        state.SkipWithError(project.error.toStdString().c_str());
        return;
    }
    Simulator &sim = project.sim;
    std::size_t nodes = 0;
    for (auto _ : state) {
        const auto tree = FillLogicTree(sim);
        nodes = tree.size();
        benchmark::DoNotOptimize(tree.data());
    }
    state.counters["nodes"] = double(nodes);
    state.counters["staging_records"] = double(sim.TagStaging.size());
}
BENCHMARK(BM_FillLogicTree)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
