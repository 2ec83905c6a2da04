// Opening a generated project file of 10,000 tags and 200 routines of 50
// rungs: parse, program and task tables, staging records, tag database fill,
// symbol table and the value arrays of the state's tag tables, as the open
// command runs them. Target: under two seconds.

#include "platform/db/database.h"
#include "simulator/project/projectreader.h"
#include "simulator/project/tagtablesstore.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/projectgenerator.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

void BM_OpenGeneratedProject(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Generated.V5X"));
    if (!testing::writeGeneratedProject(path)) {
        state.SkipWithError("cannot write the generated project");
        return;
    }
    std::size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto sim = std::make_unique<Simulator>();
        if (!sim->conn.open(QStringLiteral(":memory:")) || !createTagSchema(sim->conn)) {
            state.SkipWithError("no tag database");
            return;
        }
        auto services = std::make_unique<ProjectReadServices>(*sim);
        state.ResumeTiming();
        const ReadStatus read = ReadProjectSections(services->context(), path);
        if (!read) {
            state.SkipWithError(read.error.toStdString().c_str());
            return;
        }
        records = sim->TagStaging.size();
        state.PauseTiming();
        services.reset();
        sim.reset();
        state.ResumeTiming();
    }
    state.counters["staging_records"] = double(records);
}
BENCHMARK(BM_OpenGeneratedProject)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
