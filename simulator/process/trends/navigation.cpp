#include "simulator/process/trends/navigation.h"

namespace varnholt {

HistoryStep historyStep(HistoryButton button, bool liveView, const std::optional<QDateTime> &viewStart,
                        std::int64_t spanMs, const SampleBuffer &buffer)
{
    HistoryStep step;
    if (button == HistoryButton::Oldest || button == HistoryButton::Newest) {
        if (buffer.size() < 3) {
            step.warnNoData = true;
            return step;
        }
        if (!liveView)
            step.target = button == HistoryButton::Oldest ? buffer.samples().front().time : buffer.samples().back().time;
        return step;
    }
    if (button == HistoryButton::Pause)
        return step;
    if (liveView || !viewStart)
        return step;
    const std::int64_t half = spanMs / 2;
    switch (button) {
    case HistoryButton::BackFull: step.target = viewStart->addMSecs(-spanMs); break;
    case HistoryButton::BackHalf: step.target = viewStart->addMSecs(-half); break;
    case HistoryButton::ForwardHalf: step.target = viewStart->addMSecs(half); break;
    case HistoryButton::ForwardFull: step.target = viewStart->addMSecs(spanMs); break;
    default: break;
    }
    return step;
}

PauseState pauseClick(bool refreshTimerOn)
{
    return refreshTimerOn ? PauseState{false, false} : PauseState{true, true};
}

} // namespace varnholt
