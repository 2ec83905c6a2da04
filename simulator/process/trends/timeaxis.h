#pragma once
// The trend chart's time axis: time and date texts in the chosen clock
// format, the labels of every division boundary for a view start, and the
// dashed minor grid lines painted over the chart.

#include "simulator/state/trendstate.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace varnholt {

// True when the system writes its times with AM or PM.
bool systemUses12Hour();

// Whether the "Time format" setting shows the 12-hour clock.
bool usesTwelveHour(const QString &timeFormat, bool system12Hour);

// The time rounded to the nearest second in the format of the "Time format"
// setting: "12-hour (AM/PM)" (and any unknown text) "h:mm:ss AM", "24-hour"
// "h:mm:ss"; "Use system time setting" follows system12Hour.
QString FormatTime(const QDateTime &time, const QString &timeFormat, bool system12Hour);
// The Trend Properties dialog's name for the same formatter.
inline QString FormatTrendTime(const QDateTime &time, const QString &timeFormat, bool system12Hour)
{
    return FormatTime(time, timeFormat, system12Hour);
}
// "mm/dd/yyyy" of the time rounded to the nearest second.
QString formatDate(const QDateTime &time);

struct TimeLabel {
    QString time;
    QString date;
    bool operator==(const TimeLabel &) const = default;
};
// Labels 0 to majorDivs for a view beginning at start; nullopt for a span
// unit or number the setting does not hold (the labels keep their texts).
std::optional<std::vector<TimeLabel>> SetTimeLabels(const QDateTime &start, int majorDivs,
                                                    const TrendViewSettings &settings, bool system12Hour);

// A time label's caption without its fraction of a second: the text before
// the first ".", followed, when the caption has a blank, by everything from
// its first blank on ("4:24:51.250 PM" -> "4:24:51 PM", "16:24:51.250" ->
// "16:24:51"); a caption without "." as it is.
[[nodiscard]] QString captionWithoutFraction(const QString &caption);

// Pixel columns of the minor grid lines over a chart widthPx wide.
std::vector<int> minorGridColumns(int widthPx, int majorDivs, int minorDivs);
// Draws them dashed, five pixels set and five clear, the count carried from
// one line to the next, from y 0 to heightPx inclusive.
void DrawMinorGridLines(QPainter &painter, const std::vector<int> &columns, int heightPx, const QColor &color);

} // namespace varnholt
