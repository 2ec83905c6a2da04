// The ladder view on the program's own sources: a project file of 4,500 tags
// (BOOLs, DINTs and TIMERs of controller scope) and a 500-rung routine, read
// by the project reader into a tag database opened through openTagDatabase,
// its element grid loaded, and drawn from the grid (GridRoutine) with the
// simulator's values (SimulatorValues: Offline every operand asks the tag
// database whether the tag exists and what it holds; while the scan runs
// the values come from memory).
// - BM_LayoutRoutine500: the measuring and layout of the 500 rungs;
// - BM_DrawRoutine500: the whole routine drawn Offline, as every edit of a
//   long routine draws it;
// - BM_DrawRoutine500Running: the whole routine drawn with the running
//   look while a value changes through the scan's own write, as going
//   Online and every Single Scan draw it (the program always draws the
//   whole open routine, never one screen);
// - BM_OnlineSecond: one second of running Online at the controller's pace
//   (100 rungs at 10 ms) on a routine of 100 or 500 rungs whose timers and
//   counters move on every pass, with the ladder view as the program has
//   it: the main window's LadderView shown (offscreen), the driver's scan
//   hooks connected to it, and its frames (every 34 ms of scan time) painted
//   and put on the window. It reports the CPU the view and the scan take for
//   one second of running; the waits between rungs are not in it (the
//   process benchmark bench_onlinerun measures the running program whole).
// Each drawing takes the screen's pixels, as the view shows them. Run with
// --benchmark_repetitions for a median.

#include "plantproject.h"
#include "widgetmain.h"

#include "platform/ipc/process.h"
#include "platform/gfx/surface.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/ladder/renderer/ladderrenderer.h"
#include "simulator/ladder/renderer/simulatorvalues.h"
#include "simulator/ladder/scan/ladderprogram.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/values/valueaccess.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>

namespace {

using namespace varnholt;
using namespace varnholt::ladder;

constexpr int kRungs = 500;

// The plant project read as File > Open reads it, its grid loaded.
struct PlantProject {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    Simulator sim;
    bool ok = false;

    explicit PlantProject(int rungs = kRungs, const benchplant::RungMaker &make = benchplant::drawingRung)
    {
        const QString path = dir.filePath(QStringLiteral("Plant.V5X"));
        QFile file(path);
        const QByteArray bytes = benchplant::plantProjectXml(rungs, {{"MainRoutine", rungs}}, make);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return;
        file.close();
        const TagDbStart start = openTagDatabase(sim.conn, dir.path(), guard);
        if (!start.status || start.store != TagDbStore::File)
            return;
        ProjectReadServices services(sim);
        if (!ReadProjectSections(services.context(), path))
            return;
        LoadLADS(sim);
        sim.ProgTagsVisible = QStringLiteral("MainProgram");
        ok = true;
    }

