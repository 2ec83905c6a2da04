#pragma once
// Which buffered samples the chart's points are. The chart shows a fixed
// number of points across the time span (the major X grid lines plus one),
// one grid row each, evenly spaced: the live window picks for each row the
// newest sample at least that row's share of the span older than the newest
// sample, and the history window of one span from a given time takes for
// each row the last sample within that row's share after its first sample.
// Rows a fill does not reach keep what they held.

#include "platform/chart/chartgrid.h"
#include "platform/chart/chartstyle.h"
#include "simulator/process/trends/sampler.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

// One fill of the chart's rows.
struct WindowFill {
    struct Row {
        int row = 0;            // from 0, the chart's left point
        std::size_t sample = 0; // the buffered sample copied into it
        bool operator==(const Row &) const = default;
    };
    std::vector<Row> rows;
    // The sample the pen icons stand at (the right end of the window), and
    // the start of the time axis (none: the labels stay).
    std::optional<std::size_t> iconSample;
    std::optional<QDateTime> axisStart;
    bool changed() const { return !rows.empty() || axisStart.has_value(); }
};

// The live window over points rows: nothing until the buffer holds at least
// points samples (not even the time axis); then row r (from 0) gets the
// newest sample, the newest itself never, that lies at least
// (points - r) / points of the span before the newest sample, and a row
// without such a sample keeps what it held. The pen icons go to the right
// end's sample, as after a history fill; the axis starts at axisStart (now
// less the span; none: the rows are filled and the labels stay).
[[nodiscard]] WindowFill FillLiveWindow(const SampleBuffer &buffer, int points, std::int64_t spanMs,
                          const std::optional<QDateTime> &axisStart);
// One span from the first sample at or after start, moved back to begin at
// the newest sample a whole span before the newest when less than a span
// follows; row r (from 0) gets the last sample less than (r + 1) / points
// of the span after that first one. Nothing when the buffer holds fewer
// than points samples, start lies outside the samples, or a window moved
// back finds no sample a span before the newest. The axis starts at start,
// or at the first sample's time for a window moved back.
[[nodiscard]] WindowFill FillWindowAt(const SampleBuffer &buffer, int points, std::int64_t spanMs,
                                      const QDateTime &start);

// The chart's grid before any fill: points rows and the given row labels;
// one column per pen slot, two in an XY plot, none without a visible pen;
// in every row the first visiblePens columns hold 0 and the others are
// empty. A line
// chart's row r stands in the middle of the r-th of points equal divisions
// (X r + 0.5 on a scale of 0 to points), where the value bar's slices are.
[[nodiscard]] platform::ChartGrid emptyWindowGrid(int points, bool xyPlot, int visiblePens,
                                                  const std::vector<QString> &labels);
// Copies the fill's samples into their rows: the sample's date and time as
// the row label, each visible pen's value, and in an XY plot each pen's X
// the row's number (0 to points - 1). A value that is no number is a gap.
void copyWindowRows(platform::ChartGrid &grid, const SampleBuffer &buffer, const WindowFill &fill, bool xyPlot,
                    int visiblePens);

// The start of the live time axis: now less the span as the Trend
// Properties hold it (a "Minute(s)", "Hour(s)" or "Day(s)" unit, any other
// unit seconds); none when the span is no number.
[[nodiscard]] std::optional<QDateTime> liveAxisStart(const QDateTime &now, const QString &span,
                                                     const QString &unit);

} // namespace varnholt
