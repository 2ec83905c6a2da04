// Opening and closing a DINT[10000] parameter of the Add-On Instruction
// monitor view for an instance, with one value lookup per element through
// the view's own value source and the value access: the window-free row
// model alone, and the window's toggle that also puts the rows into its grid.

#include "bench/widgetmain.h"
#include "platform/controls/flexgrid.h"
#include "simulator/aoi/monitor/aoigridrows.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/monitor/valuesource.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/state/simulator.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace varnholt;

// A host whose actions do nothing, so the window can run without the rest of the program. It
// reports the data-context selector as shown.
class ShownSelector : public AOIMonitorHost {
public:
    void closeTagViews() override {}
    void unloadOtherPanes() override {}
    void showDataContext(int) override {}
    bool dataContextShown() const override { return true; }
};

// Instruction Big with the array parameter Data (DINT[10000]) and a few
// scalars, its instance Big1 selected, the scan running.
struct Project {
    Project() : values(sim)
    {
        AOIDefnRow defn{};
        defn[defnfield::Name] = QStringLiteral("Big");
        sim.Types.AOIDefns.push_back(defn);
        sim.Types.AOIDefns.push_back({});
        const auto par = [](const QString &name, const QString &type, const QString &dims) {
            AOIParRow r{};
            r[parfield::Owner] = QStringLiteral("Big");
            r[parfield::Name] = name;
            r[parfield::DataType] = type;
            r[parfield::Dimensions] = dims;
            r[parfield::Radix] = QStringLiteral("Decimal");
            r[parfield::Usage] = QStringLiteral("Input");
            r[parfield::Value] = QStringLiteral("0");
            return r;
        };
        // Data stands between two scalars, so its elements have to be inserted ahead of a row that
        // is already there. Empty dimensions mark A and Z as scalars.
        for (const auto &[name, dims] : {std::pair{"A", ""}, std::pair{"Data", "10000"}, std::pair{"Z", ""}}) {
            sim.Types.AOIPars.push_back(par(QString::fromLatin1(name), QStringLiteral("DINT"), QString::fromLatin1(dims)));
            // The instance's row is the definition's row with the instance name filled in, so both
            // agree in type, dimensions and value.
            AOIParRow prop = sim.Types.AOIPars.back();
            prop[propfield::Instance] = QStringLiteral("Big1");
            sim.AOIProps.push_back(prop);
        }
        sim.Types.AOIPars.push_back({});
        AOICallRecord call;
        call.AOIName = QStringLiteral("Big");
        call.TagName = QStringLiteral("Big1");
        sim.Routines.AOIInstances.push_back(call);
        // Entry 0 is a blank one, entry 1 is the definition and entry 2 the instance, so selected
        // = 2 puts the view on Big1 and not on the definition's defaults.
        sim.Routines.DataContext.entries.assign(1, DataContextEntry{});
        sim.Routines.DataContext.entries.push_back({QStringLiteral("Big <definition>"), {}, 1});
        sim.Routines.DataContext.entries.push_back({QStringLiteral("Big1 (MainProgram)"), QStringLiteral("a001"), 2});
        sim.Routines.DataContext.selected = 2;
        sim.ScanningIsOn = true;
        session.NameComingIn = QStringLiteral("Big");
        window = std::make_unique<frmAOIfv>(sim, session, values, host);
        window->resize(1100, 560);
        window->show();
        window->PrepareAOI();
        // Lets the events queued by showing and filling the window run now, so they are not
        // counted in the first timed toggle.
        QApplication::processEvents();
    }
    // Finds Data's row as toggleRow numbers it, counting from 1: a match at index 1 of the
    // session's rows gives 2. The result 0 means that no such row exists. The rows must have been
    // filled by PrepareAOI first.
    int dataRow() const
    {
        for (std::size_t i = 0; i < session.grid.rows.size(); ++i)
            if (session.grid.rows[i].path == u"Data")
                return int(i) + 1;
        return 0;
    }

    // The order of these members matters. The value source is built from sim, and the window is
    // given sim, session, values and host, so it is declared last and destroyed first.
    Simulator sim;
    AOIValuesSource values;
    aoimonitor::MonitorSession session;
    ShownSelector host;
    std::unique_ptr<frmAOIfv> window;
};

// Shared by the three benchmarks, so the window is built once. main hands over a callback that
// releases it, because a widget must not outlive the QApplication, and static destruction would
// come only after main has returned.
std::unique_ptr<Project> g_project;

// Builds the project on first use and not at static initialisation, when there is no QApplication
// yet and a widget cannot be created.
Project &project()
{
    if (!g_project)
        g_project = std::make_unique<Project>();
    return *g_project;
}

// Toggles the session's rows directly, leaving the window's grid out of the measurement. Each pass
// opens Data on the clock and closes it off the clock, so the next pass finds it closed again. The
// row number stays valid throughout because the elements are inserted below it.
void BM_ModelOpenDint10000(benchmark::State &state)
{
    Project &p = project();
    p.window->PrepareAOI();
    const int row = p.dataRow();
    std::size_t inserted = 0;
    for (auto _ : state) {
        inserted = aoimonitor::toggleRow(p.sim, p.session, p.values, row).inserted;
        state.PauseTiming();
        (void)aoimonitor::toggleRow(p.sim, p.session, p.values, row);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(inserted);
}

// The same open and close pair, but through the window, so the timed half also includes the work
// on its grid.
void BM_WindowOpenDint10000(benchmark::State &state)
{
    Project &p = project();
    p.window->PrepareAOI();
    const int row = p.dataRow();
    std::size_t inserted = 0;
    for (auto _ : state) {
        inserted = p.window->toggleRow(row).inserted;
        state.PauseTiming();
        (void)p.window->toggleRow(row);
        // Works off the events left by both toggles while the clock is stopped; otherwise they
        // would pile up from pass to pass.
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(inserted);
}

// The mirror image of the open benchmark: Data is opened off the clock and its events are handled,
// and then only the closing toggle is timed. Each pass again ends with Data closed.
void BM_WindowCloseDint10000(benchmark::State &state)
{
    Project &p = project();
    p.window->PrepareAOI();
    const int row = p.dataRow();
    std::size_t removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        (void)p.window->toggleRow(row);
        QApplication::processEvents();
        state.ResumeTiming();
        removed = p.window->toggleRow(row).removed;
    }
    state.counters["rows"] = double(removed);
}

BENCHMARK(BM_ModelOpenDint10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_WindowOpenDint10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_WindowCloseDint10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    return varnholt::bench::runWidgetBenchmarks(argc, argv, [] { g_project.reset(); });
}
