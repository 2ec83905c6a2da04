// Member rows of the definition grids: opening a TIMER[128] parameter and
// the PRE bits of every element through the grid's click handler, and the
// write-back rows Apply builds for a local tag that is an array of a nested
// user type.
#include "bench/widgetmain.h"
#include "platform/controls/flexgrid.h"
#include "simulator/aoi/expanders.h"
#include "simulator/aoi/windows/aoiwindow/rowclick.h"
#include "simulator/state/projecttables.h"
#include "tests/simulator/aoi/windows/aoiwindow/membergridfixture.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace varnholt;
using namespace varnholt::aoi;

// The Parameters grid with one closed TIMER[128] InOut parameter.
std::unique_ptr<platform::FlexGrid> parameterGrid()
{
    return testing::makeGrid(kParametersGrid, {{"Ovens", "TIMER[128]", "", "", "", "InOut"}});
}

void clickRow(MemberGrid &m, int row)
{
    m.grid.setRow(row);
    m.plusMinusClick = true;
    MemberRowsClick(m);
}

void BM_OpenTimerArrayAndEveryPreBits(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = parameterGrid();
        bool flag = false;
        MemberGrid m{*grid, kParametersGrid, flag, {}, nullptr, {}};
        state.ResumeTiming();
        clickRow(m, 1);
        // From the last element up, so every opening leaves the rows above in place.
        for (int e = 127; e >= 0; --e) {
            const int element = 2 + e;
            clickRow(m, element);      // its five members
            clickRow(m, element + 1);  // PRE: 32 bits
        }
        benchmark::DoNotOptimize(grid->Rows());
        if (grid->Rows() != 3 + 128 + 128 * 5 + 128 * 32)
            state.SkipWithError("the grid did not open as expected");
    }
}

// Site: Plant[128]; Plant = { Line: Recipe, Spare: Recipe[4], Count: INT };
// Recipe = { Amount: DINT, Hold: TIMER, Temp: REAL, Steps: DINT[10] }.
TypeTables nestedTypes()
{
    TypeTables types;
    testing::addUdt(types, "Recipe",
                    {{"Amount", "DINT", "0"}, {"Hold", "TIMER", "0"}, {"Temp", "REAL", "0"}, {"Steps", "DINT", "10"}});
    testing::addUdt(types, "Plant", {{"Line", "Recipe", "0"}, {"Spare", "Recipe", "4"}, {"Count", "INT", "0"}});
    auto row = [&](const QString &owner, const QString &name, const QString &type, const QString &dims,
                   const QString &index, const QString &value) {
        AOITagRow r{};
        r[tagfield::Owner] = owner;
        r[tagfield::Name] = name;
        r[tagfield::DataType] = type;
        r[tagfield::Dimensions] = dims;
        r[tagfield::Index] = index;
        r[tagfield::Value] = value;
        types.AOITags.push_back(r);
    };
    auto recipe = [&](int seed) {
        row({}, "Amount", "DINT", {}, {}, QString::number(seed));
        row({}, "Hold", "TIMER", {}, {}, {});
        for (const char *m : {"PRE", "ACC"})
            row({}, m, "DINT", {}, {}, QString::number(seed));
        for (const char *m : {"EN", "TT", "DN"})
            row({}, m, "BOOL", {}, {}, "0");
        row({}, "Temp", "REAL", {}, {}, "1.5");
        row({}, "Steps", "DINT", "10", {}, {});
        for (int s = 0; s < 10; ++s)
            row({}, {}, {}, {}, QStringLiteral("[%1]").arg(s), QString::number(s));
    };
    row("Mix", "Site", "Plant", "128", {}, {});
    for (int e = 0; e < 128; ++e) {
        row({}, {}, {}, {}, QStringLiteral("[%1]").arg(e), {});
        row({}, "Line", "Recipe", {}, {}, {});
        recipe(e);
        row({}, "Spare", "Recipe", "4", {}, {});
        for (int s = 0; s < 4; ++s) {
            row({}, {}, {}, {}, QStringLiteral("[%1]").arg(s), {});
            recipe(s);
        }
        row({}, "Count", "INT", {}, {}, "-1");
    }
    types.AOITags.push_back(AOITagRow{});
    return types;
}

void BM_WriteBackRowsOfNestedArray(benchmark::State &state)
{
    const TypeTables types = nestedTypes();
    const RowCells site{"    Site", {}, "Plant[128]", "{...}", {}, "Plant lines"};
    std::size_t rows = 0;
    for (auto _ : state) {
        const LocalTagSource source(types, "Mix");
        const std::vector<MemberRow> out = localTagWriteBackRows(site, source);
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (rows != types.AOITags.size() - 3)
        state.SkipWithError(QStringLiteral("the write-back rows are not the stored rows: %1 of %2").arg(rows).arg(types.AOITags.size() - 3).toUtf8().constData());
}

} // namespace

BENCHMARK(BM_OpenTimerArrayAndEveryPreBits)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_WriteBackRowsOfNestedArray)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

int main(int argc, char **argv)
{
    return varnholt::bench::runWidgetBenchmarks(argc, argv);
}
