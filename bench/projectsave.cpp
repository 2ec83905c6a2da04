// Saving the generated project of 10,000 tags and 200 routines of 50 rungs:
// the whole document from the project tables and the tag database, and the
// atomic save. Target: under one second.

#include "platform/db/database.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/state/simulator.h"
#include "bench/benchdb.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

void BM_SaveGeneratedProject(benchmark::State &state)
{
    bench::BenchSimulator project;
    if (!project.readGeneratedProject()) {
        state.SkipWithError(project.error.toStdString().c_str());
        return;
    }
    Simulator &sim = project.sim;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Saved.V5X"));
    sim.ProjectName = QStringLiteral("Generated");
    ProjectComponentWriters components;
    ProjectWriteContext ctx{sim, components};
    for (auto _ : state) {
        const WriteStatus written = WriteProjectXML(ctx, target);
        if (!written) {
            state.SkipWithError(written.error.left(300).toStdString().c_str());
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(target).size());
}
BENCHMARK(BM_SaveGeneratedProject)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
