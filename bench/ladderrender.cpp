// The ladder view: layout of a 500-rung routine (measuring and position
// tables), and one screen drawn with live values, as every scan pass and
// every scroll needs it. Run with --benchmark_repetitions for a median.

#include "platform/gfx/surface.h"
#include "simulator/renderer/ladderrenderer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace varnholt;
using namespace varnholt::ladder;

std::vector<QString> rung(const QString &comment, const QStringList &elements)
{
    std::vector<QString> cells{comment};
    for (const QString &e : elements)
        cells.push_back(e);
    return cells;
}

// A plant-like mix: contacts and coils, branches, timers, moves and maths,
// a comment on every fifth rung.
VectorRoutine plantRoutine(int rungs)
{
    VectorRoutine r;
    for (int i = 0; i < rungs; ++i) {
        const QString n = QString::number(i);
        const QString comment = i % 5 == 0 ? QStringLiteral("Station %1: start, run and alarm").arg(i) : QString();
        switch (i % 4) {
        case 0:
            r.rungs.push_back(rung(comment, {"BST,1", "XIC,Start" + n, "NXB,1", "XIC,Run" + n, "BND,1", "XIO,Stop" + n,
                                             "OTE,Run" + n}));
            break;
        case 1:
            r.rungs.push_back(rung(comment, {"XIC,Run" + n, "TON,Timer" + n + ",5000,0"}));
            break;
        case 2:
            r.rungs.push_back(rung(comment, {"XIC,Timer" + n + ".DN", "MOV,Count" + n + ",Shown" + n,
                                             "ADD,Count" + n + ",1,Count" + n}));
            break;
        default:
            r.rungs.push_back(rung(comment, {"GRT,Level" + n + ",80", "BST,1", "OTE,Alarm" + n, "NXB,1", "OTL,Horn" + n,
                                             "BND,1"}));
        }
    }
    r.rungs.push_back(rung(QString(), {"END"}));
    return r;
}

MapValues plantValues(int rungs)
{
    MapValues v;
    for (int i = 0; i < rungs; ++i) {
        const QString n = QString::number(i);
        for (const QString &b : {"Start" + n, "Run" + n, "Stop" + n, "Alarm" + n, "Horn" + n}) {
            v.values[b] = QStringLiteral("1");
            v.types[b] = QStringLiteral("BOOL");
        }
        for (const QString &d : {"Count" + n, "Shown" + n, "Level" + n}) {
            v.values[d] = QString::number(i * 7);
            v.types[d] = QStringLiteral("DINT");
        }
        v.values["Timer" + n] = QStringLiteral("0");
        v.types["Timer" + n] = QStringLiteral("TIMER");
    }
    return v;
}

void BM_LayoutRoutine500(benchmark::State &st)
{
    const VectorRoutine routine = plantRoutine(500);
    const MapValues values = plantValues(500);
    const TypeTables types;
    LadderViewState state;
    auto surface = platform::Surface::createImage({1024, 720});
    LadderEnv env;
    for (auto _ : st) {
        LadderRenderer r(state, routine, values, types);
        r.MeasureLadder(*surface, env);
        benchmark::DoNotOptimize(state.Posns.RungTop(state.RungCount - 1));
    }
}
BENCHMARK(BM_LayoutRoutine500)->Unit(benchmark::kMillisecond);

// Draws the plant routine of the given length in full (clear, measure, lay
// out, draw) and takes the screen's pixels, as the view shows them.
void drawLoop(benchmark::State &st, int rungs, bool liveValues)
{
    const VectorRoutine routine = plantRoutine(rungs);
    MapValues values = plantValues(rungs);
    const TypeTables types;
    LadderViewState state;
    auto surface = platform::Surface::createImage({1024, 720});
    LadderEnv env;
    env.ScanningIsOn = liveValues;
    int pass = 0;
    for (auto _ : st) {
        if (liveValues)
            values.values["Count1"] = QString::number(++pass);
        LadderRenderer r(state, routine, values, types);
        benchmark::DoNotOptimize(r.DrawLadder(*surface, env));
        benchmark::DoNotOptimize(surface->grab(QRect(0, 0, 1024, 720)));
    }
}

// One screen: a routine that fills a 1024 x 720 view, with values changing
// every pass, as a refresh during the scan does it.
void BM_DrawOneScreenWithValues(benchmark::State &st)
{
    drawLoop(st, 8, true);
}
BENCHMARK(BM_DrawOneScreenWithValues)->Unit(benchmark::kMillisecond);

// The whole 500-rung routine drawn, as every edit of a long routine does.
void BM_DrawRoutine500(benchmark::State &st)
{
    drawLoop(st, 500, false);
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
