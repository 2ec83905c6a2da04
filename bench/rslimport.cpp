// Importing an .RSL file through the main window's open path: the text read,
// the staging records, the tag database fill, the organizer, the value
// arrays and the ladder tables. The file is the mixer fixture whose counter
// instruction names C5:<element>; the data files keep their fixed sizes, so
// an element far beyond the counter file costs what element 3 does. The
// second benchmark runs the open's waits (the settling pauses of the routine
// opener) on a virtual clock that moves on at once, which leaves the work
// itself.

#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/files/lifecycle/lifecycleservices.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/state/simulator.h"
#include "platform/clock/virtualclock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/qtdialogs.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>

#include <optional>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

// Answers every box with OK: the bench must never wait on a window.
using AnsweringDialogs = testsupport::AnsweringDialogs;

class SilentStartUp : public StartUpWindow {
public:
    void runStep(StartStep) override {}
};

void importRslCounterFile(benchmark::State &state, bool waitsTakeNoTime)
{
    const int element = int(state.range(0));
    QFile fixture(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../tests/fixtures/rsl/mixer.RSL")));
    if (!fixture.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no fixture");
        return;
    }
    QByteArray text = fixture.readAll();
    text.replace("CTU,C5:3,", "CTU,C5:" + QByteArray::number(element) + ",");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Counters.RSL"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    out.close();
    qputenv("APPDATA", dir.path().toLocal8Bit());
    for (auto _ : state) {
        state.PauseTiming();
        Simulator sim;
        frmVarnholt window(sim);
        ProjectFilesStandIn files;
        LifecycleControllerStandIn controller;
        AliasRowsSetup aliases(sim);
        ProjectLifecycle lifecycle(sim, {files, controller, window, aliases});
        window.attach(lifecycle);
        SilentStartUp silent;
        StartUpOptions options;
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = dir.filePath(QStringLiteral("db"));
        if (runStartUp(sim, lifecycle, silent, options).fatal) {
            state.SkipWithError("start-up failed");
            return;
        }
        std::optional<platform::VirtualClock> clock;
        if (waitsTakeNoTime)
            clock.emplace();
        state.ResumeTiming();
        lifecycle.openCommandLine(path);
        state.PauseTiming();
        if (!sim.ProjectLoaded)
            state.SkipWithError("the file was not opened");
        state.ResumeTiming();
    }
}

void BM_ImportRslCounterFile(benchmark::State &state) { importRslCounterFile(state, false); }
void BM_ImportRslCounterFileWithoutWaits(benchmark::State &state) { importRslCounterFile(state, true); }
BENCHMARK(BM_ImportRslCounterFile)->Arg(3)->Arg(3047)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_ImportRslCounterFileWithoutWaits)
    ->Arg(3)
    ->Arg(3047)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::useQtDialogs();
    AnsweringDialogs dialogs; // installed while it lives
    const int result = benchrun::runCases(argc, argv);
    return result;
}
