// Applying a component import: 20 Add-On Instructions (30 parameters, 60
// local tag rows and 4 routines of 100 rungs each) and 50 data types merged
// into a project whose ProgData holds 30,000 rows, through applyImport as
// the import windows call it (checks, merge on copies, commit, routine
// placement, element grid rebuilt, refill through the views). Run with
// --benchmark_repetitions for a median.

#include "bench/generatedladder.h"
#include "simulator/files/import/applyimport.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

constexpr int kAOIs = 20;
constexpr int kParameters = 30;
constexpr int kLocalTags = 20; // each with 2 element rows: 60 rows
constexpr int kRungs = 100;
constexpr int kDataTypes = 50;
constexpr int kMembers = 10;

// 4 programs of 75 routines of 99 rungs: 30,004 rows.
void generateProgData(Simulator &sim)
{
    sim.ProgData.clear();
    int n = 0;
    for (int p = 0; p < 4; ++p) {
        ProgRow program{};
        program[progfield::ProgName] = "Program" + QString::number(p);
        program[progfield::MainRoutine] = QStringLiteral("Routine0");
        sim.ProgData.push_back(program);
        for (int r = 0; r < 75; ++r) {
            ProgRow routine{};
            routine[progfield::RoutName] = "Routine" + QString::number(r);
            routine[progfield::RoutType] = QStringLiteral("RLL");
            sim.ProgData.push_back(routine);
            for (int g = 0; g < 99; ++g) {
                ProgRow rung{};
                rung[progfield::RungText] = benchladder::rungText(n++);
                rung[progfield::RungType] = QStringLiteral("N");
                rung[progfield::RungNumber] = QString::number(g);
                sim.ProgData.push_back(rung);
            }
        }
    }
    sim.ProgData.push_back({});
}

void generateImport(TypeTables &t)
{
    for (int d = 0; d < kDataTypes; ++d) {
        std::vector<UDTRow> rows(1);
        rows[0][udtfield::Name] = "Type" + QString::number(d);
        for (int m = 0; m < kMembers; ++m) {
            UDTRow r{};
            r[udtfield::MemberName] = "M" + QString::number(m);
            r[udtfield::DataType] = m == 0 && d > 0 ? "Type" + QString::number(d - 1) : QStringLiteral("DINT");
            r[udtfield::Radix] = QStringLiteral("Decimal");
            rows.push_back(r);
        }
        t.UDTImpData.appendRows(rows);
    }
    static const char *const kRoutines[] = {"Logic", "Prescan", "Postscan", "EnableInFalse"};
    for (int a = 0; a < kAOIs; ++a) {
        const QString name = "Block" + QString::number(a);
        AOIDefnRow d{};
        d[defnfield::Name] = name;
        d[defnfield::Revision] = QStringLiteral("1.0");
        t.AOIImpDefns.appendRows({d});
        std::vector<AOIParRow> pars;
        for (int p = 0; p < kParameters; ++p) {
            AOIParRow r{};
            r[parfield::Owner] = name;
            r[parfield::Name] = "Par" + QString::number(p);
            r[parfield::DataType] = p == 1 ? QStringLiteral("Type3") : QStringLiteral("DINT");
            r[parfield::Usage] = QStringLiteral("Input");
            r[parfield::Value] = QStringLiteral("0");
            pars.push_back(r);
        }
        t.AOIImpPars.appendRows(pars);
        std::vector<AOITagRow> tags;
        for (int g = 0; g < kLocalTags; ++g) {
            AOITagRow head{};
            head[aoitagfield::Owner] = name;
            head[aoitagfield::Name] = "Local" + QString::number(g);
            head[aoitagfield::DataType] = QStringLiteral("DINT");
            head[aoitagfield::Dimensions] = QStringLiteral("2");
            head[aoitagfield::Value] = QStringLiteral("{...}");
            tags.push_back(head);
            for (int e = 0; e < 2; ++e) {
                AOITagRow el{};
                el[aoitagfield::Value] = QStringLiteral("0");
                el[aoitagfield::Index] = "[" + QString::number(e) + "]";
                tags.push_back(el);
            }
        }
        t.AOIImpTags.appendRows(tags);
        std::vector<AOIRoutRow> routs;
        for (const char *routine : kRoutines) {
            AOIRoutRow h{};
            h[routfield::Owner] = name;
            h[routfield::Name] = name + u'_' + QString::fromLatin1(routine);
            h[routfield::Type] = QStringLiteral("RLL");
            h[routfield::RungCount] = QString::number(kRungs);
            routs.push_back(h);
            for (int g = 0; g < kRungs; ++g) {
                AOIRoutRow r{};
                r[routfield::RungText] = "XIC(Par" + QString::number(g % kParameters) + ")OTE(Local" + QString::number(g % kLocalTags)
                       + "[0].0);";
                r[routfield::RungType] = QStringLiteral("N");
                r[routfield::RungNumber] = QString::number(g);
                routs.push_back(r);
            }
        }
        t.AOIImpRouts.appendRows(routs);
    }
}

