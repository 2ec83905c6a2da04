#pragma once
// The chart's styling from the live settings: the Y range, each visible
// pen's series (number, colour, width, dash, marker), the Y label texts and
// the row labels cut from the time labels. Pure functions: the window hands
// the results to platform::Chart.

#include "platform/chart/chartgrid.h"
#include "platform/chart/chartstyle.h"
#include "simulator/state/trendstate.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace varnholt {

struct YRange {
    double min = 0;
    double max = 1;
    bool operator==(const YRange &) const = default;
};
// lookupType gives a tag's data type ("BOOL" ...). The range as the Y range
// option gives it, an empty or reversed one included.
[[nodiscard]] YRange yRange(const TrendViewSettings &settings, const std::function<QString(const QString &)> &lookupType);
// The range the chart is drawn over: a scale needs a maximum above its
// minimum, so a maximum at or below the minimum becomes minimum + 1, and
// the note tells the student so.
struct DrawnYRange {
    YRange range;
    std::optional<QString> note;
};
[[nodiscard]] DrawnYRange drawnYRange(const YRange &asked);
// Whether every visible pen holds a BOOL tag.
bool onlyBoolPens(const TrendViewSettings &settings, const std::function<QString(const QString &)> &lookupType);
// The chart's series number of the k-th visible pen (from 0): k + 1, or
// 2k + 1 in an XY plot, where each pen has an X and a Y column.
int seriesNumber(int visiblePen, bool xyPlot);

platform::LineStyle lineStyle(const QString &styleText);
platform::MarkerShape markerShape(const QString &markerText);
// A pen's line width as its text holds it, rounded (a text that is no
// number, or a width below 0, reads as 0: the chart's thinnest line).
int penWidth(const QString &widthText);
// The pen's colour; a colour text that is no colour takes the slot's own.
ColorNumber penColor(const QString &colorText, int visiblePen);
// The red, green and blue bytes of a colour number.
int GetRed(ColorNumber c);
int GetGreen(ColorNumber c);
int GetBlue(ColorNumber c);
QColor toQColor(ColorNumber c);
ColorNumber fromQColor(const QColor &c);

// The series style of one visible pen.
platform::SeriesStyle seriesStyle(const TrendPenSettings &pen, int visiblePen, const QString &dataPointConnection);

// Text of Y label j of n for the range, by decimal places and radix.
QString yLabelText(double min, double max, int j, int n, const QString &decimalPlaces, const QString &radix);

// A time label's text without its fraction of a second, as a row label:
// "10:15:30.250 AM" -> "10:15:30 AM".
QString rowLabel(const QString &timeCaption);

} // namespace varnholt
