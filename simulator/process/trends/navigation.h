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

// What a stepping or jump button says while the chart follows the newest
// samples, where it cannot move the view.
inline const QString kHistoryWhileLive =
    QStringLiteral("The chart follows the newest samples: press Pause to move through the trend's history.");

// What a step says whose target lies before the first or after the newest
// sample, where the view cannot go.
inline const QString kHistoryBeyondSamples =
    QStringLiteral("The trend's samples do not reach that far: the chart stays where it is.");

struct HistoryStep {
    std::optional<QDateTime> target; // the view is asked to start here
    bool warnNoData = false;         // the jump buttons with fewer than three samples
    bool liveNote = false;           // the live view holds the chart: kHistoryWhileLive
};

// A click on a stepping or jump button; viewStart is the start of the view
// shown. No move while the view is live, which the button says (the jumps
// warn of too few samples first).
HistoryStep historyStep(HistoryButton button, bool liveView, const std::optional<QDateTime> &viewStart,
                        std::int64_t spanMs, const SampleBuffer &buffer);

// The pause button: the refresh timer and the live view after a click.
struct PauseState {
    bool refreshTimer = false;
    bool liveView = false;
    bool operator==(const PauseState &) const = default;
};
// Pausing stops the refresh; resuming enters the live view only while
// sampling runs, so the buttons never lock themselves out after Stop.
PauseState pauseClick(bool refreshTimerOn, bool sampling);

} // namespace varnholt
