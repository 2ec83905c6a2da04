#pragma once
// The project both tag view benchmarks measure: the generated project plus
// one DINT[5000] "Big" in controller scope, filled into a fresh tag database,
// with one tag view of type View shown over it.

#include "bench/tagproject.h"
#include "platform/controls/flexgrid.h"
#include "platform/ipc/process.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/rotation.h"
#include "simulator/tags/loaders/tagloaders.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace varnholt::bench {

inline const QString kBig = QStringLiteral("Big");

// The grid of a tag view: the Monitor Tags view and the Edit Tags view each
// name their own.
template <class View>
platform::FlexGrid &gridOf(View &view)
{
    if constexpr (requires { view.monitorGrid; })
        return *view.monitorGrid;
    else
        return *view.tagGrid;
}

template <class View>
struct TagViewProject {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    platform::ipc::InstanceGuard guard;
    Simulator sim;
    std::unique_ptr<View> view;
    int nameCol = 1;
    bool ok = false;

    // instance: the tag database's instance name; scanning: the view is
    // made while the scan runs (the Monitor Tags view then shows live values).
    TagViewProject(const QString &instance, int nameColumn, bool scanning)
        : guard(platform::ipc::InstanceGuard::acquire(instance, runtime.path()))
        , nameCol(nameColumn)
    {
        const TagDbStart start = openTagDatabase(sim.conn, dir.path(), guard);
        if (!start.status || start.store != TagDbStore::File)
            return;
        StagingRecords staging = generateProject();
        Writer w{staging};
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
        sim.ScanningIsOn = scanning;
        view = std::make_unique<View>(sim);
        view->resize(1200, 800);
        view->show();
        QApplication::processEvents();
        ok = true;
    }

    int rowOf(const QString &path) const
    {
        for (int r = 1; r < gridOf(*view).Rows(); ++r)
            if (gridOf(*view).TextMatrix(r, nameCol).trimmed() == path)
                return r;
        return -1;
    }
    bool bigOpen() const { return rowOf(kBig + QStringLiteral("[0]")) > 0; }
    // Big's name made the current cell, ready for the view's click.
    void selectBig()
    {
        gridOf(*view).setRow(rowOf(kBig));
        gridOf(*view).setCol(nameCol);
    }
};

// False, with the benchmark skipped, when the project could not be built.
template <class Project>
bool ready(benchmark::State &state, const Project &p)
{
    if (!p.ok)
        state.SkipWithError("cannot build the project");
    return p.ok;
}

// A refresh of the collapsed grid (query and fill into the grid).
template <class Project>
void refreshCollapsed(benchmark::State &state, Project &p)
{
    if (!ready(state, p))
        return;
    for (auto _ : state)
        p.view->refresh();
    state.counters["rows"] = double(gridOf(*p.view).Rows() - 1);
}

// One click on Big's name, from the state given (closed: an expand).
template <class Project>
void toggleBig(benchmark::State &state, Project &p, bool fromOpen)
{
    if (!ready(state, p))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        if (p.bigOpen() != fromOpen)
            p.clickBig();
        state.ResumeTiming();
        p.clickBig();
    }
    state.counters["rows"] = double(gridOf(*p.view).Rows() - 1);
}

} // namespace varnholt::bench
