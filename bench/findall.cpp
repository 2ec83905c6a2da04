// Find All over tags and in routines on the generated project of 10,000
// tags and 200 routines of 50 rungs. Target: under 300 ms each.

#include "simulator/ladder/search/findall/findall.h"
#include "simulator/state/simulator.h"
#include "bench/benchdb.h"

#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

// The generated project read once for all runs.
Simulator *generated(benchmark::State &state)
{
    static std::unique_ptr<bench::BenchSimulator> project;
    if (project)
        return &project->sim;
    auto p = std::make_unique<bench::BenchSimulator>();
    if (!p->readGeneratedProject()) {
        state.SkipWithError(p->error.toStdString().c_str());
        return nullptr;
    }
    project = std::move(p);
    return &project->sim;
}

void BM_FindAllTags(benchmark::State &state)
{
    Simulator *sim = generated(state);
    if (!sim)
        return;
    qsizetype lines = 0;
    for (auto _ : state) {
        const auto found = DoSearch(sim->TagStaging, sim->Types, QStringLiteral("Tag1"), sim->ProjectName);
        lines = found ? found->size() : 0;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.counters["staging_records"] = double(sim->TagStaging.size());
}
BENCHMARK(BM_FindAllTags)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindAllRoutines(benchmark::State &state)
{
    Simulator *sim = generated(state);
    if (!sim)
        return;
    qsizetype lines = 0;
    for (auto _ : state) {
        const QStringList found = FindRoutTags(sim->ProgData, QStringLiteral("Tag1"), false);
        lines = found.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.counters["prog_rows"] = double(sim->ProgData.size());
}
BENCHMARK(BM_FindAllRoutines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
