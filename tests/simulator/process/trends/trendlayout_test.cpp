/*
 * Feeds layoutTrendWindow a window size, pen texts, time labels and a text width function, and
 * compares the rectangles it returns, in twips, with sums worked out by hand. input() builds the
 * common window of 13110 by 7800, and the tests change settings or fields before the call. The
 * parts depend on one another: the legend and the Y labels fix the chart's left edge, the pen
 * icons and values its right, the bands above and below its height, and labels and buttons are
 * then placed from the chart. A changed margin can therefore show up in several tests.
 */
#include "simulator/process/trends/trendlayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace varnholt;

namespace {

// 60 twips a character: widths the tests can add up by hand.
int width60(const QString &t)
{
    return int(t.size()) * 60;
}

TrendLayoutInput input(int visiblePens, int chartPoints = 5, int yDivs = 5)
{
    TrendLayoutInput in;
    in.width = 13110;
    in.height = 7800;
    in.counts.ChartPoints = chartPoints;
    in.counts.YMajorDivisions = yDivs;
    in.counts.VisiblePenCount = visiblePens;
    in.counts.PenRows = visiblePens;
    in.yMin = 0;
    in.yMax = 100;
    for (int i = 0; i < visiblePens; ++i) {
        in.captions << QStringLiteral("Line1\\Tank%1").arg(i);
        // The units text is 12 characters, one more than a caption such as "Line1\Tank0", so it
        // decides the legend's text width: 12 * 60 = 720 twips.
        in.engUnits << QString(11, u' ') + QStringLiteral("l");
    }
    for (int i = 0; i < kTimeLabels; ++i) {
        in.times << QStringLiteral("10:00:%1 AM").arg(i, 2, 10, QLatin1Char('0'));
        in.dates << QStringLiteral("05/01/2024");
    }
    in.title = QStringLiteral("T");
    in.textWidth = width60;
    return in;
}

TEST(TopBand, TitleAndValueBarSetTheChartTop)
{
    struct Case {
        bool valueBar, title;
        int chartTop, valueTop, titleTop;
    };
    for (const Case c : {Case{true, true, 1200, 960, 720}, Case{false, true, 975, 735, 735},
                         Case{true, false, 975, 735, 495}, Case{false, false, 750, 510, 270}}) {
        // A band switched off raises the chart by 225 twips: 1200, 975, 750. The value bar's place
        // is 240 above the chart. The title's is 480 above it, except when the title shows without
        // the value bar: then it takes that row, 975 - 240 = 735. Hidden parts keep a position
        // too.
        TrendViewSettings s;
        s.dispValueBar = c.valueBar;
        s.dispChartTitle = c.title;
        const TrendLayout l = layoutTrendWindow(s, input(1));
        EXPECT_EQ(l.chart.top, c.chartTop);
        EXPECT_EQ(l.value.top, c.valueTop);
        EXPECT_EQ(l.name.top, c.titleTop);
        EXPECT_EQ(l.name.visible, c.title);
        EXPECT_EQ(l.date.visible, c.title);
    }
}

TEST(RoomUnderChart, ScaleDateAndScrolling)
{
    struct Case {
        bool scale, date, scrolling;
        int chartHeight, buttonTop, timeTop, dateTop;
        bool datesShown;
    };
    // Height 7800, chart top 1200.
    for (const Case c : {Case{true, true, true, 7800 - 1200 - 1350, 1200 + 5250 + 555, 6495, 6750, true},
                         Case{true, false, true, 7800 - 1200 - 1050, 1200 + 5550 + 345, 6795, 7050, false},
                         Case{false, false, true, 7800 - 1200 - 840, 1200 + 5760 + 45, 7005, 7260, false},
                         Case{true, false, false, 7800 - 1200 - 1050 + 300, 1200 + 5850 + 345, 7095, 7350, false}}) {
        // The room under the chart is 1350 twips with times and dates, 1050 with times alone and
        // 840 with neither; hiding the scroll buttons gives 300 back. In the first case the chart
        // ends at 1200 + 5250 = 6450, with times 45, dates 300 and the first button 555 below
        // that. Without the scale the button moves up to 45, level with the time labels' place.
        TrendViewSettings s;
        s.dispXScale = c.scale;
        s.dispDateOnScale = c.date;
        s.dispScrolling = c.scrolling;
        const TrendLayout l = layoutTrendWindow(s, input(1));
        EXPECT_EQ(l.chart.height, c.chartHeight);
        EXPECT_EQ(l.buttons[0].top, c.buttonTop);
        EXPECT_EQ(l.buttons[6].visible, c.scrolling);
        EXPECT_EQ(l.times[0].top, c.timeTop);
        EXPECT_EQ(l.dates[0].top, c.dateTop);
        EXPECT_EQ(l.dates[0].visible, c.datesShown);
    }
}

// A font whose line is taller than the labels' 240 twips moves each row
// under the chart down by what its line is taller, and the window keeps
// that much more room under the chart: no row runs into the next.
TEST(RoomUnderChart, ATallerFontMovesTheRowsApart)
{
    struct Case {
        bool scale, date;
        int lineHeight;
        int labelHeight, timeTop, dateTop, buttonTop, room;
    };
    // Window height 7800: the chart ends the room above its foot.
    for (const Case c : {Case{true, true, 0, 240, 45, 300, 555, 1350}, Case{true, true, 240, 240, 45, 300, 555, 1350},
                         Case{true, true, 285, 285, 45, 345, 645, 1440},
                         Case{true, false, 285, 285, 45, 345, 390, 1095},
                         Case{false, false, 285, 285, 45, 345, 45, 840}}) {
        SCOPED_TRACE(testing::Message() << c.scale << c.date << " " << c.lineHeight);
        TrendViewSettings s;
        s.dispXScale = c.scale;
        s.dispDateOnScale = c.date;
        TrendLayoutInput in = input(1);
        // A line height of 0 counts as the standard 240. At 285 a row is 45 taller, so with both
        // rows shown the dates move down 45 and the buttons 90, and the room grows by the same 90
        // to 1440. With neither row shown the room stays 840.
        in.lineHeight = c.lineHeight;
        const TrendLayout l = layoutTrendWindow(s, in);
        const int bottom = 7800 - c.room;
        EXPECT_EQ(l.chart.top + l.chart.height, bottom);
        EXPECT_EQ(l.times[0].top, bottom + c.timeTop);
        EXPECT_EQ(l.times[0].height, c.labelHeight);
        EXPECT_EQ(l.dates[0].top, bottom + c.dateTop);
        EXPECT_EQ(l.dates[0].height, c.labelHeight);
        EXPECT_EQ(l.buttons[0].top, bottom + c.buttonTop);
        // The check needs a shown date row, because without one the buttons move up into the place
        // of the hidden dates. With the 285 line the dates end at 345 + 285 = 630, 15 twips above
        // the buttons at 645.
        if (c.date) {
            EXPECT_LT(l.dates[0].top + l.dates[0].height, l.buttons[0].top);
        }
    }
}

TEST(Legend, WidthsFromTheWidestTextsAndNoPens)
{
    TrendViewSettings s;
    const TrendLayout none = layoutTrendWindow(s, input(0));
    EXPECT_EQ(none.max[0].width, 105);
    EXPECT_EQ(none.tag[0].width, 180);
    EXPECT_EQ(none.eng[0].width, 675);
    EXPECT_FALSE(none.tag[0].visible);
    EXPECT_FALSE(none.icon[0].visible);
    EXPECT_FALSE(none.wLabel[0].visible);
    // The chart still starts right of the empty legend column.
    EXPECT_EQ(none.chart.left, none.max[0].left + 105 + 90 + 3 * 60 + 90); // widest Y label "100"

    const TrendLayout two = layoutTrendWindow(s, input(2));
    const int te = 12 * 60; // "Line1\Tank0" is 11, the units 12 characters
    EXPECT_EQ(two.tag[1].width, te + 180);
    EXPECT_EQ(two.max[1].width, 3 * 60 + 105); // "100"
    EXPECT_EQ(two.max[1].left, 615 + te + 180 - 15);
    EXPECT_TRUE(two.tag[1].visible);
    EXPECT_FALSE(two.tag[2].visible);
    EXPECT_EQ(two.eng[1].height, two.tag[1].height);

    s.dispLineLegend = false;
    const TrendLayout hidden = layoutTrendWindow(s, input(2));
    EXPECT_FALSE(hidden.tag[0].visible);
}

// The Y axis "Display scale" gives the Y labels their room left of the
// chart; the labels themselves show whatever it says.
TEST(YLabels, TheScaleSettingGivesTheLabelsRoomAndLeavesThemShown)
{
    struct Case {
        bool legend, yScale;
        int chartLeft;
    };
    // Comes to 1785, so the chart starts at 1785 + 90 + 180 + 90 = 2145 with both legend and Y
    // scale, and at 90 with neither.
    const int legendRight = 615 + 12 * 60 + 180 - 15 + 3 * 60 + 105; // the max box's right end, two pens
    const int wY = 3 * 60;                                            // "100"
    for (const Case c : {Case{true, true, legendRight + 90 + wY + 90}, Case{true, false, legendRight + 90},
                         Case{false, true, wY + 90 + 90}, Case{false, false, 90}}) {
        SCOPED_TRACE(testing::Message() << "legend " << c.legend << ", Y scale " << c.yScale);
        TrendViewSettings s;
        s.dispLineLegend = c.legend;
        s.dispYScale = c.yScale;
        const TrendLayout l = layoutTrendWindow(s, input(2));
        EXPECT_EQ(l.chart.left, c.chartLeft);
        EXPECT_EQ(l.chart.width, 13110 - c.chartLeft - 1305);
        EXPECT_EQ(l.yTexts, QStringList({"0", "20", "40", "60", "80", "100"}));
        for (int j = 0; j < kYLabels; ++j) {
            const TwipRect &r = l.yLabel[std::size_t(j)];
            EXPECT_EQ(r.visible, j <= 5) << j;
            // The labels end 30 twips left of the chart whatever room they were given. With the
            // chart at 90, a label wider than 60 twips gets a negative left and still counts as
            // visible.
            if (j <= 5)
                EXPECT_EQ(r.left, c.chartLeft - r.width - 30) << j;
        }
        const int bottom = l.chart.top + l.chart.height;
        EXPECT_EQ(l.yLabel[0].top, bottom - 240);
        EXPECT_EQ(l.yLabel[5].top, bottom - l.chart.height - 120);
    }
}

TEST(RightSide, ChartWidthIconsValuesAndMinimumWidth)
{
    struct Case {
        bool icons, values;
        int rightRoom;
    };
    // The 1305 twips right of the chart are 240 for the icons, 765 for the values and 300 of
    // margin that stays when both are off.
    for (const Case c : {Case{true, true, 1305}, Case{true, false, 240 + 300}, Case{false, true, 1305 - 240},
                         Case{false, false, 300}}) {
        TrendViewSettings s;
        s.dispPenIcons = c.icons;
        s.dispPenValues = c.values;
        const TrendLayout l = layoutTrendWindow(s, input(1));
        EXPECT_EQ(l.chart.width, 13110 - l.chart.left - c.rightRoom);
        EXPECT_EQ(l.icon[0].visible, c.icons);
        EXPECT_EQ(l.wLabel[0].visible, c.values);
    }
    TrendViewSettings s;
    TrendLayoutInput narrow = input(1);
    narrow.width = 1000;
    narrow.height = 100;
    const TrendLayout l = layoutTrendWindow(s, narrow);
    // The minimum is the chart's left, the 1305 twips of room on its right and 1 more, so a chart
    // 1 twip wide remains. The height works the same way with 1200 above and 1050 below; 1050 is
    // the room for times without dates, which are off unless a test sets them.
    EXPECT_EQ(l.width, l.chart.left + 1306) << "springs back to the minimum width";
    EXPECT_EQ(l.height, 1200 + 1050 + 1);
    EXPECT_EQ(l.icon[0].left, l.chart.width + l.chart.left - 30);
    EXPECT_EQ(l.wLabel[0].left, l.width - 810 - 180);
}

TEST(YLabels, CountPlacesAndTexts)
{
    TrendViewSettings s;
    TrendLayoutInput in = input(1, 5, 1);
    TrendLayout l = layoutTrendWindow(s, in);
    const int bottom = l.chart.top + l.chart.height;
    EXPECT_EQ(l.yTexts, QStringList({"0", "100"}));
    EXPECT_EQ(l.yLabel[0].top, bottom - 240);
    EXPECT_EQ(l.yLabel[1].top, bottom - l.chart.height - 120);
    EXPECT_FALSE(l.yLabel[2].visible);
    EXPECT_EQ(l.yLabel[1].left, l.chart.left - l.yLabel[1].width - 30);

    in = input(1, 5, 31);
    EXPECT_EQ(layoutTrendWindow(s, in).yTexts.size(), 32);
    EXPECT_TRUE(layoutTrendWindow(s, in).yLabel[31].visible);

    in = input(1, 5, 4);
    in.yMax = 256;
    s.chartRadix = QStringLiteral("Hexadecimal");
    EXPECT_EQ(layoutTrendWindow(s, in).yTexts, QStringList({"0h", "40h", "80h", "C0h", "100h"}));
    s.chartRadix = QStringLiteral("Octal");
    EXPECT_EQ(layoutTrendWindow(s, in).yTexts, QStringList({"0o", "100o", "200o", "300o", "400o"}));
    // The radix is still Octal here, yet the labels read in decimal: with two decimal places set,
    // the places take precedence over the radix.
    s.decimalPlaces = QStringLiteral("2");
    in.yMax = 10;
    in.counts.YMajorDivisions = 2;
    EXPECT_EQ(layoutTrendWindow(s, in).yTexts, QStringList({"0.00", "5.00", "10.00"}));
}

TEST(TimeLabels, ChartPointsOneFiveElevenThirtyOne)
{
    struct Case {
        int points;
        int shown; // labels shown, the last at the right edge
    };
    for (const Case c : {Case{1, 2}, Case{5, 6}, Case{11, 2}, Case{31, 2}}) {
        TrendViewSettings s;
        const TrendLayout l = layoutTrendWindow(s, input(1, c.points));
        int shown = 0;
        for (const auto &r : l.times)
            shown += r.visible ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.points;
        EXPECT_EQ(l.lastTimeLabel, c.points);
        const TwipRect &last = l.times[std::size_t(c.points)];
        EXPECT_EQ(last.left + last.width, l.chart.left + l.chart.width) << c.points;
        EXPECT_EQ(l.times[0].left, l.chart.left);
    }
    TrendViewSettings s;
    const TrendLayout five = layoutTrendWindow(s, input(1, 5));
    const int step = 1545; // 7725 / 5
    // With one pen the chart starts at 2145 and is 9660 wide. The second division is then at 9660
    // * 3090 / 7725 = 3864, and the label's left is 2145 + 3864 - 230 = 5779.
    EXPECT_EQ(five.times[2].left, int(std::lround(five.chart.left + double(five.chart.width) * step * 2 / 7725 - 230)));
    EXPECT_EQ(five.buttons[3].left,
              int(std::lround(five.chart.left + double(five.chart.width) * (1165.0 * 3) / 7725)));
    EXPECT_EQ(five.buttons[0].width, 735);
}

// Every time and date label stands where its division puts it; only a
// label whose time or date would run into a shown neighbour's is left out,
// and the newest, at the right edge, always stays.
TEST(TimeLabels, AllShowUnlessOneWouldRunIntoItsNeighbour)
{
    struct Case {
        const char *what;
        int perChar; // twips a character: the chart font's size
        int points;
        bool dates;
        std::vector<int> shown;
    };
    // 11 characters a time label, 10 a date; no pens, so the chart spans
    // 10560 twips at 60 a character.
    const Case cases[] = {
        {"five divisions, dates", 60, 5, true, {0, 1, 2, 3, 4, 5}},
        {"ten divisions, dates: the ninth time runs into the last", 60, 10, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
        {"ten divisions, times only", 60, 10, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
        {"ten divisions, narrower times all fit", 50, 10, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"the first two dates meet", 66, 10, true, {0, 2, 3, 4, 5, 6, 7, 8, 10}},
        {"a large font: the fourth time runs into the last", 150, 5, false, {0, 1, 2, 3, 5}},
        {"a larger font, dates", 210, 5, true, {0, 2, 5}},
        {"a very large font, ten divisions", 210, 10, false, {0, 3, 10}},
        {"the first and the last touch", 420, 5, true, {0, 5}},
        {"wider than the chart: the newest alone", 1000, 5, false, {5}},
    };
    for (const Case &c : cases) {
        TrendViewSettings s;
        s.dispDateOnScale = c.dates;
        TrendLayoutInput in = input(0, c.points);
        // The same function measures the Y label "100", so a larger font also moves the chart's
        // left edge to the right, by 3 twips for each twip added per character.
        in.textWidth = [&](const QString &t) { return int(t.size()) * c.perChar; };
        const TrendLayout l = layoutTrendWindow(s, in);
        SCOPED_TRACE(c.what);
        std::vector<int> shown;
        // Running over all kTimeLabels entries also proves that nothing beyond the last division
        // shows, since the list is compared as a whole.
        for (int i = 0; i < kTimeLabels; ++i) {
            if (l.times[std::size_t(i)].visible)
                shown.push_back(i);
            EXPECT_EQ(l.dates[std::size_t(i)].visible, c.dates && l.times[std::size_t(i)].visible) << i;
        }
        EXPECT_EQ(shown, c.shown);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.points) << "the newest time stays at the right edge";
        // Left out or not, every label keeps its place in the division.
        const int m = c.points, step = int(std::lround(7725.0 / m));
        // The first and last labels are skipped because they stand flush with the chart's edges.
        // The step is rounded before it is scaled: 7725 / 10 = 772.5 becomes 773, so at 60 twips a
        // character label 5 stands at 1245 + 10560 * 3865 / 7725 - 230, rounded to 6298.
        for (int i = 1; i < m; ++i)
            EXPECT_EQ(l.times[std::size_t(i)].left,
                      int(std::lround(l.chart.left + double(l.chart.width) * step * i / 7725 - 230)))
                << i;
        // Both comparisons are strict, so labels that just touch do not run into each other: one
        // from 0 to 100 and one starting at 100 pass.
        const auto runInto = [](const TwipRect &a, const TwipRect &b) {
            return a.left < b.left + b.width && b.left < a.left + a.width;
        };
        for (std::size_t j = 0; j + 1 < shown.size(); ++j) {
            const std::size_t a = std::size_t(shown[j]), b = std::size_t(shown[j + 1]);
            EXPECT_FALSE(runInto(l.times[a], l.times[b])) << a << " runs into " << b;
            if (c.dates)
                EXPECT_FALSE(runInto(l.dates[a], l.dates[b])) << "dates " << a;
        }
        // A label left out is one that would have run into a shown one.
        for (int i = 0; i <= m; ++i) {
            if (std::find(shown.begin(), shown.end(), i) != shown.end())
                continue;
            // A left-out label is held against all shown ones, and dates count only when they are
            // on. Together with the loop above this pins the choice from both sides: shown
            // neighbours never overlap, and no label is dropped without a clash.
            const auto clash = [&](int other) {
                const std::size_t lo = std::size_t(std::min(i, other)), hi = std::size_t(std::max(i, other));
                return runInto(l.times[lo], l.times[hi]) || (c.dates && runInto(l.dates[lo], l.dates[hi]));
            };
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), clash)) << i << " was left out though it fits";
        }
    }
}

} // namespace
