// Find and replace in routines over the generated ladder (200 routines of 50
// rungs): Find Next with Wrap set that finds nothing walks the whole project
// twice; Replace All changes the motor outputs of a sixth of the rungs (and
// the next run changes them back) as one edit with its undo snapshot.
// Run with --benchmark_repetitions for a median.

#include "bench/generatedladder.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/editing/searchmenu/routinefind.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

class QuietView : public RoutineFindView {
public:
    void OpenRout() override {}
    void ClearSelMarks() override {}
    void ClearParam() override {}
    void ShowParamSel(int, int) override {}
    void showStatusText(const QString &text) override { status = text; }
    QString status;
};

void loaded(Simulator &sim)
{
    benchladder::generateProject(sim);
    LoadLADS(sim);
    sim.Routines.ProgNo = 1;
    sim.Routines.RoutNo = 1;
    sim.Routines.RungSel = 0;
    sim.Routines.InstrSel = 0;
}

void BM_FindNextWrapNoHit(benchmark::State &state)
{
    Simulator sim;
    loaded(sim);
    QuietView view;
    const RoutineFindSettings settings{QStringLiteral("NoSuchTag"), {}, false, true, false};
    for (auto _ : state) {
        const auto hit = FindNextRout(sim, view, settings);
        if (hit)
            state.SkipWithError("a hit where none is");
        benchmark::DoNotOptimize(view.status);
    }
}
BENCHMARK(BM_FindNextWrapNoHit)->Unit(benchmark::kMillisecond);

void BM_ReplaceAll(benchmark::State &state)
{
    Simulator sim;
    loaded(sim);
    SaveUndo(sim);
    QuietView view;
    const RoutineFindSettings there{QStringLiteral("Motor_"), QStringLiteral("Drive_"), false, false, false};
    const RoutineFindSettings back{QStringLiteral("Drive_"), QStringLiteral("Motor_"), false, false, false};
    bool forth = true;
    for (auto _ : state) {
        ReplaceResults results{true, {}, 0, 0};
        if (!ReplaceAllRouts(sim, view, forth ? there : back, results) || results.Founds != 1667)
            state.SkipWithError("Replace All did not replace every motor output");
        forth = !forth;
    }
}
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
