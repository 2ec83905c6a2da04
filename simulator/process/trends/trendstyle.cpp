#include "simulator/process/trends/trendstyle.h"

#include "simulator/process/trends/trendtables.h"

#include <algorithm>
#include <limits>
#include <cmath>

namespace varnholt {

namespace {

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

QString tagPath(const QString &penTag)
{
    const qsizetype slash = penTag.indexOf(u'\\');
    return slash < 0 ? penTag : penTag.mid(slash + 1);
}

} // namespace

YRange yRange(const TrendViewSettings &s, const std::function<QString(const QString &)> &lookupType)
{
    switch (s.yRange) {
    case TrendYRange::Automatic:
        // A fixed scale whatever the values: 0 to 1 while every pen shown is
        // a BOOL (none shown included), 0 to 100 once any other pen is.
        return YRange{0, onlyBoolPens(s, lookupType) ? 1.0 : 100.0};
    case TrendYRange::Preset: {
        std::optional<YRange> r;
        for (const auto &pen : s.pens) {
            if (!pen.shown())
                continue;
            const auto lo = number(pen.min);
            const auto hi = number(pen.max);
            if (!r) {
                r = YRange{lo.value_or(0), hi.value_or(100)};
                continue;
            }
            if (hi && *hi > r->max)
                r->max = *hi;
            if (lo && *lo < r->min)
                r->min = *lo;
        }
        return r.value_or(YRange{0, 100});
    }
    case TrendYRange::Custom: break;
    }
    // The axis runs between whole numbers: each typed limit to the nearest,
    // a half to the even one (2.5 to 10.5 draws 2 to 10). The dialog keeps
    // the texts as typed.
    const auto whole = [](double v) { return std::nearbyint(v); };
    return YRange{whole(number(s.yMin).value_or(0)), whole(number(s.yMax).value_or(100))};
}

DrawnYRange drawnYRange(const YRange &asked)
{
    if (asked.max > asked.min)
        return {asked, std::nullopt};
    const YRange drawn{asked.min, asked.min + 1};
    return {drawn, QStringLiteral("The trend's Y range runs from %1 to %2, and a scale needs a maximum above its "
                                  "minimum: the chart is drawn from %1 to %3.")
                       .arg(QString::number(asked.min), QString::number(asked.max), QString::number(drawn.max))};
}

bool onlyBoolPens(const TrendViewSettings &s, const std::function<QString(const QString &)> &lookupType)
{
    for (const auto &pen : s.pens)
        if (pen.shown() && lookupType(tagPath(pen.tag)) != QLatin1String("BOOL"))
            return false;
    return true;
}

int seriesNumber(int visiblePen, bool xyPlot)
{
    return xyPlot ? 2 * visiblePen + 1 : visiblePen + 1;
}

platform::LineStyle lineStyle(const QString &styleText)
{
    const auto v = number(styleText);
    const int i = v ? int(std::clamp(std::nearbyint(*v), 0.0, 4.0)) : 0;
    return platform::LineStyle(i);
}

platform::MarkerShape markerShape(const QString &markerText)
{
    using M = platform::MarkerShape;
    const QString t = markerText.trimmed();
    if (t == QLatin1String("None"))
        return M::None;
    if (t == QLatin1String("Boxed"))
        return M::FilledSquare;
    if (t == QLatin1String("Up triangle"))
        return M::UpTriangle;
    if (t == QLatin1String("Down triangle"))
        return M::DownTriangle;
    if (t == QLatin1String("o"))
        return M::Circle;
    if (t == QLatin1String("O"))
        return M::Ball;
    if (t == QLatin1String("+"))
        return M::Plus;
    if (t == QLatin1String("x") || t == QLatin1String("X"))
        return M::Cross;
    return M::Diamond;
}

int penWidth(const QString &widthText)
{
    // The width as the pen holds it, rounded; the chart draws a width below
    // 1 (and a text that is no number, read as 0) as its thinnest line.
    const auto v = number(widthText);
    return v ? int(std::clamp(std::nearbyint(*v), 0.0, double(std::numeric_limits<int>::max()))) : 0;
}

ColorNumber penColor(const QString &colorText, int visiblePen)
{
    return readColorNumber(colorText).value_or(slotColor(visiblePen));
}

int GetRed(ColorNumber c)
{
    return int(c & 0xFF);
}

int GetGreen(ColorNumber c)
{
    return int((c >> 8) & 0xFF);
}

int GetBlue(ColorNumber c)
{
    return int((c >> 16) & 0xFF);
}

QColor toQColor(ColorNumber c)
{
    return QColor(GetRed(c), GetGreen(c), GetBlue(c));
}

ColorNumber fromQColor(const QColor &c)
{
    return ColorNumber(c.red()) | ColorNumber(c.green()) << 8 | ColorNumber(c.blue()) << 16;
}

platform::SeriesStyle seriesStyle(const TrendPenSettings &pen, int visiblePen, const QString &dataPointConnection)
{
    platform::SeriesStyle st;
    st.color = toQColor(penColor(pen.color, visiblePen));
    st.showLine = dataPointConnection != QLatin1String("Show only markers");
    st.width = penWidth(pen.width);
    st.style = lineStyle(pen.style);
    st.marker = markerShape(pen.marker);
    st.markerFill = st.color;
    return st;
}

QString yLabelText(double min, double max, int j, int n, const QString &decimalPlaces, const QString &radix)
{
    const double v = n > 0 ? min + (max - min) * j / n : min;
    const double step = n > 0 ? (max - min) / n : 0;
    if (decimalPlaces == QLatin1String("0") && step > 0 && step < 1) {
        // Whole numbers would write neighbouring labels alike (a BOOL chart's
        // 0 to 1 in five steps read 1, 1, 1, 0, 0, 0): the fewest decimals
        // that tell them apart.
        const int places = std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 1, 8);
        return QString::number(v, 'f', places);
    }
    if (decimalPlaces != QLatin1String("0")) {
        bool ok = false;
        const int places = decimalPlaces.toInt(&ok);
        if (ok && places >= 1 && places <= 8 && decimalPlaces == QString::number(places))
            return QString::number(v, 'f', places);
        return QString::number(v, 'g', 15);
    }
    // Whole numbers round half away from zero; negative values show their
    // 32-bit pattern in the radixes.
    const double r = std::clamp(std::round(v), -2147483648.0, 4294967295.0);
    const auto bits = std::uint32_t(std::int64_t(r));
    if (radix == QLatin1String("Octal"))
        return QString::number(bits, 8) + u'o';
    if (radix == QLatin1String("Hexadecimal"))
        return QString::number(bits, 16).toUpper() + u'h';
    return QString::number(std::int64_t(r));
}

QString rowLabel(const QString &caption)
{
    const qsizetype dot = caption.indexOf(u'.');
    if (dot < 0)
        return caption;
    const qsizetype blank = caption.indexOf(u' ');
    return caption.left(dot) + (blank >= 0 ? caption.mid(blank) : QString());
}

} // namespace varnholt
