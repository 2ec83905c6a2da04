#include "simulator/process/trends/chartfill.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace varnholt {

namespace {

// The first sample whose tick is at least tick.
std::size_t firstFrom(const SampleBuffer &b, std::int64_t tick)
{
    const auto &s = b.samples();
    const auto it = std::lower_bound(s.begin(), s.end(), tick,
                                     [](const TrendSample &x, std::int64_t t) { return x.tick < t; });
    return std::size_t(it - s.begin());
}

// The first sample whose tick is above tick.
std::size_t firstAfter(const SampleBuffer &b, std::int64_t tick)
{
    const auto &s = b.samples();
    const auto it = std::upper_bound(s.begin(), s.end(), tick,
                                     [](std::int64_t t, const TrendSample &x) { return t < x.tick; });
    return std::size_t(it - s.begin());
}

} // namespace

WindowFill FillLiveWindow(const SampleBuffer &buffer, std::int64_t spanMs, std::int64_t nowTick, const QDateTime &now)
{
    WindowFill fill;
    const std::int64_t span = std::max<std::int64_t>(0, spanMs);
    fill.startTick = nowTick - span;
    fill.first = firstFrom(buffer, fill.startTick);
    fill.end = firstAfter(buffer, nowTick);
    if (!fill.empty())
        fill.iconSample = fill.end - 1;
    fill.axisStart = now.addMSecs(-span);
    return fill;
}

WindowFill FillWindowAt(const SampleBuffer &buffer, std::int64_t spanMs, const QDateTime &start)
{
    WindowFill fill;
    const auto &s = buffer.samples();
    if (s.empty() || start < s.front().time || start > s.back().time)
        return fill;
    const std::int64_t span = std::max<std::int64_t>(0, spanMs);
    const std::size_t i = std::min(buffer.firstAtOrAfter(start), s.size() - 1);
    fill.startTick = s[i].tick;
    if (s.back().tick - fill.startTick < span)
        fill.startTick = std::max(s.front().tick, s.back().tick - span);
    fill.first = firstFrom(buffer, fill.startTick);
    fill.end = firstAfter(buffer, fill.startTick + span);
    if (fill.empty())
        return fill;
    fill.iconSample = fill.end - 1;
    // The axis starts at the window's left edge, which lies before the
    // first sample shown by the difference of their ticks.
    const TrendSample &ref = s[fill.first];
    fill.axisStart = ref.time.addMSecs(-(ref.tick - fill.startTick));
    return fill;
}

platform::ChartGrid windowGrid(const SampleBuffer &buffer, const WindowFill &fill, bool xyPlot, int visiblePens)
{
    platform::ChartGrid grid;
    const int pens = std::clamp(visiblePens, 0, kSamplePens);
    if (pens == 0)
        return grid;
    const std::size_t columns = xyPlot ? 2 * kSamplePens : kSamplePens;
    for (std::size_t i = fill.first; i < fill.end && i < buffer.size(); ++i) {
        const TrendSample &sample = buffer.samples()[i];
        const double x = double(sample.tick - fill.startTick);
        grid.labels.push_back(QLocale::c().toString(sample.time, QStringLiteral("M/d/yyyy h:mm:ss AP")));
        grid.x.push_back(x);
        std::vector<platform::ChartCell> row(columns);
        for (int k = 0; k < pens; ++k) {
            bool ok = false;
            const double v = sample.values[std::size_t(k)].toDouble(&ok);
            const platform::ChartCell value = ok ? platform::ChartCell(v) : std::nullopt;
            if (xyPlot) {
                row[std::size_t(2 * k)] = x;
                row[std::size_t(2 * k + 1)] = value;
            } else {
                row[std::size_t(k)] = value;
            }
        }
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

std::optional<ValueSpread> valueSpread(const platform::ChartGrid &grid, bool xyPlot, int visiblePens)
{
    std::optional<ValueSpread> spread;
    for (const auto &row : grid.rows)
        for (int k = 0; k < visiblePens; ++k) {
            const std::size_t col = xyPlot ? std::size_t(2 * k + 1) : std::size_t(k);
            if (col >= row.size() || !row[col] || !std::isfinite(*row[col]))
                continue;
            const double v = *row[col];
            spread = spread ? ValueSpread{std::min(spread->lo, v), std::max(spread->hi, v)} : ValueSpread{v, v};
        }
    return spread;
}

} // namespace varnholt
