// Loading the element grid of a generated project: 200 routines of 50 rungs
// (10,000 rung texts with branches, nested and three-leg branches, timers,
// compute expressions and subscripts). Reports rungs per second; run with
// --benchmark_repetitions for a median.

#include "bench/generatedladder.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/state/simulator.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;
using namespace varnholt::benchladder;

void BM_LoadLADS(benchmark::State &state)
{
    Simulator sim;
    generateProject(sim);
    for (auto _ : state) {
        LoadLADS(sim);
        benchmark::DoNotOptimize(sim.Routines.MostElements);
    }
    state.SetItemsProcessed(state.iterations() * kPrograms * kRoutinesPerProgram * kRungsPerRoutine);
}
BENCHMARK(BM_LoadLADS)->Unit(benchmark::kMillisecond);

void BM_RebuildRung(benchmark::State &state)
{
    Simulator sim;
    generateProject(sim);
    LoadLADS(sim);
    int g = 0;
    for (auto _ : state) {
        RebuildRung(sim, 2, 17, g);
        g = (g + 1) % kRungsPerRoutine;
        benchmark::DoNotOptimize(sim.Routines.RebuiltRungText);
    }
}
BENCHMARK(BM_RebuildRung)->Unit(benchmark::kMicrosecond);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