class CountingViews : public ImportViews {
public:
    bool hasAOIPicture(const QString &name) const override { return pictures.contains(name); }
    void addAOIPicture(const QString &name, const AOIButtonLines &) override { pictures << name; }
    void LoadTreeView() override {}
    void FillTreeView() override {}
    QStringList pictures;
};

void BM_ApplyImport(benchmark::State &state)
{
    Simulator sim;
    generateProgData(sim);
    LoadLADS(sim); // the open project's element grid
    sim.Routines.Organizer.CurrentProg = 2;
    generateImport(sim.Types);
    const TypeTables tables = sim.Types;
    const ProgTable progData = sim.ProgData;
    const LadderState ladder = sim.Routines;

    ImportPlan plan;
    plan.component = ImportRow{ComponentKind::DataType, QStringLiteral("Type0"), ImportOperation::Create,
                               QStringLiteral("Type0")};
    CountingViews views;
    ImportHooks hooks;
    hooks.views = &views;
    for (auto _ : state) {
        state.PauseTiming();
        sim.Types = tables;
        sim.ProgData = progData;
        sim.Routines = ladder;
        views.pictures.clear();
        state.ResumeTiming();
        const ImportOutcome out = applyImport(sim, plan, hooks);
        if (out.result != ImportResult::Applied || out.routinesPlaced != 4 * kAOIs) {
            state.SkipWithError("the import was not applied");
            break;
        }
        benchmark::DoNotOptimize(sim.ProgData.size());
    }
    state.counters["ProgData rows after"] = double(sim.ProgData.size());
}
BENCHMARK(BM_ApplyImport)->Unit(benchmark::kMillisecond);

// Loading the element grid whole from the 38,000 rows of ProgData the
// import leaves, which the apply avoids by splitting only the rungs it
// placed: for reading the figure above.
void BM_ElementGridAfterImport(benchmark::State &state)
{
    Simulator sim;
    generateProgData(sim);
    NumberRouts(sim);
    sim.Routines.Organizer.CurrentProg = 2;
    generateImport(sim.Types);
    ImportPlan plan;
    plan.component = ImportRow{ComponentKind::DataType, QStringLiteral("Type0"), ImportOperation::Create,
                               QStringLiteral("Type0")};
    CountingViews views;
    ImportHooks hooks;
    hooks.views = &views;
    if (applyImport(sim, plan, hooks).result != ImportResult::Applied) {
        state.SkipWithError("the import was not applied");
        return;
    }
    for (auto _ : state) {
        LoadLADS(sim);
        benchmark::DoNotOptimize(sim.Routines.MostElements);
    }
}
BENCHMARK(BM_ElementGridAfterImport)->Unit(benchmark::kMillisecond);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
