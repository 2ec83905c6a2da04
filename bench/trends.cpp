// The trend window's costly steps: a repaint of the chart with a full
// grid (31 rows, eight XY pens: 17 columns), the opening of a trend of
// eight pens (settings, styling and layout), and one sample tick of eight
// pens (tag reads, log line appended to a file, buffer) followed by the live
// fill over a full sample buffer.

#include "bench/widgetmain.h"
#include "platform/chart/chart.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/trends/chartfill.h"
#include "simulator/process/trends/viewtriggers.h"
#include "simulator/process/trends/sampler.h"
#include "simulator/process/trends/simulatorsampling.h"
#include "simulator/process/trends/trendload.h"
#include "simulator/process/windows/trendwindow/frmtrend.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <QTemporaryDir>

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

void BM_TickEightPensLiveFill(benchmark::State &state)
{
    Simulator sim;
    sim.ProjectName = QStringLiteral("Line1");
    ResetTagTables(sim.Tags);
    TrendViewSettings settings;
    {
        const ScopeSwap registering(sim.Tags, kControllerScope);
        for (int i = 0; i < kSamplePens; ++i) {
            const QString tag = QStringLiteral("Tag%1").arg(i);
            AddToListOfDTs(sim.Tags, tag, i % 2 ? QStringLiteral("REAL") : QStringLiteral("DINT"));
            (void)AddArrayTag(sim.Tags, tag, QString::number(i * 11));
            TrendPenSettings pen;
            pen.tag = QStringLiteral("Line1\\") + tag;
            pen.visible = QStringLiteral("true");
            settings.pens.push_back(pen);
        }
    }
    sim.ScanningIsOn = true;
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("Eight_1.txt"));
    SimulatorSampling env(sim);
    // The triggers as the trend window gives them; none is in use.
    ViewTriggers triggers(sim, [&sim](const QString &tag) { return LookUpVal(sim, tag); });
    TrendSampler sampler(env, triggers);
    sampler.setPlan(SampleTimerPlan{100, 0, 0});
    if (!sampler.Run(settings, QStringList{log})) {
        state.SkipWithError("logging did not start");
        return;
    }
    // A full buffer of samples 100 ms apart, ending before the ticks to come.
    const std::int64_t first = env.ticks() - std::int64_t(kSampleBufferCap) * 100;
    for (std::size_t i = 0; i < kSampleBufferCap; ++i) {
        TrendSample s;
        s.time = QDateTime::currentDateTime();
        s.tick = first + std::int64_t(i) * 100;
        for (auto &v : s.values)
            v = QStringLiteral("42");
        sampler.TrendSampleBuffer.append(s);
    }
    // The chart's points as a trend of the longest span's most divisions
    // shows them: every tick refills every row.
    const int points = kMaxChartPoints;
    platform::ChartGrid grid = emptyWindowGrid(points, false, kSamplePens, std::vector<QString>(points));
    for (auto _ : state) {
        const TickOutcome out = sampler.Timer1(settings, log);
        const WindowFill fill = FillLiveWindow(sampler.TrendSampleBuffer, points, 180000,
                                               QDateTime::currentDateTime().addMSecs(-180000));
        if (fill.rows.size() != std::size_t(points)) {
            state.SkipWithError("the live fill did not reach every point");
            return;
        }
        copyWindowRows(grid, sampler.TrendSampleBuffer, fill, false, kSamplePens);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(grid.rows.data());
    }
    if (sampler.TrendSampleBuffer.size() != kSampleBufferCap)
        state.SkipWithError("the buffer is not full");
}

} // namespace

BENCHMARK(BM_TickEightPensLiveFill)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_RepaintFullGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_LoadTrendEightPens)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

int main(int argc, char **argv)
{
    return varnholt::bench::runWidgetBenchmarks(argc, argv);
}
