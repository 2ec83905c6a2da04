// Opening a generated project file of 10,000 tags and 200 routines of 50
// rungs the way File > Open does it: ProjectLifecycle::OpenProject with the
// program's project files (acceptance check, reset, the emptying of the tag
// tables, the full read with the tag database fill and the value arrays,
// the element grid) on a tag database file opened through openTagDatabase,
// through the organizer fill into the organizer's window-free model.
//
// Left out, and named so: the copy of the organizer model into the tree
// control, the I/O panel's set-up and the world's start (the controller is
// a stand-in). Each run opens the file over the project of the run before,
// as a second open does. Run with --benchmark_repetitions for a median.

#include "bench/benchdb.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/state/organizertree.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/rotation.h"
#include "tests/support/projectgenerator.h"

#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varnholt;

// The main window's organizer steps, on the model alone.
class OrganizerModelView : public LifecycleView {
public:
    explicit OrganizerModelView(Simulator &sim) : m_sim(sim) {}
    void LoadTreeView() override { tree.LoadTreeView(); }
    void FillTreeView() override { tree.FillTreeView(m_sim, trendNodeNames(m_sim)); }

    OrganizerTree tree;

private:
    Simulator &m_sim;
};

void BM_OpenThroughOrganizerModel_NoTreeControlPanelOrWorld(benchmark::State &state)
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
    if (!start.status || start.store != TagDbStore::File) {
        state.SkipWithError("cannot create the tag database file");
        return;
    }
    sim.RecentListPath = dir.filePath(QStringLiteral("recentfs.txt"));
    ProjectFilesXml files(sim);
    LifecycleControllerStandIn controller;
    OrganizerModelView view(sim);
    AliasRowsSetup aliases(sim);
    ProjectLifecycle lifecycle(sim, {files, controller, view, aliases});

    for (auto _ : state) {
        sim.Lifecycle.PathToOpen = path;
        if (!lifecycle.OpenProject()) {
            state.SkipWithError("the generated project did not open");
            return;
        }
    }
    state.counters["staging_records"] = double(sim.TagStaging.size());
    state.counters["organizer_nodes"] = view.tree.count();
}
BENCHMARK(BM_OpenThroughOrganizerModel_NoTreeControlPanelOrWorld)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
