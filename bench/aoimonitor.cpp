// The Add-On Instruction monitor view with an instruction of 200 parameters
// and local tags: the fill for an instance (window-free, then into the
// window's grid), and one live refresh of a full screen after a scan pass,
// through the view's own value source and the value access of a running
// scan.

#include "bench/widgetmain.h"
#include "platform/controls/flexgrid.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/monitor/valuesource.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/state/simulator.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace varnholt;

constexpr int kParameters = 100;
constexpr int kLocalTags = 100;

// A host that ignores the window's requests and reports the selector as shown, which lets the
// window stand alone here.
class ShownSelector : public AOIMonitorHost {
public:
    void closeTagViews() override {}
    void unloadOtherPanes() override {}
    void showDataContext(int) override {}
    bool dataContextShown() const override { return true; }
};

// Instruction Big with its parameters and local tags, one instance Big1
// selected in the data-context selector, the scan running.
struct Project {
    // Fills the tables and the selector first and creates the window last, so that PrepareAOI
    // finds the definition, the instance and the selection in place.
    Project() : values(sim)
    {
        AOIDefnRow defn{};
        defn[defnfield::Name] = QStringLiteral("Big");
        defn[defnfield::Description] = QStringLiteral("Two hundred items");
        sim.Types.AOIDefns.push_back(defn);
        sim.Types.AOIDefns.push_back({});
        const auto par = [](const QString &name, const QString &type, const QString &usage) {
            AOIParRow r{};
            r[parfield::Owner] = QStringLiteral("Big");
            r[parfield::Name] = name;
            r[parfield::DataType] = type;
            r[parfield::Description] = QStringLiteral("Parameter ") + name;
            r[parfield::Radix] = QStringLiteral("Decimal");
            r[parfield::Usage] = usage;
            r[parfield::Value] = QStringLiteral("12");
            return r;
        };
        for (int i = 0; i < kParameters; ++i) {
            // The number is padded to three digits, giving P000 to P099.
            const QString name = QStringLiteral("P%1").arg(i, 3, 10, QChar(u'0'));
            // The types repeat every four parameters: BOOL, REAL, DINT, DINT. That makes 25 BOOL,
            // 25 REAL and 50 DINT. As odd numbers are inputs and even ones outputs, the BOOLs are
            // all outputs and the REALs all inputs.
            const QString type = i % 4 == 0 ? QStringLiteral("BOOL") : i % 4 == 1 ? QStringLiteral("REAL")
                                                                                 : QStringLiteral("DINT");
            sim.Types.AOIPars.push_back(par(name, type, i % 2 ? QStringLiteral("Input") : QStringLiteral("Output")));
            // The instance's row takes its usage from the definition row just added, so the two
            // cannot differ.
            AOIParRow prop = par(name, type, sim.Types.AOIPars.back()[parfield::Usage]);
            prop[propfield::Instance] = QStringLiteral("Big1");
            sim.AOIProps.push_back(prop);
        }
        sim.Types.AOIPars.push_back({});
        // One row serves twice. It is first stored for the instance, with the instance name set
        // and the tag name qualified, such as Big1.L010 with the value 70. Then the instance is
        // cleared and the name cut to L010 for the definition's table. The instance's copy has to
        // be stored before these two fields change.
        for (int i = 0; i < kLocalTags; ++i) {
            AOITagRow t{};
            t[aoitagfield::Owner] = QStringLiteral("Big");
            t[instfield::Instance] = QStringLiteral("Big1");
            t[aoitagfield::Name] = QStringLiteral("Big1.L%1").arg(i, 3, 10, QChar(u'0'));
            t[aoitagfield::DataType] = QStringLiteral("DINT");
            t[aoitagfield::Dimensions] = QStringLiteral("0");
            t[aoitagfield::Radix] = QStringLiteral("Hex");
            t[aoitagfield::Value] = QString::number(i * 7);
            sim.AOIInstanceTags.push_back(t);
            t[instfield::Instance].clear();
            t[aoitagfield::Name] = QStringLiteral("L%1").arg(i, 3, 10, QChar(u'0'));
            sim.Types.AOITags.push_back(t);
        }
        sim.Types.AOITags.push_back({});
        sim.AOIInstanceTags.push_back({});
        AOICallRecord call;
        call.AOIName = QStringLiteral("Big");
        call.TagName = QStringLiteral("Big1");
        sim.Routines.AOIInstances.push_back(call);
        sim.Routines.DataContext.entries.assign(1, DataContextEntry{});
        sim.Routines.DataContext.entries.push_back({QStringLiteral("Big <definition>"), {}, 1});
        sim.Routines.DataContext.entries.push_back({QStringLiteral("Big1 (MainProgram)"), QStringLiteral("a001"), 2});
        // Picks the third entry, Big1, as entry 0 is blank and entry 1 is the definition.
        sim.Routines.DataContext.selected = 2;
        sim.ScanningIsOn = true;
        session.NameComingIn = QStringLiteral("Big");
        window = std::make_unique<frmAOIfv>(sim, session, values, host);
        window->resize(1100, 560);
        window->show();
        window->PrepareAOI();
        QApplication::processEvents();
    }

    // sim comes before the value source built from it, and the window comes last, so it is
    // destroyed before the objects it was given.
    Simulator sim;
    AOIValuesSource values;
    aoimonitor::MonitorSession session;
    ShownSelector host;
    std::unique_ptr<frmAOIfv> window;
};

// One project serves all three benchmarks. It is released through the callback in main and not by
// static destruction, which would run after main has returned, too late for a widget.
std::unique_ptr<Project> g_project;

// Created at the first call, from inside a benchmark, because a widget needs a QApplication to
// exist.
Project &project()
{
    if (!g_project)
        g_project = std::make_unique<Project>();
    return *g_project;
}

// Fills the session's rows alone, without touching the window's grid. DoNotOptimize keeps the
// result in use, so the call cannot be dropped as having no effect.
void BM_FillGridInstance(benchmark::State &state)
{
    Project &p = project();
    for (auto _ : state)
        benchmark::DoNotOptimize(aoimonitor::PrepareAOI(p.sim, p.session, p.values));
    state.counters["rows"] = double(p.session.grid.rows.size());
}

// Runs the window's own PrepareAOI, so the difference from the fill above is the cost of the grid.
// The counter leaves one grid row out of its total.
void BM_PrepareAOIIntoTheGrid(benchmark::State &state)
{
    Project &p = project();
    for (auto _ : state)
        p.window->PrepareAOI();
    state.counters["rows"] = double(p.window->grid().Rows() - 1);
}

// The grid is filled once, off the clock, and then only value refreshes are timed. The counter
// gives the number of rows the last refresh wrote, which shows how much of the 200 items one
// screen covers.
void BM_LiveRefreshFullScreen(benchmark::State &state)
{
    Project &p = project();
    p.window->PrepareAOI();
    int written = 0;
    for (auto _ : state)
        written = p.window->UpdateAOIfvValue().rowsWritten;
    state.counters["rows_in_view"] = double(written);
}

BENCHMARK(BM_FillGridInstance)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrepareAOIIntoTheGrid)->Unit(benchmark::kMillisecond)->UseRealTime();
// Reported in microseconds, unlike the two fills, as a refresh writes only the rows in view.
BENCHMARK(BM_LiveRefreshFullScreen)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return varnholt::bench::runWidgetBenchmarks(argc, argv, [] { g_project.reset(); });
}
