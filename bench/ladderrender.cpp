// The ladder view on the program's own sources: a project file of 4,500 tags
// (BOOLs, DINTs and TIMERs of controller scope) and a 500-rung routine, read
// by the project reader into a tag database opened through openTagDatabase,
// its element grid loaded, and drawn from the grid (GridRoutine) with the
// simulator's values (SimulatorValues: every operand asks the tag database
// whether the tag exists; Offline the values come from the database too).
// Layout of the 500 rungs (measuring and position tables), one screen drawn
// with values changing during the scan, and the whole routine drawn Offline.
// Run with --benchmark_repetitions for a median.

#include "platform/ipc/process.h"
#include "platform/gfx/surface.h"
#include "simulator/ladder/ladderload.h"
#include "simulator/ladder/routinetables.h"
#include "simulator/project/projectreader.h"
#include "simulator/project/tagtablesstore.h"
#include "simulator/renderer/ladderrenderer.h"
#include "simulator/renderer/simulatorvalues.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/values/valueaccess.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace varnholt;
using namespace varnholt::ladder;

constexpr int kRungs = 500;
constexpr int kScreenRungs = 8; // a routine that fills a 1024 x 720 view

// A plant-like mix: contacts and coils, branches, timers, moves and maths,
// a comment on every fifth rung.
QByteArray rungXml(int i)
{
    const QByteArray n = QByteArray::number(i);
    QByteArray text;
    switch (i % 4) {
    case 0:
        text = "[XIC(Start" + n + "),XIC(Run" + n + ")]XIO(Stop" + n + ")OTE(Run" + n + ");";
        break;
    case 1:
        text = "XIC(Run" + n + ")TON(Timer" + n + ",5000,0);";
        break;
    case 2:
        text = "XIC(Timer" + n + ".DN)MOV(Count" + n + ",Shown" + n + ")ADD(Count" + n + ",1,Count" + n + ");";
        break;
    default:
        text = "GRT(Level" + n + ",80)[OTE(Alarm" + n + "),OTL(Horn" + n + ")];";
    }
    QByteArray rung = "<Rung Number=\"" + n + "\" Type=\"N\">";
    if (i % 5 == 0)
        rung += "<Comment><![CDATA[Station " + n + ": start, run and alarm]]></Comment>";
    return rung + "<Text><![CDATA[" + text + "]]></Text></Rung>\r\n";
}

QByteArray tagXml(const QByteArray &name, const QByteArray &type, const QByteArray &value)
{
    const QByteArray radix = "Decimal";
    return "<Tag Name=\"" + name + "\" TagType=\"Base\" DataType=\"" + type + "\" Radix=\"" + radix
         + "\"><Data Format=\"Decorated\"><DataValue DataType=\"" + type + "\" Radix=\"" + radix + "\" Value=\""
         + value + "\"/></Data></Tag>\r\n";
}

QByteArray timerXml(const QByteArray &name)
{
    return "<Tag Name=\"" + name + "\" TagType=\"Base\" DataType=\"TIMER\"><Data Format=\"Decorated\">"
           "<Structure DataType=\"TIMER\">"
           "<DataValueMember Name=\"PRE\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"5000\"/>"
           "<DataValueMember Name=\"ACC\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/>"
           "<DataValueMember Name=\"EN\" DataType=\"BOOL\" Value=\"0\"/>"
           "<DataValueMember Name=\"TT\" DataType=\"BOOL\" Value=\"0\"/>"
           "<DataValueMember Name=\"DN\" DataType=\"BOOL\" Value=\"1\"/>"
           "</Structure></Data></Tag>\r\n";
}

QByteArray routineXml(const char *name, int rungs)
{
    QByteArray x = QByteArray("<Routine Name=\"") + name + "\" Type=\"RLL\">\r\n<RLLContent>\r\n";
    for (int i = 0; i < rungs; ++i)
        x += rungXml(i);
    return x + "</RLLContent>\r\n</Routine>\r\n";
}

QByteArray plantProjectXml()
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                   "<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Plant\" "
                   "TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Bench\">\r\n"
                   "<Controller Use=\"Target\" Name=\"Plant\" ProcessorType=\"5120-L63\">\r\n<Tags>\r\n";
    for (int i = 0; i < kRungs; ++i) {
        const QByteArray n = QByteArray::number(i);
        for (const char *b : {"Start", "Run", "Stop", "Alarm", "Horn"})
            x += tagXml(b + n, "BOOL", "1");
        for (const char *d : {"Count", "Shown", "Level"})
            x += tagXml(d + n, "DINT", QByteArray::number(i * 7));
        x += timerXml("Timer" + n);
    }
    x += "</Tags>\r\n<Programs>\r\n<Program Name=\"MainProgram\" TestEdits=\"false\" "
         "MainRoutineName=\"MainRoutine\" Disabled=\"false\">\r\n<Tags>\r\n</Tags>\r\n<Routines>\r\n";
    x += routineXml("MainRoutine", kRungs);
    x += routineXml("Screen", kScreenRungs);
    x += "</Routines>\r\n</Program>\r\n</Programs>\r\n<Tasks>\r\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" "
         "Priority=\"10\" Watchdog=\"500\"><ScheduledPrograms><ScheduledProgram Name=\"MainProgram\"/>"
         "</ScheduledPrograms></Task>\r\n</Tasks>\r\n</Controller>\r\n</REZuzer5000Content>\r\n";
    return x;
}

// The plant project read as File > Open reads it, its grid loaded.
struct PlantProject {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    Simulator sim;
    bool ok = false;

    PlantProject()
    {
        const QString path = dir.filePath(QStringLiteral("Plant.V5X"));
        QFile file(path);
        const QByteArray bytes = plantProjectXml();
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

// One screen with values changing every pass, as a refresh during the scan.
void BM_DrawOneScreenWithValues(benchmark::State &st)
{
    drawLoop(st, QStringLiteral("Screen"), true);
}
BENCHMARK(BM_DrawOneScreenWithValues)->Unit(benchmark::kMillisecond);

// The whole 500-rung routine drawn Offline, as every edit of a long routine does.
void BM_DrawRoutine500(benchmark::State &st)
{
    drawLoop(st, QStringLiteral("MainRoutine"), false);
}
BENCHMARK(BM_DrawRoutine500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
