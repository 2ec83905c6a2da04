#pragma once
// Which buffered samples the chart's rows show: the live window ending at
// the newest sample, and the history window beginning at a given time. Both
// search the buffer by binary search on the steady tick counts, and copy the
// chosen samples into the chart's data grid.

#include "platform/chart/chart.h"
#include "simulator/trends/sampler.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

struct WindowFill {
    // Per chart row (0 to N - 1): the sample it shows, nullopt to keep the row.
    std::vector<std::optional<std::size_t>> rows;
    // The sample the pen icons stand at, and the start of the time axis.
    std::optional<std::size_t> iconSample;
    std::optional<QDateTime> axisStart;
};

// Rows N to 1 take the newest sample at least 1/N ... N/N of the span older
// than the newest; nothing with fewer than N samples. The axis starts at now
// minus the span.
WindowFill FillLiveWindow(const SampleBuffer &buffer, int chartPoints, std::int64_t spanMs, const QDateTime &now);
// A window from the first sample at or after start (moved back to end at
// the newest sample when less than a span follows); nothing when start lies
// outside the samples or less than a span is buffered. The axis starts at
// the first sample shown.
WindowFill FillWindowAt(const SampleBuffer &buffer, int chartPoints, std::int64_t spanMs, const QDateTime &start);

// Copies the chosen samples into the grid (row labels, pen values; in an XY
// plot each pen against the row number).
void copyWindow(platform::ChartGrid &grid, const SampleBuffer &buffer, const WindowFill &fill, bool xyPlot,
                int visiblePens);

} // namespace varnholt
