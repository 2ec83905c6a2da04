// The valve world's panel as the simulator shows it, with the pump running
// and the valve half open: the panel's own window, model and timers on the
// real clock, in this process (the panel is the simulator's own window, not
// a program of its own). It measures the pictures the panel draws a second
// while the water runs, and the processor time of this whole process (the
// drawing included) per second, over --seconds after --warmup seconds, the
// median of --runs runs, each with the load. A run fails when the panel drew
// no picture for a second while the water ran, or never ran.
//
// Under an X server the panel is drawn through it (xvfb-run -a with
// QT_QPA_PLATFORM unset), else offscreen; --size WxH gives the panel that
// size instead of its start size on the screen.
//
//   bench_valvepanel [--runs 5] [--seconds 10] [--warmup 2] [--size 1200x906]

#include "simulator/process/windows/analysiswindow/valvepanel.h"
#include "simulator/state/simulator.h"

#include "platform/ipc/sharedword.h"
#include "shared/words.h"

#include "bench/processmeasure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace varnholt;
using shared::WordId;

struct Options {
    int runs = 5;
    int seconds = 10;
    int warmup = 2;
    QSize size;
};

// Runs the event loop for ms, waiting for events as the program does (a
// loop of processEvents would spin and count its own spinning).
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int measure(const Options &o)
{
    std::vector<double> rates, percents;
    for (int run = 1; run <= o.runs; ++run) {
        const QString loadBefore = benchprocess::loadAverage();
        Simulator sim;
        sim.Words.setPrefix("benchvalve" + std::to_string(::getpid()) + "x" + std::to_string(run));
        sim.Words.OpenIOMaps();
        QWidget owner;
        ValvePanelHost host(sim, &owner);
        host.showValvePanel(true);
        ValvePanelWindow *panel = host.window();
        if (!panel) {
            std::printf("run %d fails: the valve panel was not shown\n", run);
            return 1;
        }
        if (o.size.isValid())
            panel->setPanelSize(o.size);
        // The pump on and the valve half open, as the lab's program drives it.
        sim.Words.writeInt(WordId::O2, 1);
        sim.Words.writeFloat(WordId::O8, 5.0f);
        runFor(1000 * o.warmup);
        if (host.model()->frame() == analysis::ValveFrame::Still) {
            std::printf("run %d fails: the water never ran\n", run);
            return 1;
        }
        // A picture at least every second while the water runs.
        int longestSecondWithout = 0;
        const int framesBefore = panel->framesDrawn();
        const auto cpuBefore = benchprocess::cpuSeconds(::getpid());
        QElapsedTimer wall;
        wall.start();
        for (int s = 0; s < o.seconds; ++s) {
            const int before = panel->framesDrawn();
            runFor(1000);
            if (panel->framesDrawn() == before)
                ++longestSecondWithout;
        }
        const double elapsed = wall.elapsed() / 1000.0;
        const auto cpuAfter = benchprocess::cpuSeconds(::getpid());
        const int frames = panel->framesDrawn() - framesBefore;
        const QSize shown = panel->size();
        host.unloadValvePanel();
        if (longestSecondWithout > 0 || frames == 0) {
            std::printf("run %d fails: the panel drew no picture in %d of the %d seconds measured\n", run,
                        longestSecondWithout, o.seconds);
            return 1;
        }
        if (!cpuBefore || !cpuAfter) {
            std::printf("run %d fails: the processor time cannot be read\n", run);
            return 1;
        }
        const double rate = frames / elapsed;
        const double percent = 100.0 * (*cpuAfter - *cpuBefore) / elapsed;
        rates.push_back(rate);
        percents.push_back(percent);
        std::printf("run %d: %.1f pictures a second, %.1f %% of one core, panel %dx%d, over %.1f s "
                    "(load before %s, after %s)\n",
                    run, rate, percent, shown.width(), shown.height(), elapsed, qPrintable(loadBefore),
                    qPrintable(benchprocess::loadAverage()));
        std::fflush(stdout);
    }
    std::printf("valve panel while the water runs: median %.1f pictures a second, %.1f %% of one core, %d runs of "
                "%d s\n",
                benchprocess::median(rates), benchprocess::median(percents), o.runs, o.seconds);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The words lie in a runtime folder of this run's own.
    QTemporaryDir runtime;
    if (!runtime.isValid()) {
        std::printf("no temporary folder for the shared words\n");
        return 1;
    }
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &key = args[i];
        const QString &value = args[i + 1];
        if (key == QLatin1String("--runs"))
            o.runs = std::max(1, value.toInt());
        else if (key == QLatin1String("--seconds"))
            o.seconds = std::max(1, value.toInt());
        else if (key == QLatin1String("--warmup"))
            o.warmup = std::max(1, value.toInt());
        else if (key == QLatin1String("--size"))
            o.size = QSize(value.section(u'x', 0, 0).toInt(), value.section(u'x', 1, 1).toInt());
        else {
            std::printf("unknown option %s\n", qPrintable(key));
            return 2;
        }
    }
    if (args.size() % 2 == 0) {
        std::printf("usage: bench_valvepanel [--runs 5] [--seconds 10] [--warmup 2] [--size WxH]\n");
        return 2;
    }
    return measure(o);
}
