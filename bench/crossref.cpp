// The Cross Reference pane's By Logic search on the generated project of
// 10,000 tags and 200 routines of 50 rungs: every rung of every routine
// scanned for a tag, its base tag and its aliases, and the grid's rows
// built. Target: under 200 ms.

#include "simulator/editing/crossref/crossrefgrid.h"
#include "simulator/editing/crossref/logicrefs.h"
#include "simulator/state/simulator.h"
#include "bench/benchdb.h"

#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

void BM_ByLogicSearch(benchmark::State &state)
{
    bench::BenchSimulator project;
    if (!project.readGeneratedProject()) {
        state.SkipWithError(project.error.toStdString().c_str());
        return;
    }
    Simulator &sim = project.sim;
    std::size_t rows = 0;
    for (auto _ : state) {
        // As the pane runs it: the search, the rows, their descriptions.
        crossref::RefGrid grid =
            crossref::byLogicGrid(crossref::FillTagRefs(sim, QStringLiteral("Tag7"), sim.ProjectName));
        crossref::describeLogicRows(sim, QStringLiteral("Tag7"), grid);
        rows = grid.rows.size();
        benchmark::DoNotOptimize(grid.rows.data());
    }
    state.counters["rows"] = double(rows);
    state.counters["rungs"] = double(sim.ProgData.size());
}
BENCHMARK(BM_ByLogicSearch)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
