// The trend window's two costly steps: a repaint of the chart with a full
// grid (31 rows, eight XY pens: 17 columns), and the opening of a trend of
// eight pens (settings, styling and layout).

#include "platform/chart/chart.h"
#include "simulator/state/simulator.h"
#include "simulator/trends/trendtables.h"
#include "simulator/trendwindow/frmtrend.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace varnholt;

namespace {

void BM_RepaintFullGrid(benchmark::State &state)
{
    platform::Chart chart;
    chart.resize(515, 345); // the window's chart at its first size
    chart.setChartType(platform::ChartType::XY2D);
    chart.xAxis().max = 100;
    chart.yAxis().max = 100;
    chart.xAxis().majorDivisions = 31;
    chart.yAxis().majorDivisions = 31;
    chart.xAxis().majorGrid = platform::GridPen{true, Qt::gray, false, 1};
    chart.yAxis().majorGrid = platform::GridPen{true, Qt::gray, false, 1};
    platform::ChartGrid grid;
    for (int r = 0; r < 31; ++r) {
        grid.labels.push_back(QStringLiteral("10:00:%1").arg(r));
        std::vector<platform::ChartCell> row;
        for (int c = 0; c < 16; ++c)
            row.push_back(c % 2 ? 50 + 40 * std::sin(r * 0.3 + c) : r * 100.0 / 30);
        grid.rows.push_back(row);
    }
    chart.setData(grid);
    for (int s = 1; s <= 8; ++s)
        chart.setSeriesStyle(s, platform::SeriesStyle{.color = QColor::fromHsv(s * 40, 255, 255), .width = 2,
                                                      .marker = platform::MarkerShape::Diamond});
    QImage image(chart.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        chart.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_LoadTrendEightPens(benchmark::State &state)
{
    Simulator sim;
    sim.ProjectName = QStringLiteral("Line1");
    TrendTables t(sim);
    t.appendRecord(QStringLiteral("Eight"));
    for (int i = 0; i < 8; ++i) {
        const QString tag = QStringLiteral("Line1\\Tag%1").arg(i);
        (void)t.AddToList(tag, QStringLiteral("Eight"));
        (void)t.AddPenToTrendData(tag, QStringLiteral("Eight"));
    }
    frmTrend window(sim);
    window.TrendName = QStringLiteral("Eight");
    for (auto _ : state) {
        sim.TrendView.TrendName.clear(); // the settings are loaded anew each time
        window.LoadTrend();
    }
}

} // namespace

BENCHMARK(BM_RepaintFullGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_LoadTrendEightPens)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
