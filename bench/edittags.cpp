// The Edit Tags view on the generated 10,000-tag project (about 150,000
// rows) plus one DINT[5000]: a refresh of the collapsed grid (query and fill
// into the grid), and expanding and collapsing the DINT[5000] (toggle with
// its refresh). The window-free query and fill are measured on their own.

#include "bench/tagviewproject.h"
#include "bench/widgetmain.h"
#include "platform/controls/flexgrid.h"
#include "platform/db/database.h"
#include "simulator/editing/windows/edittags/etwindow.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/views/etfill.h"
#include "simulator/tags/views/tagtree.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace varnholt;

// The project with the Edit Tags view over it.
struct Project : bench::TagViewProject<EditTagsWindow> {
    Project() : TagViewProject(QStringLiteral("varnholt-bench-et"), etcol::Name, false) {}
    // A click on the name of Big.
    void clickBig()
    {
        selectBig();
        view->PicClicked = true; // the plus or minus picture
        view->MSFlexGrid1_Click();
    }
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
    if (!bench::ready(state, p))
        return;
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
    if (!bench::ready(state, p))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(QueryTagGrid(p.sim.conn, p.sim.ProgTagsVisible, {}, editGridFields()));
}

void BM_RefreshCollapsed(benchmark::State &state) { bench::refreshCollapsed(state, project()); }
void BM_ExpandDint5000(benchmark::State &state) { bench::toggleBig(state, project(), false); }
void BM_CollapseDint5000(benchmark::State &state) { bench::toggleBig(state, project(), true); }

BENCHMARK(BM_QueryOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QueryAndFillModel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefreshCollapsed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpandDint5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CollapseDint5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return varnholt::bench::runWidgetBenchmarks(argc, argv, [] { g_project.reset(); });
}
