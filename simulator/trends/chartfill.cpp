/*
 * Turns a time window into chart rows in two steps: a fill function picks one sample index per
 * row, then copyWindow writes those samples into the grid. Both fills search tick counts by
 * bisection, so the samples must be ordered by tick. A window that can't be filled comes back
 * empty, and copyWindow then copies nothing. The indices refer to the buffer as it was searched,
 * so the copy has to be made before the buffer changes.
 */
#include "simulator/trends/chartfill.h"

#include <QLocale>

#include <algorithm>

namespace varnholt {

namespace {

std::int64_t tickOf(const SampleBuffer &b, std::size_t i)
{
    return b.samples()[i].tick;
}

// The last sample, among [first, end), whose tick is at most limit; nullopt
// when the first is already later.
std::optional<std::size_t> lastAtOrBefore(const SampleBuffer &b, std::size_t first, std::size_t end, double limit)
{
    const auto &s = b.samples();
    const auto it = std::upper_bound(s.begin() + std::ptrdiff_t(first), s.begin() + std::ptrdiff_t(end), limit,
                                     [](double l, const TrendSample &x) { return l < double(x.tick); });
    // Counted from the buffer's beginning, so a count no greater than first means that nothing in
    // the range was early enough.
    const std::size_t count = std::size_t(it - s.begin());
    if (count <= first)
        return std::nullopt;
    return count - 1;
}

} // namespace

WindowFill FillLiveWindow(const SampleBuffer &buffer, int N, std::int64_t spanMs, const QDateTime &now)
{
    WindowFill fill;
    if (N < 1 || buffer.size() < std::size_t(N))
        return fill;
    const std::size_t newest = buffer.size() - 1;
    const double newestTick = double(tickOf(buffer, newest));
    fill.rows.assign(std::size_t(N), std::nullopt);
    for (int r = N; r >= 1; --r) {
        // With N = 4, a span of 1000 ms and the newest tick at 5000, row 4 takes the last sample
        // up to 4750 and row 1 the last up to 4000.
        const double threshold = double(N - r + 1) * double(spanMs) / N;
        // The newest sample itself is never shown.
        fill.rows[std::size_t(r - 1)] = lastAtOrBefore(buffer, 0, newest, newestTick - threshold);
    }
    fill.iconSample = fill.rows.back();
    fill.axisStart = now.addMSecs(-spanMs);
    return fill;
}

WindowFill FillWindowAt(const SampleBuffer &buffer, int N, std::int64_t spanMs, const QDateTime &start)
{
    WindowFill fill;
    if (N < 1 || buffer.size() < std::size_t(N))
        return fill;
    const auto &s = buffer.samples();
    const std::size_t newest = s.size() - 1;
    if (start < s.front().time || start > s.back().time)
        return fill;
    std::size_t i = buffer.firstAtOrAfter(start);
    // With the newest tick at 9000 and a span of 3000, a start at tick 7000 moves back to the last
    // sample at or before 6000.
    if (tickOf(buffer, newest) - tickOf(buffer, i) < spanMs) {
        const auto back = lastAtOrBefore(buffer, 0, newest + 1, double(tickOf(buffer, newest) - spanMs));
        if (!back)
            return fill;
        i = *back;
    }
    fill.rows.assign(std::size_t(N), std::nullopt);
    for (int r = 1; r <= N; ++r) {
        const double limit = double(tickOf(buffer, i)) + double(r) * double(spanMs) / N;
        // The last sample less than r/N of the span after i (at least i).
        const auto &samples = buffer.samples();
        // For i at tick 2000, N = 4 and a span of 1000, row 1 searches below 2250 and row 4 below
        // 3000. A gap in the samples makes a row repeat the sample of the row before.
        const auto it = std::lower_bound(samples.begin() + std::ptrdiff_t(i), samples.end(), limit,
                                         [](const TrendSample &x, double l) { return double(x.tick) < l; });
        const std::size_t end = std::size_t(it - samples.begin());
        fill.rows[std::size_t(r - 1)] = end > i + 1 ? end - 1 : i;
    }
    fill.iconSample = fill.rows.back();
    fill.axisStart = s[i].time;
    return fill;
}

void copyWindow(platform::ChartGrid &grid, const SampleBuffer &buffer, const WindowFill &fill, bool xyPlot,
                int visiblePens)
{
    for (std::size_t r = 0; r < fill.rows.size() && r < grid.rows.size(); ++r) {
        if (!fill.rows[r])
            continue;
        const TrendSample &sample = buffer.samples()[*fill.rows[r]];
        if (r < grid.labels.size())
            grid.labels[r] = QLocale::c().toString(sample.time, QStringLiteral("M/d/yyyy h:mm:ss AP"));
        auto &row = grid.rows[r];
        for (int k = 0; k < visiblePens && k < kSamplePens; ++k) {
            bool ok = false;
            const double v = sample.values[std::size_t(k)].toDouble(&ok);
            const platform::ChartCell value = ok ? platform::ChartCell(v) : std::nullopt;
            // In an XY plot pen k owns the columns 2k and 2k + 1, so pen 1 has the row number in
            // column 2 and its value in column 3.
            const std::size_t yCol = xyPlot ? std::size_t(2 * k + 1) : std::size_t(k);
            if (xyPlot && std::size_t(2 * k) < row.size())
                row[std::size_t(2 * k)] = double(r);
            if (yCol < row.size())
                row[yCol] = value;
        }
    }
}

} // namespace varnholt
