#pragma once
// The seven history buttons under the chart: which start time a click asks
// for, and the pause button's switch between the live view and browsing.
// The view's start is kept as a time to the millisecond (never read back from
// a label) and the steps are whole and half spans in milliseconds.

#include "simulator/process/trends/sampler.h"

#include <QDateTime>

#include <cstdint>
#include <optional>

namespace varnholt {

// cmdButt1 to cmdButt7.
enum class HistoryButton : std::uint8_t { Oldest = 1, BackFull, BackHalf, Pause, ForwardHalf, ForwardFull, Newest };

inline const QString kNoTrendDataTitle = QStringLiteral("Trends");
inline const QString kNoTrendDataText =
    QStringLiteral("Unable to set the trend's position based on data range\r\nbecause there is no data in the trend.");

struct HistoryStep {
    std::optional<QDateTime> target; // the view is asked to start here
    bool warnNoData = false;         // the jump buttons with fewer than three samples
};

// A click on a stepping or jump button; viewStart is the start of the view
// shown. The jumps first warn of too few samples, even while the view is
// live; otherwise nothing moves while the chart follows the newest samples
// (Pause hands the chart to the buttons). A target outside the samples is
// still asked for: the fill leaves the view where it is.
HistoryStep historyStep(HistoryButton button, bool liveView, const std::optional<QDateTime> &viewStart,
                        std::int64_t spanMs, const SampleBuffer &buffer);

// The pause button: the refresh timer and the live view after a click.
struct PauseState {
    bool refreshTimer = false;
    bool liveView = false;
    bool operator==(const PauseState &) const = default;
};
// The button goes by the refresh timer alone: running, it stops the timer
// and leaves the live view; stopped (paused or after Stop), it starts the
// timer and enters the live view, whether or not sampling runs.
PauseState pauseClick(bool refreshTimerOn);

} // namespace varnholt
