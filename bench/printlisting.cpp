// The printed listings of a generated project of 10,000 tags and 200
// routines of 50 rungs, composed onto a recording page backend (a 600 dpi
// letter page): the project tag listing alone (the reference search, the
// entry blocks and the page frame on every page), and the whole project as
// Print > Entire Project composes it before printing (every listing, every
// routine drawn from the ladder grid with the simulator's values in its own
// program's scope). The project is opened once, as File > Open does, before
// the timed runs. Run with --benchmark_repetitions for a median.

#include "bench/benchdb.h"
#include "platform/gfx/recordingbackend.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/app/organizer/printcommands.h"
#include "simulator/files/printing/projectprint.h"
#include "simulator/files/printing/taglistings.h"
#include "simulator/state/simulator.h"
#include "tests/support/projectgenerator.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

class NoTreeView : public LifecycleView {
public:
    void LoadTreeView() override {}
    void FillTreeView() override {}
};

// The generated project opened as File > Open opens it.
struct OpenedProject {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    platform::ipc::InstanceGuard guard;
    Simulator sim;
    ProjectFilesXml files{sim};
    LifecycleControllerStandIn controller;
    NoTreeView view;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, view, aliases}};
    QString error;

    OpenedProject() : guard(platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path()))
    {
        const QString path = dir.filePath(QStringLiteral("Generated.V5X"));
        if (!testing::writeGeneratedProject(path)) {
            error = QStringLiteral("cannot write the generated project");
            return;
        }
        if (!openTagDatabase(sim.conn, dir.path(), guard).status) {
            error = QStringLiteral("cannot create the tag database");
            return;
        }
        sim.RecentListPath = dir.filePath(QStringLiteral("recentfs.txt"));
        sim.Lifecycle.PathToOpen = path;
        if (!lifecycle.OpenProject())
            error = QStringLiteral("the generated project did not open");
    }
};

void BM_WholeProjectComposition(benchmark::State &state)
{
    OpenedProject project;
    if (!project.error.isEmpty()) {
        state.SkipWithError(project.error.toStdString().c_str());
        return;
    }
    Simulator &sim = project.sim;
    int pages = 0;
    for (auto _ : state) {
        platform::PrinterSurface printer(std::make_unique<platform::RecordingBackend>(QSize(4800, 6300), 600.0, 6600));
        const printing::PrintContext ctx = printing::liveContext(sim, printer);
        const printing::ComposedProject composed = printing::composeProject(ctx, printing::projectListings(sim));
        if (!composed.result.printed()) {
            state.SkipWithError(("the project did not compose: " + composed.failedListing).toStdString().c_str());
            return;
        }
        pages = composed.pages->pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WholeProjectComposition)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

void BM_ProjectTagListingOnRecordingPages(benchmark::State &state)
{
    QTemporaryDir dir;
    QTemporaryDir runtime;
    const platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), runtime.path());
    const QString path = dir.filePath(QStringLiteral("Generated.V5X"));
    if (!testing::writeGeneratedProject(path)) {
        state.SkipWithError("cannot write the generated project");
        return;
    }
    Simulator sim;
    const TagDbStart start = openTagDatabase(sim.conn, dir.path(), guard);
    if (!start.status) {
        state.SkipWithError("cannot create the tag database");
        return;
    }
    sim.RecentListPath = dir.filePath(QStringLiteral("recentfs.txt"));
    ProjectFilesXml files(sim);
    LifecycleControllerStandIn controller;
    NoTreeView view;
    AliasRowsSetup aliases(sim);
    ProjectLifecycle lifecycle(sim, {files, controller, view, aliases});
    sim.Lifecycle.PathToOpen = path;
    if (!lifecycle.OpenProject()) {
        state.SkipWithError("the generated project did not open");
        return;
    }

    int pages = 0;
    for (auto _ : state) {
        auto backend = std::make_unique<platform::RecordingBackend>(QSize(4800, 6300), 600.0, 6600);
        platform::RecordingBackend &rec = *backend;
        platform::PrinterSurface printer(std::move(backend));
        printing::PrintContext ctx{printer, sim};
        const printing::PrintResult result = printing::PrintProjTags(ctx, true);
        if (!result.printed()) {
            state.SkipWithError("the listing did not print");
            return;
        }
        pages = 1 + int(rec.calls().filter(QStringLiteral("newpage")).size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ProjectTagListingOnRecordingPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const int result = benchrun::runCases(argc, argv);
    return result;
}
