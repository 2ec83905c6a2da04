#pragma once
// Which buffered samples the chart shows: the live window, the span that
// ends now, and the history window of one span from a given time. Every
// sample inside the window is shown at its own time, and nothing where no
// sample was taken. Both search the buffer by binary search on the steady
// tick counts.

#include "platform/chart/chartgrid.h"
#include "platform/chart/chartstyle.h"
#include "simulator/process/trends/sampler.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

struct WindowFill {
    // The samples shown: [first, end) of the buffer.
    std::size_t first = 0;
    std::size_t end = 0;
    // The steady tick at the window's left edge: a sample stands
    // (tick - startTick) milliseconds from it.
    std::int64_t startTick = 0;
    // The sample the pen icons stand at (the newest shown), and the start of
    // the time axis; no axis start: the window was not moved.
    std::optional<std::size_t> iconSample;
    std::optional<QDateTime> axisStart;
    bool empty() const { return first >= end; }
};

// The span that ends now (nowTick on the steady clock, now on the wall
// clock): every sample of it, the newest included. The axis starts at now
// less the span, with or without samples.
WindowFill FillLiveWindow(const SampleBuffer &buffer, std::int64_t spanMs, std::int64_t nowTick, const QDateTime &now);
// One span from the first sample at or after start, moved back to end at
// the newest sample when less than a span follows (never before the first
// sample). Nothing (no axis start) when start lies outside the samples.
WindowFill FillWindowAt(const SampleBuffer &buffer, std::int64_t spanMs, const QDateTime &start);

// The chart's grid of a window: one row per sample, at its milliseconds
// from the window's left edge, labelled with its time; the pens' values (in
// an XY plot each pen's X is the same position).
platform::ChartGrid windowGrid(const SampleBuffer &buffer, const WindowFill &fill, bool xyPlot, int visiblePens);

// The lowest and highest value the visible pens show in a grid; nullopt
// without any value.
struct ValueSpread {
    double lo = 0;
    double hi = 0;
};
std::optional<ValueSpread> valueSpread(const platform::ChartGrid &grid, bool xyPlot, int visiblePens);

} // namespace varnholt
