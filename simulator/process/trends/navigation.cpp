/*
 * Turns clicks on the history buttons into a requested start time or a new pause state. Nothing
 * here moves the chart: leftEdgeInstant reads the labels back into an instant, historyStep offsets
 * it or picks an end of the buffer, and acting on the result is left to the caller.
 */
#include "simulator/process/trends/navigation.h"

#include "simulator/process/trends/timeaxis.h"

#include <QRegularExpression>

namespace varnholt {

std::optional<QDateTime> leftEdgeInstant(const QString &timeCaption, const QString &dateCaption)
{
    const QDate date = QDate::fromString(dateCaption.trimmed(), QStringLiteral("MM/dd/yyyy"));
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})(?: (AM|PM))?$"));
    const QRegularExpressionMatch m = clock.match(captionWithoutFraction(timeCaption.trimmed()));
    if (!date.isValid() || !m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt(), second = m.captured(3).toInt();
    if (const QString ap = m.captured(4); !ap.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 AM becomes 0 and 12 PM stays 12, while 1 PM becomes 13.
        hour = hour % 12 + (ap == u"PM" ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    // Catches what the pattern lets through, such as hour 24 or minute 75.
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

HistoryStep historyStep(HistoryButton button, bool liveView, const std::optional<QDateTime> &leftEdge,
                        std::int64_t spanMs, const SampleBuffer &buffer)
{
    HistoryStep step;
    if (button == HistoryButton::Oldest || button == HistoryButton::Newest) {
        // Tested before liveView, so the warning comes in either view; it also keeps front and
        // back off an empty buffer.
        if (buffer.size() < 3) {
            step.warnNoData = true;
            return step;
        }
        if (!liveView)
            step.target = button == HistoryButton::Oldest ? buffer.samples().front().time : buffer.samples().back().time;
        return step;
    }
    if (button == HistoryButton::Pause || liveView || !leftEdge)
        return step;
    // A span of 5500 ms gives a full step of 5 s and a half step of 2 s.
    const std::int64_t full = fullStepSeconds(spanMs), half = halfStepSeconds(spanMs);
    switch (button) {
    case HistoryButton::BackFull: step.target = leftEdge->addSecs(-full); break;
    case HistoryButton::BackHalf: step.target = leftEdge->addSecs(-half); break;
    case HistoryButton::ForwardHalf: step.target = leftEdge->addSecs(half); break;
    case HistoryButton::ForwardFull: step.target = leftEdge->addSecs(full); break;
    default: break;
    }
    return step;
}

PauseState pauseClick(bool refreshTimerOn)
{
    return refreshTimerOn ? PauseState{false, false} : PauseState{true, true};
}

} // namespace varnholt
