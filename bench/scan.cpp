// The scan engine without the controller's pace: rungs per second for a rung
// of five instructions (XIC, XIO, TON, a comparison, OTE) on a project of
// 10,000 tags. Each iteration runs one rung; the routine holds 100 such
// rungs over different tags, so the tag resolutions are spread as in a
// real program.

#include "simulator/scan/scanengine.h"
#include "simulator/state/simulator.h"
#include "simulator/values/tagtables.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

void buildProject(Simulator &sim, ScanProgram &prog, int tags, int rungs)
{
    ResetTagTables(sim.Tags);
    static const char *kTypes[] = {"DINT", "BOOL", "REAL", "INT"};
    for (int i = 0; i < tags; ++i) {
        const QString name = QStringLiteral("Tag%1").arg(i);
        AddToListOfDTs(sim.Tags, name, QString::fromLatin1(kTypes[i % 4]));
        AddArrayTag(sim.Tags, name, QString::number(i % 2));
    }
    ScanRoutine main;
    main.name = QStringLiteral("MainRoutine");
    for (int r = 0; r < rungs; ++r) {
        const QString t = QStringLiteral("Tmr%1").arg(r);
        AddToListOfDTs(sim.Tags, t, QStringLiteral("TIMER"));
        AddToT4C5R6(sim.Tags, t, QStringLiteral("TIMER"), QString());
        AddToT4C5R6(sim.Tags, t + QStringLiteral(".PRE"), QStringLiteral("DINT"), QStringLiteral("100000"));
        const int b = (r * 97) % tags;
        const QString bit = QStringLiteral("Tag%1").arg(b - b % 4 + 1); // a BOOL holding 1
        const QString dint = QStringLiteral("Tag%1").arg(b - b % 4); // a DINT holding 0
        const QString out = QStringLiteral("Tag%1").arg((b + 400) % tags - ((b + 400) % tags) % 4 + 1);
        main.rungs.push_back({QString(), QStringLiteral("XIC,") + bit, QStringLiteral("XIO,") + dint + QStringLiteral(".3"),
                              QStringLiteral("TON,") + t + QStringLiteral(",100000,0"),
                              QStringLiteral("LES,") + dint + QStringLiteral(",5000"), QStringLiteral("OTE,") + out});
    }
    main.rungCount = rungs;
    main.rungs.push_back({QString(), QStringLiteral("END")});
    prog.name = QStringLiteral("MainProgram");
    prog.mainRoutine = main.name;
    prog.routines.push_back(std::move(main));
}

void BM_ScanRungs(benchmark::State &state)
{
    Simulator sim;
    ScanProgram prog;
    buildProject(sim, prog, int(state.range(0)), 100);
    const InstructionTable table = makeInstructionTable();
    ScanEngine engine(sim, table);
    sim.ScanningIsOn = true;
    if (!engine.start(prog, 1).isEmpty()) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.step());
    state.SetItemsProcessed(state.iterations());
    state.counters["rungs_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScanRungs)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
