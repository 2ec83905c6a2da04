// The Edit Tags view on the generated 10,000-tag project (about 150,000
// rows) plus one DINT[5000]: a refresh of the collapsed grid (query and fill
// into the grid), and expanding and collapsing the DINT[5000] (toggle with
// its refresh). The window-free query and fill are measured on their own.

#include "bench/tagproject.h"
#include "platform/controls/flexgrid.h"
#include "platform/db/database.h"
#include "platform/ipc/process.h"
#include "simulator/aliases/aliasrowssetup.h"
#include "simulator/edittags/etwindow.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/loaders/tagloaders.h"
#include "simulator/tags/views/etfill.h"
#include "simulator/tags/views/tagtree.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace varnholt;

const QString kBig = QStringLiteral("Big");

struct Project {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    platform::ipc::InstanceGuard guard =
        platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt-bench-et"), runtime.path());
    Simulator sim;
    std::unique_ptr<EditTagsWindow> view;
    bool ok = false;

    Project()
    {
        const TagDbStart start = openTagDatabase(sim.conn, dir.path(), guard);
        if (!start.status || start.store != TagDbStore::File)
            return;
        StagingRecords staging = bench::generateProject();
        bench::Writer w{staging};
        auto [t, u] = w.add();
        t.Name = kBig;
        t.DataType = u.MemberType = QStringLiteral("DINT");
        t.Dimensions = u.MemberDims = QStringLiteral("5000");
        t.Radix = u.MemberRadix = QStringLiteral("Decimal");
        u.Scope = kControllerScope;
        for (int e = 0; e < 5000; ++e) {
            auto [et, eu] = w.add();
            et.Depth = QStringLiteral("UDTMember2");
            eu.Index = QStringLiteral("[%1]").arg(e);
            eu.Value = QString::number(e);
        }
        AliasRowsSetup aliases(sim.conn, sim);
        FillContext ctx{sim.conn, sim, staging, aliases};
        if (!FillTables(ctx).ok())
            return;
        view = std::make_unique<EditTagsWindow>(sim);
        view->resize(1200, 800);
        view->show();
        QApplication::processEvents();
        ok = true;
    }

    int rowOf(const QString &path) const
    {
        for (int r = 1; r < view->MSFlexGrid1->Rows(); ++r)
            if (view->MSFlexGrid1->TextMatrix(r, etcol::Name).trimmed() == path)
                return r;
        return -1;
    }
    // A click on the name of Big.
    void clickBig()
    {
        view->MSFlexGrid1->setRow(rowOf(kBig));
        view->MSFlexGrid1->setCol(etcol::Name);
        view->PicClicked = true; // the plus or minus picture
        view->MSFlexGrid1_Click();
    }
    bool bigOpen() { return rowOf(kBig + QStringLiteral("[0]")) > 0; }
};

// Made on first use and gone before the application object: its view is a widget.
std::unique_ptr<Project> g_project;

Project &project()
{
    if (!g_project)
        g_project = std::make_unique<Project>();
    return *g_project;
}

void BM_QueryAndFillModel(benchmark::State &state)
{
    Project &p = project();
    if (!p.ok) {
        state.SkipWithError("cannot build the project");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        platform::db::Status status;
        const EtFill fill = QueryETRows(p.sim.conn, p.sim.ProgTagsVisible, {}, QString(), false, status);
        rows = fill.rows.size();
    }
    state.counters["rows"] = double(rows);
}

void BM_QueryOnly(benchmark::State &state)
{
    Project &p = project();
    if (!p.ok) {
        state.SkipWithError("cannot build the project");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(QueryTagGrid(p.sim.conn, p.sim.ProgTagsVisible, {}, editGridFields()));
}

void BM_RefreshCollapsed(benchmark::State &state)
{
    Project &p = project();
    if (!p.ok) {
        state.SkipWithError("cannot build the project");
        return;
    }
    for (auto _ : state)
        p.view->refresh();
    state.counters["rows"] = double(p.view->MSFlexGrid1->Rows() - 1);
}

// One click on Big's name, from the state given (closed: an expand).
void toggleBig(benchmark::State &state, bool fromOpen)
{
    Project &p = project();
    if (!p.ok) {
        state.SkipWithError("cannot build the project");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (p.bigOpen() != fromOpen)
            p.clickBig();
        state.ResumeTiming();
        p.clickBig();
    }
    state.counters["rows"] = double(p.view->MSFlexGrid1->Rows() - 1);
}

void BM_ExpandDint5000(benchmark::State &state) { toggleBig(state, false); }
void BM_CollapseDint5000(benchmark::State &state) { toggleBig(state, true); }

BENCHMARK(BM_QueryOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QueryAndFillModel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefreshCollapsed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpandDint5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CollapseDint5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_project.reset();
    return 0;
}
