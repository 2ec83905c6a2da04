/*
 * Turns a view's start time and display settings into the chart's axis texts, and works out and
 * paints its minor grid lines. Times are first brought to a whole second by one of two rounding
 * helpers, then written by one clock formatter, so the time and date of a label come from the same
 * instant. SetTimeLabels builds on these for every division boundary, while the grid functions
 * work apart from them: one yields pixel columns, the other draws the columns it is given. No
 * state is kept between calls.
 */
#include "simulator/process/trends/timeaxis.h"

#include "platform/units.h"
#include "simulator/process/trends/trendload.h"

#include <QLocale>
#include <QPainter>
#include <QTimeZone>

#include <cmath>

namespace varnholt {

namespace {

QDateTime nearestSecond(const QDateTime &t)
{
    // The remainder is folded into 0 to 999 so that times before 1970, whose millisecond count is
    // negative, also round downwards first. An exact half goes up: 1499 ms becomes 1000 and 1500
    // ms becomes 2000; -300 ms has remainder 700, floor -1000, and becomes 0.
    const qint64 ms = t.toMSecsSinceEpoch();
    const qint64 floor = ms - ((ms % 1000) + 1000) % 1000;
    return QDateTime::fromMSecsSinceEpoch(ms - floor >= 500 ? floor + 1000 : floor, t.timeZone());
}

QDateTime floorSecond(const QDateTime &t)
{
    const qint64 ms = t.toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(ms - ((ms % 1000) + 1000) % 1000, t.timeZone());
}

// Only the two exact texts are singled out; every other setting, an empty one included, gives the
// 12-hour clock.
bool twelveHour(const QString &timeFormat, bool system12Hour)
{
    if (timeFormat == QLatin1String("24-hour"))
        return false;
    if (timeFormat == QLatin1String("Use system time setting"))
        return system12Hour;
    return true;
}

QString clockText(const QDateTime &whole, bool twelve)
{
    const QTime t = whole.time();
    const QString ms = QStringLiteral(":%1:%2").arg(t.minute(), 2, 10, QLatin1Char('0')).arg(t.second(), 2, 10, QLatin1Char('0'));
    if (!twelve)
        return QString::number(t.hour()) + ms;
    // Hours 0 and 12 both read 12, and only the suffix tells them apart: 00:05:09 gives "12:05:09
    // AM" and 12:05:09 gives "12:05:09 PM".
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QString::number(h) + ms + (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

// Returns 0 for an unknown unit, which SetTimeLabels takes as its signal to refuse the settings.
std::int64_t unitMs(const QString &unit)
{
    if (unit == QLatin1String("Second(s)"))
        return 1000;
    if (unit == QLatin1String("Minute(s)"))
        return 60000;
    if (unit == QLatin1String("Hour(s)"))
        return 3600000;
    if (unit == QLatin1String("Day(s)"))
        return 86400000;
    return 0;
}

} // namespace

bool systemUses12Hour()
{
    // Upper-casing first lets the search also find markers written as "am" or "pm".
    const QString text = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toUpper();
    return text.contains(QLatin1String("AM")) || text.contains(QLatin1String("PM"));
}

bool usesTwelveHour(const QString &timeFormat, bool system12Hour)
{
    return twelveHour(timeFormat, system12Hour);
}

QString FormatTime(const QDateTime &time, const QString &timeFormat, bool system12Hour)
{
    return clockText(nearestSecond(time), twelveHour(timeFormat, system12Hour));
}

QString formatDate(const QDateTime &time)
{
    return nearestSecond(time).date().toString(QStringLiteral("MM/dd/yyyy"));
}

std::optional<std::vector<TimeLabel>> SetTimeLabels(const QDateTime &start, int majorDivs, const TrendViewSettings &s,
                                                    bool system12Hour)
{
    const std::int64_t unit = unitMs(s.timeSpanUnit);
    bool ok = false;
    const double span = s.timeSpan.trimmed().toDouble(&ok);
    // Rejecting majorDivs below 1 here also keeps the division for the step from dividing by zero.
    // A span of 0 is accepted and gives every label the start time.
    if (!unit || !ok || !std::isfinite(span) || span < 0 || majorDivs < 1)
        return std::nullopt;
    const bool twelve = twelveHour(s.timeFormat, system12Hour);
    // The step stays a fraction and is multiplied by the index, so rounding errors do not add up:
    // 1 second over 3 divisions gives offsets 0, 333, 667 and 1000 ms.
    const double stepMs = span * double(unit) / majorDivs;
    std::vector<TimeLabel> labels;
    // The end is inclusive because n divisions have n + 1 boundaries; the cap of 31 keeps the
    // result within the 32 labels of kTimeLabels.
    for (int i = 0; i <= std::min(majorDivs, kMaxChartPoints); ++i) {
        const QDateTime t = start.addMSecs(std::llround(stepMs * i));
        if (!s.dispMilliseconds) {
            labels.push_back({FormatTime(t, s.timeFormat, system12Hour), formatDate(t)});
            continue;
        }
        // With seconds the label shows the whole second at or below its time
        // and the rest in milliseconds; longer units show ".000".
        const QDateTime whole = unit == 1000 ? floorSecond(t) : nearestSecond(t);
        const qint64 rest = unit == 1000 ? t.toMSecsSinceEpoch() - whole.toMSecsSinceEpoch() : 0;
        // On the 12-hour clock the fraction goes in before the last blank, so that the suffix
        // stays at the end: 250 ms turns "4:24:51 PM" into "4:24:51.250 PM".
        QString text = clockText(whole, twelve);
        const QString fraction = QStringLiteral(".%1").arg(rest, 3, 10, QLatin1Char('0'));
        if (twelve)
            text.insert(text.lastIndexOf(u' '), fraction);
        else
            text += fraction;
        labels.push_back({text, whole.date().toString(QStringLiteral("MM/dd/yyyy"))});
    }
    return labels;
}

QString captionWithoutFraction(const QString &caption)
{
    const qsizetype dot = caption.indexOf(u'.');
    if (dot < 0)
        return caption;
    const qsizetype blank = caption.indexOf(u' ');
    return blank < 0 ? caption.left(dot) : caption.left(dot) + caption.mid(blank);
}

// Works in whole twips and converts to pixels last. For a chart of 7725 twips with 5 major and 4
// minor divisions, the major step is 1545 and the minor step 386 (from 386.25), so the first
// columns stand at 386, 772 and 1158 twips. The inner count starts at 1 because offset 0 belongs
// to the major line; fewer than 2 minor divisions therefore leave nothing to draw.
std::vector<int> minorGridColumns(int widthPx, int majorDivs, int minorDivs)
{
    std::vector<int> xs;
    if (minorDivs < 2 || majorDivs < 1)
        return xs;
    // Whole twips per step, halves to even, as the label positions use.
    const double twips = platform::pixelsToTwips(widthPx);
    const double major = std::nearbyint(twips / majorDivs);
    const double minor = std::nearbyint(major / minorDivs);
    for (int i = 0; i <= majorDivs; ++i)
        for (int j = 1; j < minorDivs; ++j)
            xs.push_back(int(std::nearbyint(platform::twipsToPixels(minor * j + major * i))));
    return xs;
}

void DrawMinorGridLines(QPainter &painter, const std::vector<int> &columns, int heightPx, const QColor &color)
{
    painter.save();
    painter.setPen(QPen(color, 1));
    int dash = 0;
    for (const int x : columns)
        for (int y = 0; y <= heightPx; ++y) {
            // The counter cycles from -5 to 4 and a point is set from 0 up. It starts at 0 and is
            // advanced before the test, so the very first dash is four pixels (1 to 4), followed
            // by five clear and then five set.
            dash = dash + 1 == 5 ? -5 : dash + 1;
            if (dash >= 0)
                painter.drawPoint(x, y);
        }
    painter.restore();
}

} // namespace varnholt
