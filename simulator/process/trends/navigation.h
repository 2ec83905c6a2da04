#pragma once
// The seven history buttons under the chart: which start time a click asks
// for, and the pause button's switch between the live view and browsing.
// The steps go from the instant the chart's left-edge labels show, in whole
// seconds as the buttons' tool tips give them: a full step is the span's
// whole seconds, a half step half of that, remainders dropped.

#include "simulator/process/trends/sampler.h"

#include <QDateTime>

#include <cstdint>
#include <optional>

namespace varnholt {

// cmdButt1 to cmdButt7.
enum class HistoryButton : std::uint8_t { Oldest = 1, BackFull, BackHalf, Pause, ForwardHalf, ForwardFull, Newest };

inline const QString kNoTrendDataTitle = QStringLiteral("Trends");
// Run on a trend none of whose pens is shown: the chart runs, nothing is logged.
inline const QString kNoPenShownText = QStringLiteral(
    "No pen of this trend is shown, so Run logs nothing: add a tag, or tick Visible, on the Pens tab of the "
    "trend's Properties, then press Run again.");
inline const QString kNoTrendDataText =
    QStringLiteral("Unable to set the trend's position based on data range\r\nbecause there is no data in the trend.");

// The full and the half step of a span, in whole seconds.
[[nodiscard]] constexpr std::int64_t fullStepSeconds(std::int64_t spanMs) { return spanMs / 1000; }
[[nodiscard]] constexpr std::int64_t halfStepSeconds(std::int64_t spanMs) { return fullStepSeconds(spanMs) / 2; }

// The instant at the chart's left edge from the first time and date labels:
// the time caption without its fraction of a second (12-hour "h:mm:ss AM"
// or 24-hour "h:mm:ss") on the date caption's day ("MM/dd/yyyy"); nullopt
// when either does not read as such.
[[nodiscard]] std::optional<QDateTime> leftEdgeInstant(const QString &timeCaption, const QString &dateCaption);

struct HistoryStep {
    std::optional<QDateTime> target; // the view is asked to start here
    bool warnNoData = false;         // the jump buttons with fewer than three samples
};

// A click on a stepping or jump button; leftEdge is the instant the left
// labels show (none: they do not read as a time, and a step asks for
// nothing). The jumps first warn of too few samples, even while the view is
// live; otherwise nothing moves while the chart follows the newest samples
// (Pause hands the chart to the buttons). A target outside the samples is
// still asked for: the fill leaves the view where it is.
[[nodiscard]] HistoryStep historyStep(HistoryButton button, bool liveView, const std::optional<QDateTime> &leftEdge,
                                      std::int64_t spanMs, const SampleBuffer &buffer);

// The pause button: the refresh timer and the live view after a click.
struct PauseState {
    bool refreshTimer = false;
    bool liveView = false;
    bool operator==(const PauseState &) const = default;
};
// The button goes by the refresh timer alone: running, it stops the timer
// and leaves the live view; stopped (paused or after Stop), it starts it and
// enters the live view, whether or not sampling runs.
[[nodiscard]] PauseState pauseClick(bool refreshTimerOn);

} // namespace varnholt
