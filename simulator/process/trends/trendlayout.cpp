#include "simulator/process/trends/trendlayout.h"

#include "simulator/process/trends/trendstyle.h"

#include <algorithm>
#include <cmath>

namespace varnholt {

namespace {

// The reference sizes the positions are scaled from.
constexpr int kRefChartWidth = 7725;
constexpr int kRefWindowWidth = 13110;
constexpr int kLabelHeight = 240;
constexpr int kBoxHeight = 315;
constexpr int kIconWidth = 240;
constexpr int kValueWidth = 810;

int roundTwips(double v)
{
    return int(std::lround(v));
}

struct TopBand {
    int chartTop, valueTop, titleTop;
};

TopBand topBand(const TrendViewSettings &s)
{
    if (s.dispValueBar && s.dispChartTitle)
        return {1200, 960, 720};
    if (s.dispChartTitle)
        return {975, 735, 735};
    if (s.dispValueBar)
        return {975, 735, 495};
    return {750, 510, 270};
}

// The rows under the chart, from its bottom: the time labels, the date
// labels and the navigation buttons, and the room the window keeps for
// them. A font taller than the labels' 240 twips moves each row down by
// what its line is taller, so that no row runs into the next.
struct UnderChart {
    int labelHeight = kLabelHeight;
    int timeTop = 45;
    int dateTop = 300;
    int buttonTop = 45;
    int room = 840;
};

UnderChart underChart(const TrendViewSettings &s, int lineHeight)
{
    UnderChart u;
    u.labelHeight = std::max(kLabelHeight, lineHeight);
    const int taller = u.labelHeight - kLabelHeight;
    u.dateTop = 300 + taller;
    const int rows = !s.dispXScale ? 0 : s.dispDateOnScale ? 2 : 1;
    u.buttonTop = (rows == 0 ? 45 : rows == 2 ? 555 : 345) + rows * taller;
    u.room = (rows == 0 ? 840 : rows == 2 ? 1350 : 1050) + rows * taller;
    return u;
}

int yReference(const TrendViewSettings &s)
{
    if (!s.dispXScale)
        return 5685;
    return s.dispDateOnScale ? 5175 : 5475;
}

void placeLegend(TrendLayout &out, const TrendLayoutInput &in, int visible)
{
    int mm = 0, te = 0;
    for (int i = 0; i < visible; ++i) {
        mm = std::max({mm, in.textWidth(QString::number(in.yMax)), in.textWidth(QString::number(in.yMin))});
        te = std::max({te, in.textWidth(in.captions.value(i)), in.textWidth(in.engUnits.value(i))});
    }
    for (int k = 0; k < kPenSlots; ++k) {
        const int row = 600 * k;
        const bool shown = k < visible;
        out.tag[k] = {615, 720 + row, te + 180, kBoxHeight, shown};
        out.eng[k] = {120, 1020 + row, out.tag[k].width + 495, kBoxHeight, shown};
        const int boxLeft = out.tag[k].left + out.tag[k].width - 15;
        out.max[k] = {boxLeft, 720 + row, mm + 105, kBoxHeight, shown};
        out.min[k] = {boxLeft, 1020 + row, mm + 105, kBoxHeight, shown};
        out.bLabel[k] = {120, 720 + row, 495, kBoxHeight, shown};
        out.lColor[k] = {120, 855 + row, 495, 45, shown};
    }
}

int placeYLabels(TrendLayout &out, const TrendViewSettings &s, const TrendLayoutInput &in, int bottom)
{
    const int n = std::clamp(in.counts.YMajorDivisions, 1, kYLabels - 1);
    const int ref = yReference(s);
    const int step = roundTwips(double(ref) / n);
    int widest = 0;
    out.yTexts.clear();
    for (int j = 0; j < kYLabels; ++j) {
        TwipRect &r = out.yLabel[std::size_t(j)];
        r = TwipRect{};
        // Shown whatever the Y axis scale setting: it decides only whether
        // the chart leaves them room (the chart's left edge).
        if (j > n)
            continue;
        const QString text = yLabelText(in.yMin, in.yMax, j, n, s.decimalPlaces, s.chartRadix);
        out.yTexts << text;
        r.width = in.textWidth(text);
        r.height = kLabelHeight;
        r.top = j == 0 ? bottom - kLabelHeight
                       : roundTwips(bottom - double(out.chart.height) * (double(step) * j) / ref - kLabelHeight / 2.0);
        r.visible = true;
        widest = std::max(widest, r.width);
    }
    return widest;
}

// Every label stands where its division puts it. A label whose time or
// date would run into the text of a shown neighbour is left out, so that no
// two texts print over each other: the first date begins at the chart's
// left edge while the others begin well left of their division, and the
// newest time ends at the right edge, so at ten divisions, or at a large
// chart font, neighbours can meet. The newest label always stays.
void leaveOutLabelsThatRunTogether(TrendLayout &out, int m, bool dates)
{
    const auto overlap = [](const TwipRect &a, const TwipRect &b) {
        return a.left < b.left + b.width && b.left < a.left + a.width;
    };
    const auto clash = [&](int a, int b) {
        return overlap(out.times[std::size_t(a)], out.times[std::size_t(b)])
            || (dates && overlap(out.dates[std::size_t(a)], out.dates[std::size_t(b)]));
    };
    int lastKept = -1;
    for (int i = 0; i < m; ++i) {
        TwipRect &time = out.times[std::size_t(i)];
        if (!time.visible)
            continue;
        const bool keep = !clash(i, m) && (lastKept < 0 || !clash(lastKept, i));
        time.visible = keep;
        out.dates[std::size_t(i)].visible = keep && dates;
        if (keep)
            lastKept = i;
    }
}

void placeTimeLabels(TrendLayout &out, const TrendViewSettings &s, const TrendLayoutInput &in, int left, int bottom)
{
    const int m = std::clamp(in.counts.ChartPoints, 1, kMaxChartPoints);
    const int step = roundTwips(double(kRefChartWidth) / m);
    const int w = out.chart.width;
    const UnderChart under = underChart(s, in.lineHeight);
    const int timeTop = bottom + under.timeTop;
    const int dateTop = bottom + under.dateTop;
    const int h = under.labelHeight;
    const bool dates = s.dispXScale && s.dispDateOnScale;
    for (auto &r : out.times)
        r = TwipRect{};
    for (auto &r : out.dates)
        r = TwipRect{};
    auto place = [&](int i, int l) {
        out.times[std::size_t(i)] = {l, timeTop, in.textWidth(in.times.value(i)), h, true};
        out.dates[std::size_t(i)] = {l - (i ? 180 : 0), dateTop, in.textWidth(in.dates.value(i)), h, dates};
    };
    place(0, left);
    // Past ten divisions the labels would overlap: the start and the end only.
    const bool crowded = m == 1 || m > 10;
    if (!crowded)
        for (int i = 1; i < m; ++i)
            place(i, roundTwips(left + double(w) * (double(step) * i) / kRefChartWidth - 230));
    out.lastTimeLabel = m;
    const int lastWidth = in.textWidth(in.times.value(m));
    place(m, w + left - lastWidth);
    out.dates[std::size_t(m)].left = out.times[std::size_t(m)].left;
    leaveOutLabelsThatRunTogether(out, m, dates);
}

void placeButtons(TrendLayout &out, const TrendViewSettings &s, int lineHeight, int left, int bottom, int windowWidth)
{
    const int top = bottom + underChart(s, lineHeight).buttonTop;
    const int width = windowWidth * 735 / kRefWindowWidth;
    for (int k = 1; k <= 7; ++k)
        out.buttons[std::size_t(k - 1)] = {
            roundTwips(left + double(out.chart.width) * (1165.0 * (k - 1)) / kRefChartWidth), top, width, 190,
            s.dispScrolling};
}

} // namespace

TrendLayout layoutTrendWindow(const TrendViewSettings &s, const TrendLayoutInput &in)
{
    TrendLayout out;
    int H = in.height;
    int W = in.width;
    const TopBand band = topBand(s);
    const int B = underChart(s, in.lineHeight).room;
    H = std::max(H, band.chartTop + B + 1);
    out.chart.top = band.chartTop;
    out.chart.height = H - band.chartTop - B + (s.dispScrolling ? 0 : 300);
    const int bottom = out.chart.top + out.chart.height;

    const int visible = std::clamp(in.counts.VisiblePenCount, 0, kPenSlots);
    placeLegend(out, in, visible);
    if (!s.dispLineLegend)
        for (auto *row : {&out.tag, &out.eng, &out.max, &out.min, &out.bLabel, &out.lColor})
            for (TwipRect &r : *row)
                r.visible = false;
    const int wY = placeYLabels(out, s, in, bottom);

    int L = 90;
    if (s.dispLineLegend)
        L = out.max[0].left + out.max[0].width + 90 + (s.dispYScale ? wY + 90 : 0);
    else if (s.dispYScale)
        L = wY + 180;

    // Minimum width, then the chart's width from what stands right of it.
    const int minWidth = s.dispPenIcons ? L + 1306 : L + 1306 - kIconWidth;
    W = std::max(W, minWidth);
    if (s.dispPenIcons && s.dispPenValues)
        out.chart.width = W - L - 1305;
    else if (s.dispPenIcons)
        out.chart.width = W - L - kIconWidth - 300;
    else if (s.dispPenValues)
        out.chart.width = W - L - 1305 + kIconWidth;
    else
        out.chart.width = W - L - 300;
    out.chart.left = L;
    out.chart.visible = true;

    for (int k = 0; k < kPenSlots; ++k) {
        const bool shown = k < visible;
        out.icon[k] = {out.chart.width + L - 30, 1320 + 600 * k, kIconWidth, kIconWidth, shown && s.dispPenIcons};
        const int valueLeft = W - kValueWidth - 180;
        out.wLabel[k] = {valueLeft, 1200 + 330 * k, kValueWidth, 285, shown && s.dispPenValues};
        out.rColor[k] = {valueLeft + 15, 1425 + 330 * k, 780, 45, shown && s.dispPenValues};
    }
    for (auto &r : out.yLabel)
        r.left = L - r.width - 30;

    out.line1Right = W;
    const int nameWidth = in.textWidth(in.title);
    const int centre = out.chart.width / 2 + L;
    out.name = {centre - nameWidth - 90, band.titleTop, nameWidth, kLabelHeight, s.dispChartTitle};
    out.value = {centre, band.valueTop, 0, kLabelHeight, false};
    out.date = {centre + 90, band.titleTop, in.textWidth(in.dateLine), kLabelHeight, s.dispChartTitle};
    out.range = {12000, band.titleTop, 0, kLabelHeight, false};

    placeTimeLabels(out, s, in, L, bottom);
    placeButtons(out, s, in.lineHeight, L, bottom, W);
    out.width = W;
    out.height = H;
    return out;
}

} // namespace varnholt
