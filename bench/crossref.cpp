// The Cross Reference pane's By Logic search on the generated project of
// 10,000 tags and 200 routines of 50 rungs: every rung of every routine
// scanned for a tag, its base tag and its aliases, and the grid's rows
// built. Target: under 200 ms.

#include "simulator/crossref/crossrefgrid.h"
#include "simulator/crossref/logicrefs.h"
#include "simulator/project/projectreader.h"
#include "simulator/project/tagtablesstore.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/projectgenerator.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

void BM_ByLogicSearch(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Generated.V5X"));
    if (!testing::writeGeneratedProject(path)) {
        state.SkipWithError("cannot write the generated project");
        return;
    }
    Simulator sim;
    if (!sim.conn.open(QStringLiteral(":memory:")) || !createTagSchema(sim.conn)) {
        state.SkipWithError("no tag database");
        return;
    }
    {
        ProjectReadServices services(sim);
        if (const ReadStatus read = ReadProjectSections(services.context(), path); !read) {
            state.SkipWithError(read.error.toStdString().c_str());
            return;
        }
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        // As the pane runs it: the search, the rows, their descriptions.
        crossref::RefGrid grid =
            crossref::byLogicGrid(crossref::FillTagRefs(sim, QStringLiteral("Tag7"), kControllerScope));
        crossref::describeLogicRows(sim, QStringLiteral("Tag7"), grid);
        rows = grid.rows.size();
        benchmark::DoNotOptimize(grid.rows.data());
    }
    state.counters["rows"] = double(rows);
    state.counters["rungs"] = double(sim.ProgData.size());
}
BENCHMARK(BM_ByLogicSearch)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
