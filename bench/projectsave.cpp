// Saving the generated project of 10,000 tags and 200 routines of 50 rungs:
// the whole document from the project tables and the tag database, and the
// atomic save. Target: under one second.

#include "platform/db/database.h"
#include "simulator/project/projectreader.h"
#include "simulator/project/projectwriter.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "tests/support/projectgenerator.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

void BM_SaveGeneratedProject(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Generated.V5X"));
    const QString target = dir.filePath(QStringLiteral("Saved.V5X"));
    if (!testing::writeGeneratedProject(source)) {
        state.SkipWithError("cannot write the generated project");
        return;
    }
    Simulator sim;
    if (!sim.conn.open(QStringLiteral(":memory:")) || !createTagSchema(sim.conn)) {
        state.SkipWithError("no tag database");
        return;
    }
    AliasSetupStandIn aliases(&sim.HoldPTV);
    TagValueStoreStandIn values;
    ComponentReadersStandIn readers;
    LoadStepsStandIn steps;
    ProjectReadContext read{sim, aliases, values, readers, steps};
    if (!ReadProjectSections(read, source)) {
        state.SkipWithError("cannot read the generated project");
        return;
    }
    sim.ProjectName = QStringLiteral("Generated");
    ComponentWritersStandIn components;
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

BENCHMARK_MAIN();
