#include "simulator/process/trends/chartfill.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace varnholt {

namespace {

// The samples' ticks rise, so "the newest sample at least so far before
// the newest" and "the last sample less than so far after the first" are
// found by binary search; the result is the sample a walk through the
// buffer would stop at.

// The last sample of [0, end) at least thresholdMs before tick; nullopt
// when none is.
std::optional<std::size_t> lastAtLeastBefore(const SampleBuffer &b, std::size_t end, std::int64_t tick,
                                             double thresholdMs)
{
    const auto &s = b.samples();
    const auto it = std::partition_point(s.begin(), s.begin() + std::ptrdiff_t(end), [&](const TrendSample &x) {
        return double(tick - x.tick) >= thresholdMs;
    });
    if (it == s.begin())
        return std::nullopt;
    return std::size_t(it - s.begin()) - 1;
}

// The last sample from first on less than thresholdMs after it; nullopt
// when not even the first one is (a span of 0).
std::optional<std::size_t> lastLessAfter(const SampleBuffer &b, std::size_t first, double thresholdMs)
{
    const auto &s = b.samples();
    const std::int64_t from = s[first].tick;
    const auto begin = s.begin() + std::ptrdiff_t(first);
    const auto it =
        std::partition_point(begin, s.end(), [&](const TrendSample &x) { return double(x.tick - from) < thresholdMs; });
    if (it == begin)
        return std::nullopt;
    return std::size_t(it - s.begin()) - 1;
}

} // namespace

WindowFill FillLiveWindow(const SampleBuffer &buffer, int points, std::int64_t spanMs,
                          const std::optional<QDateTime> &axisStart)
{
    WindowFill fill;
    const std::size_t n = buffer.size();
    if (points < 1 || n < std::size_t(points))
        return fill; // too few samples: not even the time axis moves
    const std::int64_t newest = buffer.samples().back().tick;
    for (int r = points - 1; r >= 0; --r) {
        const double threshold = double(points - r) * double(spanMs) / points;
        // The newest sample is every threshold's reference, never a point.
        if (const auto c = lastAtLeastBefore(buffer, n - 1, newest, threshold)) {
            fill.rows.push_back({r, *c});
            if (r == points - 1)
                fill.iconSample = *c;
        }
    }
    fill.axisStart = axisStart;
    return fill;
}

WindowFill FillWindowAt(const SampleBuffer &buffer, int points, std::int64_t spanMs, const QDateTime &start)
{
    WindowFill fill;
    const auto &s = buffer.samples();
    if (points < 1 || s.size() < std::size_t(points) || start < s.front().time || start > s.back().time)
        return fill;
    std::size_t i = std::min(buffer.firstAtOrAfter(start), s.size() - 1);
    const std::int64_t newest = s.back().tick;
    QDateTime axis = start;
    if (newest - s[i].tick < spanMs) {
        // Less than a span follows: the window ends at the newest sample.
        const auto back = lastAtLeastBefore(buffer, s.size(), newest, double(spanMs));
        if (!back)
            return fill; // the buffer covers less than one span
        i = *back;
        axis = s[i].time;
    }
    for (int r = 0; r < points; ++r)
        if (const auto k = lastLessAfter(buffer, i, double(r + 1) * double(spanMs) / points)) {
            fill.rows.push_back({r, *k});
            fill.iconSample = *k;
        }
    fill.axisStart = axis;
    return fill;
}

platform::ChartGrid emptyWindowGrid(int points, bool xyPlot, int visiblePens, const std::vector<QString> &labels)
{
    platform::ChartGrid grid;
    const std::size_t rows = std::size_t(std::max(0, points));
    const std::size_t columns = visiblePens < 1 ? 0 : xyPlot ? 2 * kSamplePens : kSamplePens;
    grid.labels.resize(rows);
    for (std::size_t r = 0; r < rows && r < labels.size(); ++r)
        grid.labels[r] = labels[r];
    std::vector<platform::ChartCell> row(columns);
    // The first visiblePens columns start at 0 (the pens lie on the zero
    // line until the samples reach their rows); the others stay empty.
    for (std::size_t c = 0; c < columns && c < std::size_t(std::max(0, visiblePens)); ++c)
        row[c] = 0.0;
    grid.rows.assign(rows, row);
    if (!xyPlot)
        for (std::size_t r = 0; r < rows; ++r)
            grid.x.push_back(double(r) + 0.5);
    return grid;
}

void copyWindowRows(platform::ChartGrid &grid, const SampleBuffer &buffer, const WindowFill &fill, bool xyPlot,
                    int visiblePens)
{
    const int pens = std::clamp(visiblePens, 0, kSamplePens);
    for (const WindowFill::Row &to : fill.rows) {
        if (to.row < 0 || std::size_t(to.row) >= grid.rows.size() || to.sample >= buffer.size())
            continue;
        const TrendSample &sample = buffer.samples()[to.sample];
        if (std::size_t(to.row) < grid.labels.size())
            grid.labels[std::size_t(to.row)] =
                QLocale::c().toString(sample.time, QStringLiteral("M/d/yyyy h:mm:ss AP"));
        std::vector<platform::ChartCell> &row = grid.rows[std::size_t(to.row)];
        for (int k = 0; k < pens; ++k) {
            bool ok = false;
            const double v = sample.values[std::size_t(k)].toDouble(&ok);
            const platform::ChartCell value = ok ? platform::ChartCell(v) : std::nullopt;
            const std::size_t x = std::size_t(2 * k), y = xyPlot ? x + 1 : std::size_t(k);
            if (y >= row.size())
                continue;
            if (xyPlot)
                row[x] = double(to.row);
            row[y] = value;
        }
    }
}

std::optional<QDateTime> liveAxisStart(const QDateTime &now, const QString &span, const QString &unit)
{
    bool ok = false;
    const double v = span.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    double seconds = v;
    if (unit == QLatin1String("Minute(s)"))
        seconds = v * 60;
    else if (unit == QLatin1String("Hour(s)"))
        seconds = v * 3600;
    else if (unit == QLatin1String("Day(s)"))
        seconds = v * 86400;
    return now.addMSecs(-std::llround(seconds * 1000));
}

} // namespace varnholt
