// Browse Logic's fill on the generated project of 10,000 tags and 200
// routines of 50 rungs: every routine, rung and instruction node with the
// description of each operand. Target: under one second.

#include "simulator/browselogic/browselogic.h"
#include "simulator/project/projectreader.h"
#include "simulator/project/tagtablesstore.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/projectgenerator.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

void BM_FillLogicTree(benchmark::State &state)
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

BENCHMARK_MAIN();
