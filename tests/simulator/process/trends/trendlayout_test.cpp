#include "simulator/process/trends/trendlayout.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(hidden.chart.left, 3 * 60 + 180);
    s.dispYScale = false;
    EXPECT_EQ(layoutTrendWindow(s, input(2)).chart.left, 90);
}

TEST(RightSide, ChartWidthIconsValuesAndMinimumWidth)
{
    struct Case {
        bool icons, values;
        int rightRoom;
    };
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
    EXPECT_EQ(five.times[2].left, int(std::lround(five.chart.left + double(five.chart.width) * step * 2 / 7725 - 230)));
    EXPECT_EQ(five.buttons[3].left,
              int(std::lround(five.chart.left + double(five.chart.width) * (1165.0 * 3) / 7725)));
    EXPECT_EQ(five.buttons[0].width, 735);
}

TEST(TimeLabels, AWideFontShowsFewerLabelsThatNeverOverlap)
{
    struct Case {
        int perChar;  // twips a character: the chart font's size
        int points;
        bool dates;
        int shown;
    };
    // 11 characters a time label.
    for (const Case c : {Case{60, 5, true, 6}, Case{150, 5, false, 3}, Case{210, 5, true, 2}, Case{210, 10, false, 3},
                         Case{420, 5, true, 2}, Case{1000, 5, false, 1}}) {
        TrendViewSettings s;
        s.dispDateOnScale = c.dates;
        TrendLayoutInput in = input(0, c.points);
        in.textWidth = [&](const QString &t) { return int(t.size()) * c.perChar; };
        const TrendLayout l = layoutTrendWindow(s, in);
        SCOPED_TRACE(testing::Message() << c.perChar << " twips a character, " << c.points << " divisions");
        std::vector<int> shown;
        for (int i = 0; i < kTimeLabels; ++i) {
            if (l.times[std::size_t(i)].visible)
                shown.push_back(i);
            EXPECT_EQ(l.dates[std::size_t(i)].visible, c.dates && l.times[std::size_t(i)].visible) << i;
        }
        EXPECT_EQ(int(shown.size()), c.shown);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.points) << "the newest time stays at the right edge";
        for (std::size_t j = 0; j + 1 < shown.size(); ++j) {
            const TwipRect &a = l.times[std::size_t(shown[j])], &b = l.times[std::size_t(shown[j + 1])];
            EXPECT_LT(a.left + a.width, b.left) << shown[j] << " runs into " << shown[j + 1];
            if (c.dates) {
                const TwipRect &da = l.dates[std::size_t(shown[j])], &db = l.dates[std::size_t(shown[j + 1])];
                EXPECT_LT(da.left + da.width, db.left) << "dates " << shown[j];
            }
        }
    }
}

} // namespace
