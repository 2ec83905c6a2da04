// Find All over tags and in routines on the generated project of 10,000
// tags and 200 routines of 50 rungs. Target: under 300 ms each.

#include "simulator/project/projectreader.h"
#include "simulator/project/tagtablesstore.h"
#include "simulator/search/findall/findall.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/projectgenerator.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

// The generated project read once for all runs.
Simulator *generated(benchmark::State &state)
{
    static QTemporaryDir dir;
    static std::unique_ptr<Simulator> sim;
    if (sim)
        return sim.get();
    const QString path = dir.filePath(QStringLiteral("Generated.V5X"));
    if (!testing::writeGeneratedProject(path)) {
        state.SkipWithError("cannot write the generated project");
        return nullptr;
    }
    auto s = std::make_unique<Simulator>();
    if (!s->conn.open(QStringLiteral(":memory:")) || !createTagSchema(s->conn)) {
        state.SkipWithError("no tag database");
        return nullptr;
    }
    {
        ProjectReadServices services(*s);
        if (const ReadStatus read = ReadProjectSections(services.context(), path); !read) {
            state.SkipWithError(read.error.toStdString().c_str());
            return nullptr;
        }
    }
    sim = std::move(s);
    return sim.get();
}

void BM_FindAllTags(benchmark::State &state)
{
    Simulator *sim = generated(state);
    if (!sim)
        return;
    qsizetype lines = 0;
    for (auto _ : state) {
        const auto found = DoSearch(sim->TagStaging, sim->Types, QStringLiteral("Tag1"));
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
        const auto found = FindRoutTags(sim->ProgData, QStringLiteral("Tag1"), false);
        lines = found ? found->size() : 0;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.counters["prog_rows"] = double(sim->ProgData.size());
}
BENCHMARK(BM_FindAllRoutines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
