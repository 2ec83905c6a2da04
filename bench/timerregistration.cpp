// Registering TIMER tags while a project is read, through the read's tag
// table store as the value fill calls it: per timer the record, then its
// PRE and ACC with their values, half the timers in a program scope. Run at
// 3,000, 10,000 and 30,000 timers; the fitted complexity says how the time
// grows with the count (it was the square of it while every registration
// looked for a free record from the first one).

#include "simulator/files/project/tagtablesstore.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

void BM_RegisterTimersAsTheReadDoes(benchmark::State &state)
{
    const int count = int(state.range(0));
    QStringList names;
    QStringList scopes;
    for (int i = 0; i < count; ++i) {
        names << QStringLiteral("Delay_%1").arg(i);
        scopes << (i % 2 ? QStringLiteral("MainProgram") : QString(kControllerScope));
    }
    const QString timer = QStringLiteral("TIMER");
    const QString dint = QStringLiteral("DINT");
    for (auto _ : state) {
        state.PauseTiming();
        TagTables tables;
        ResetTagTables(tables);
        TagTablesStore store(tables);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            store.AddToT4C5R6(scopes[i], names[i], timer, QString());
            store.AddToT4C5R6(scopes[i], names[i] + QStringLiteral(".PRE"), dint, QStringLiteral("1000"));
            store.AddToT4C5R6(scopes[i], names[i] + QStringLiteral(".ACC"), dint, QStringLiteral("0"));
        }
        benchmark::DoNotOptimize(tables.TimerT4.records.size());
        state.PauseTiming();
        if (int(tables.TimerT4.records.size()) != count + 1)
            state.SkipWithError("a timer was not registered");
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_RegisterTimersAsTheReadDoes)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

VARNHOLT_BENCHMARK_MAIN();