    // The grid of a routine of MainProgram; nullptr when not loaded.
    std::unique_ptr<GridRoutine> routine(const QString &name) const
    {
        const int prog = 1;
        const int rout = RoutNo4Name(sim, prog, name);
        if (rout < 1)
            return nullptr;
        return std::make_unique<GridRoutine>(sim.Routines.LADS, prog, rout);
    }
};

void BM_LayoutRoutine500(benchmark::State &st)
{
    PlantProject p;
    const auto routine = p.ok ? p.routine(QStringLiteral("MainRoutine")) : nullptr;
    if (!routine) {
        st.SkipWithError("the plant project did not load");
        return;
    }
    const SimulatorValues values(p.sim);
    LadderViewState &state = p.sim.LadderView;
    auto surface = platform::Surface::createImage({1024, 720});
    LadderEnv env;
    for (auto _ : st) {
        LadderRenderer r(state, *routine, values, p.sim.Types);
        r.MeasureLadder(*surface, env);
        benchmark::DoNotOptimize(state.Posns.RungTop(state.RungCount - 1));
    }
    st.counters["rungs"] = state.RungCount;
}
BENCHMARK(BM_LayoutRoutine500)->Unit(benchmark::kMillisecond);

// Draws a routine in full (clear, measure, lay out, draw) and takes the
// screen's pixels, as the view shows them; during the scan a value changes
// every pass through the scan's own write.
void drawLoop(benchmark::State &st, const QString &name, bool scanning)
{
    PlantProject p;
    const auto routine = p.ok ? p.routine(name) : nullptr;
    if (!routine) {
        st.SkipWithError("the plant project did not load");
        return;
    }
    const SimulatorValues values(p.sim);
    auto surface = platform::Surface::createImage({1024, 720});
    LadderEnv env;
    env.ScanningIsOn = scanning;
    p.sim.ScanningIsOn = scanning;
    int pass = 0;
    for (auto _ : st) {
        if (scanning) {
            QString tag = QStringLiteral("Count2");
            QString value = QString::number(++pass);
            benchmark::DoNotOptimize(SetTheVal(p.sim, tag, value));
        }
        LadderRenderer r(p.sim.LadderView, *routine, values, p.sim.Types);
        benchmark::DoNotOptimize(r.DrawLadder(*surface, env));
        benchmark::DoNotOptimize(surface->grab(QRect(0, 0, 1024, 720)));
    }
}

// The whole routine with the running look, a value changing every pass.
void BM_DrawRoutine500Running(benchmark::State &st)
{
    drawLoop(st, QStringLiteral("MainRoutine"), true);
}
BENCHMARK(BM_DrawRoutine500Running)->Unit(benchmark::kMillisecond);

// The whole 500-rung routine drawn Offline, as every edit of a long routine does.
void BM_DrawRoutine500(benchmark::State &st)
{
    drawLoop(st, QStringLiteral("MainRoutine"), false);
}
BENCHMARK(BM_DrawRoutine500)->Unit(benchmark::kMillisecond);

// One second Online: 100 rungs at the program's pace, the view's frames
// every 34 ms of it.
void BM_OnlineSecond(benchmark::State &st)
{
    const int rungs = int(st.range(0));
    PlantProject p(rungs, benchplant::runningRung);
    const auto routine = p.ok ? p.routine(QStringLiteral("MainRoutine")) : nullptr;
    if (!routine) {
        st.SkipWithError("the plant project did not load");
        return;
    }
    Simulator &sim = p.sim;
    sim.Routines.ProgNo = 1;
    sim.Routines.RoutNo = RoutNo4Name(sim, 1, QStringLiteral("MainRoutine"));
    InstructionTable table = makeInstructionTable();
    ScanDriver driver(sim, table);
    LadderView view(sim);
    view.resize(1024, 720);
    view.show();
    connectLiveLadder(driver, view);
    std::optional<ScanProgram> program = scanProgramOf(sim, QStringLiteral("MainProgram"));
    if (!program) {
        st.SkipWithError("no program to scan");
        return;
    }
    // The driver's own engine, stepped without its pace.
    ScanEngine &engine = driver.engine();
    engine.hooks = driver.engineHooks();
    sim.ScanningIsOn = true;
    if (!engine.start(*program, sim.Routines.RoutNo).isEmpty()) {
        st.SkipWithError("the scan refused to start");
        return;
    }
    sim.Scan.ScanRequested = true;
    view.DrawLadder();
    QCoreApplication::processEvents();
    constexpr int kPaceMs = ScanDriver::kRungPaceMs;
    std::int64_t ms = 0;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : st) {
        for (int r = 0; r < 1000 / kPaceMs; ++r) {
            benchmark::DoNotOptimize(engine.step());
            const std::int64_t before = ms;
            ms += kPaceMs;
            if (before / LadderView::kFrameMs != ms / LadderView::kFrameMs) {
                view.paintLive();
                QCoreApplication::processEvents();
            }
        }
    }
    // One iteration is one second Online: its CPU time as a share of a core.
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    st.counters["core_percent"] = 100.0 * cpuSeconds / double(std::max<benchmark::IterationCount>(1, st.iterations()));
}
BENCHMARK(BM_OnlineSecond)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return varnholt::bench::runWidgetBenchmarks(argc, argv);
}
