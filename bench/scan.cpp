// The scan engine without the controller's pace, on the instruction table the
// program runs with (every family registered) and with the hooks the
// program's scan driver always installs (the input exchange at each segment
// start, the monitor refresh after it, and the reports of every box and
// element to the ladder view, which here shows no routine of the program, as
// when another routine or a tag view is open): rungs per second for
// - a contact and timer rung (XIC, XIO, TON, a comparison, OTE), 10,000 rungs;
// - a math rung (XIC, MOV, ADD, CPT, OTE), 1,000 rungs;
// - a rung on list elements an index tag picks (XIC, MOV(Vals[Ix],...),
//   ADD(Vals[Ix],1,Vals[Jx]), OTE), 1,000 rungs, with the index held and with
//   the index moving at every pass (a first rung counts it round 0 to 9), when
//   every indexed operand picks another element each pass;
// both over a project of 10,000 tags, each rung on tags of its own, so the
// tag resolutions are spread as in a real program. Each iteration runs one rung.
// The start of the run (compiling the rungs and binding their operands) is
// outside the timed loop, as it happens once when the controller goes Online.
// The ladder view following a routine on view is timed by bench_ladderrender
// (BM_OnlineSecond).

#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/scanengine.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"
#include "widgetmain.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

using namespace varnholt;

constexpr int kTags = 10000;

// Tag<i> holds DINT, BOOL, REAL, INT by i % 4; the BOOLs hold 1.
void addTags(Simulator &sim)
{
    ResetTagTables(sim.Tags);
    static const char *kTypes[] = {"DINT", "BOOL", "REAL", "INT"};
    for (int i = 0; i < kTags; ++i) {
        const QString name = QStringLiteral("Tag%1").arg(i);
        AddToListOfDTs(sim.Tags, name, QString::fromLatin1(kTypes[i % 4]));
        AddArrayTag(sim.Tags, name, QString::number(i % 2));
    }
}

QString tagOf(int i, int kind) // kind: 0 DINT, 1 BOOL, 2 REAL, 3 INT
{
    const int base = (i % kTags) - (i % kTags) % 4;
    return QStringLiteral("Tag%1").arg(base + kind);
}

using RungMaker = std::function<std::vector<QString>(Simulator &, int)>;

std::vector<QString> contactTimerRung(Simulator &sim, int r)
{
    const QString t = QStringLiteral("Tmr%1").arg(r);
    AddToListOfDTs(sim.Tags, t, QStringLiteral("TIMER"));
    if (!AddToT4C5R6(sim.Tags, t, QStringLiteral("TIMER"), QString())
        || !AddToT4C5R6(sim.Tags, t + QStringLiteral(".PRE"), QStringLiteral("DINT"), QStringLiteral("100000")))
        return {};
    const int b = (r * 97) % kTags;
    return {QString(), QStringLiteral("XIC,") + tagOf(b, 1), QStringLiteral("XIO,") + tagOf(b, 0) + QStringLiteral(".3"),
            QStringLiteral("TON,") + t + QStringLiteral(",100000,0"),
            QStringLiteral("LES,") + tagOf(b, 0) + QStringLiteral(",5000"), QStringLiteral("OTE,") + tagOf(b + 400, 1)};
}

std::vector<QString> mathRung(Simulator &, int r)
{
    const int b = (r * 97) % kTags;
    return {QString(),
            QStringLiteral("XIC,") + tagOf(b, 1),
            QStringLiteral("MOV,") + tagOf(b, 0) + u',' + tagOf(b + 4, 0),
            QStringLiteral("ADD,") + tagOf(b, 3) + QStringLiteral(",7,") + tagOf(b + 8, 3),
            QStringLiteral("CPT,") + tagOf(b + 12, 2) + u',' + tagOf(b, 2) + QStringLiteral("*2+1"),
            QStringLiteral("OTE,") + tagOf(b + 400, 1)};
}

