// The Alias Selection picker on the generated 10,000-tag project plus one
// DINT[5000]: opening it (query and fill of its grid, in its window) and one
// toggle of the DINT[5000] with the rebuild that follows.

#include "bench/tagviewproject.h"
#include "bench/widgetmain.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace varnholt;

// The picker needs no tag view behind it.
struct NoView : QWidget {
    explicit NoView(Simulator &) {}
};

struct Project : bench::TagViewProject<NoView> {
    Project() : TagViewProject(QStringLiteral("varnholt-bench-picker"), 1, false) {}
};

// Built on first use and not at static initialisation, because its view type is a QWidget and
// needs a QApplication first. The callback main hands to runWidgetBenchmarks releases it.
std::unique_ptr<Project> g_project;

// Both benchmarks call this before their loops, so building the project is not timed; whichever
// runs first pays for it.
Project &project()
{
    if (!g_project)
        g_project = std::make_unique<Project>();
    return *g_project;
}

// The picker is on the heap so that it can be deleted while the clock is stopped; a local would be
// destroyed after ResumeTiming.
void BM_OpenPicker(benchmark::State &state)
{
    Project &p = project();
    if (!bench::ready(state, p))
        return;
    std::size_t rows = 0;
    for (auto _ : state) {
        auto *picker = new adlg(p.sim.conn, PickerOpen{}, nullptr);
        picker->show();
        rows = picker->tree().rows().size();
        state.PauseTiming();
        picker->closeFromOutside();
        delete picker;
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void BM_ToggleBigAndRebuild(benchmark::State &state)
{
    Project &p = project();
    if (!bench::ready(state, p))
        return;
    adlg picker(p.sim.conn, PickerOpen{}, nullptr);
    picker.show();
    const int big = picker.tree().findRow(bench::kBig);
    // Row 0 counts as not found too.
    if (big <= 0) {
        state.SkipWithError("Big is not listed");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        // The row is looked up again in each pass, since the rebuild may have moved it or the
        // selection.
        picker.tree().setCurrentRow(picker.tree().findRow(bench::kBig));
        if (!picker.tree().toggleCurrent().ok) {
            state.SkipWithError("toggle failed");
            return;
        }
        picker.MSFlexGrid1_Click();
        // Successive toggles open and close the array, so the last count would depend on the
        // number of passes; the maximum does not.
        rows = std::max(rows, picker.tree().rows().size());
    }
    state.counters["rows"] = double(rows);
    picker.closeFromOutside();
}

BENCHMARK(BM_OpenPicker)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ToggleBigAndRebuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return varnholt::bench::runWidgetBenchmarks(argc, argv, [] { g_project.reset(); });
}
