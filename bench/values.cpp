// Tag reads and writes by tag text while the controller runs (LookUpVal and
// SetTheVal on the state's value tables, in memory), mixed, on a project of
// 10 tags and one of 10,000. This is the path of the ladder view's live
// values (the value lines of each running box on view), of the Monitor Tags
// refresh after each scan segment and of values typed in while running; the
// scan's own instructions no longer take it: they read and write through
// operands bound when the run starts (bench_scan times them). Reports the
// time per access at each size; the two figures show how much an access
// slows as the project grows (it does grow: compare them, never assume them
// equal).

#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace varnholt;

// tags tags of the four atomic kinds, a TIMER per 50 tags and an alias per
// 20, half of them in a program scope.
void buildProject(Simulator &sim, int tags, std::vector<QString> &names)
{
    ResetTagTables(sim.Tags);
    static const char *kTypes[] = {"DINT", "INT", "REAL", "BOOL"};
    for (int i = 0; i < tags; ++i) {
        sim.Tags.Scope = i % 2 ? QStringLiteral("MainProgram") : QString();
        const QString name = QStringLiteral("Tag%1").arg(i);
        AddToListOfDTs(sim.Tags, name, QString::fromLatin1(kTypes[i % 4]));
        AddArrayTag(sim.Tags, name, QString::number(i % 100));
        names.push_back(name);
        if (i % 50 == 0) {
            const QString t = QStringLiteral("Tmr%1").arg(i);
            AddToListOfDTs(sim.Tags, t, QStringLiteral("TIMER"));
            AddToT4C5R6(sim.Tags, t, QStringLiteral("TIMER"), QString());
            AddToT4C5R6(sim.Tags, t + ".PRE", QStringLiteral("DINT"), QStringLiteral("1000"));
            names.push_back(t + ".ACC");
            names.push_back(t + ".DN");
        }
        if (i % 20 == 0) {
            QString target = name;
            SetSymbol(sim.Tags.Symbols, target, QStringLiteral("Alias%1").arg(i));
            names.push_back(QStringLiteral("Alias%1").arg(i));
        }
        if (i % 4 == 0)
            names.push_back(name + ".3");
    }
    sim.Tags.Scope = QStringLiteral("MainProgram");
    names.push_back(QStringLiteral("Local:2:O.Data.4"));
    names.push_back(QStringLiteral("Local:1:I.Data"));
    sim.ScanningIsOn = true;
}

// One access per iteration: reads and writes alternate over the names.
void BM_ReadWriteByTagText(benchmark::State &state)
{
    Simulator sim;
    std::vector<QString> names;
    buildProject(sim, int(state.range(0)), names);
    std::size_t i = 0;
    for (auto _ : state) {
        QString tag = names[i % names.size()];
        if (i % 2) {
            QString value = QStringLiteral("1");
            benchmark::DoNotOptimize(SetTheVal(sim, tag, value));
        } else {
            benchmark::DoNotOptimize(LookUpVal(sim, tag));
        }
        i = (i + 7919) % (names.size() * 2 + 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadWriteByTagText)->Arg(10)->Arg(10000)->Iterations(1000000);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