// Ten lists Vals0 .. Vals9 of ten DINTs, and their index tags Ix0 .. Ix9 and
// Jx0 .. Jx9 (at 3 and 4).
void addLists(Simulator &sim)
{
    for (int l = 0; l < 10; ++l) {
        const QString list = QStringLiteral("Vals%1").arg(l);
        AddToListOfDTs(sim.Tags, list, QStringLiteral("DINT[10]"));
        for (int e = 0; e < 10; ++e)
            AddArrayTag(sim.Tags, QStringLiteral("%1[%2]").arg(list).arg(e), QString::number(e));
        for (const auto &[index, value] : {std::pair{"Ix", "3"}, std::pair{"Jx", "4"}}) {
            AddToListOfDTs(sim.Tags, QLatin1String(index) + QString::number(l), QStringLiteral("DINT"));
            AddArrayTag(sim.Tags, QLatin1String(index) + QString::number(l), QLatin1String(value));
        }
    }
}

std::vector<QString> indexedRung(Simulator &, int r)
{
    const int b = (r * 97) % kTags;
    const QString n = QString::number(r % 10);
    const QString element = QStringLiteral("Vals") + n + QStringLiteral("[Ix") + n + u']';
    return {QString(), QStringLiteral("XIC,") + tagOf(b, 1), QStringLiteral("MOV,") + element + u',' + tagOf(b, 0),
            QStringLiteral("ADD,") + element + QStringLiteral(",1,Vals") + n + QStringLiteral("[Jx") + n + u']',
            QStringLiteral("OTE,") + tagOf(b + 400, 1)};
}

// The first rung of a program whose indexes move: each Ix counts round 0 to 9.
std::vector<std::vector<QString>> movingIndexRungs()
{
    std::vector<std::vector<QString>> rungs;
    for (int l = 0; l < 10; ++l) {
        const QString ix = QStringLiteral("Ix%1").arg(l);
        rungs.push_back({QString(), QStringLiteral("ADD,") + ix + QStringLiteral(",1,") + ix,
                         QStringLiteral("MOD,") + ix + QStringLiteral(",10,") + ix});
    }
    return rungs;
}

enum class Lists { None, HeldIndex, MovingIndex };

void runScan(benchmark::State &state, const RungMaker &make, Lists lists = Lists::None)
{
    Simulator sim;
    addTags(sim);
    if (lists != Lists::None)
        addLists(sim);
    ScanRoutine main;
    main.name = QStringLiteral("MainRoutine");
    const int rungs = int(state.range(0));
    if (lists == Lists::MovingIndex)
        main.rungs = movingIndexRungs();
    for (int r = 0; r < rungs; ++r) {
        std::vector<QString> rung = make(sim, r);
        if (rung.empty()) {
            state.SkipWithError("a timer did not register");
            return;
        }
        main.rungs.push_back(std::move(rung));
    }
    main.rungCount = int(main.rungs.size());
    main.rungs.push_back({QString(), QStringLiteral("END")});
    ScanProgram prog;
    prog.name = QStringLiteral("MainProgram");
    prog.mainRoutine = main.name;
    prog.routines.push_back(std::move(main));

    InstructionTable table = makeInstructionTable();
    // The program's driver and its ladder view, which shows no routine of
    // this program: the reports are made and go no further.
    ScanDriver driver(sim, table);
    LadderView view(sim);
    connectLiveLadder(driver, view);
    // The driver's own engine, stepped without its pace.
    ScanEngine &engine = driver.engine();
    engine.hooks = driver.engineHooks();
    sim.ScanningIsOn = true;
    if (const QString refused = engine.start(prog, 1); !refused.isEmpty()) {
        // The library keeps the text until the run is reported.
        static std::string message;
        message = refused.toStdString();
        state.SkipWithError(message.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.step());
    state.SetItemsProcessed(state.iterations());
    state.counters["rungs_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ScanContactTimerRungs(benchmark::State &state) { runScan(state, contactTimerRung); }
BENCHMARK(BM_ScanContactTimerRungs)->Arg(10000);

void BM_ScanMathRungs(benchmark::State &state) { runScan(state, mathRung); }
BENCHMARK(BM_ScanMathRungs)->Arg(1000);

void BM_ScanIndexedRungs(benchmark::State &state) { runScan(state, indexedRung, Lists::HeldIndex); }
BENCHMARK(BM_ScanIndexedRungs)->Arg(1000);

void BM_ScanIndexedRungsMovingIndex(benchmark::State &state) { runScan(state, indexedRung, Lists::MovingIndex); }
BENCHMARK(BM_ScanIndexedRungsMovingIndex)->Arg(1000);

} // namespace

int main(int argc, char **argv)
{
    return varnholt::bench::runWidgetBenchmarks(argc, argv);
}
