// One acceptance of the operand entry box on the generated project of 200
// routines (10,000 rungs): the operand of a contact changed, the element and
// its rung's record written as one edit with its undo snapshot.

#include "bench/generatedladder.h"
#include "simulator/editing/editor/operandentry.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;
using namespace varnholt::benchladder;

class NoTags : public editor::AutoTags {
public:
    bool addTag(const QString &, const QString &, const QString &) override { return true; }
};

void BM_AcceptOperand(benchmark::State &state)
{
    Simulator sim;
    ResetTagTables(sim.Tags);
    generateProject(sim);
    LoadLADS(sim);
    NumberRouts(sim);
    LadderState &lad = sim.Routines;
    lad.ProgNo = 3;
    lad.RoutNo = 25;
    lad.RungSel = 12; // "XIC(Run) CPT(...);": element 1 is a contact
    lad.InstrSel = 1;
    NoTags tags;
    int i = 0;
    for (auto _ : state) {
        const editor::OperandEntry entry{editor::EntryLine::OperandName, -1,
                                         (i++ % 2) ? QStringLiteral("Start_A") : QStringLiteral("Start_B"),
                                         std::nullopt};
        const editor::AcceptOutcome out = editor::AccepttxtLabel(sim, entry, tags);
        if (out.result != editor::Acceptance::Stored)
            state.SkipWithError("the acceptance did not store");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_AcceptOperand)->Unit(benchmark::kMillisecond);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
