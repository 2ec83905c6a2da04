/*
 * Renders small charts into images and checks their pixels, beside direct questions to the chart
 * about its mapping and scale. A test fills the fixture's chart with a table from grid(), sets
 * styles and axes, takes a picture with shot() and then looks for a colour at a point or along a
 * column. The expected columns and rows are worked out from the widget size, the value range and
 * the number of rows, so changing the size or range in the fixture's constructor invalidates them.
 * A picture holds one moment: a later change to the chart needs another shot().
 */
#include "platform/chart/chart.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A 101 x 51 plot with the value range 0 to 100, so value v of a line chart
// row r lies at (r * 100 / (rows - 1), 50 - v / 2).
class ChartImage : public ::testing::Test {
protected:
    Chart chart;
    ChartImage()
    {
        // One pixel more than 100 and 50 steps, so that the values 0 and 100 fall on whole pixel
        // rows, 50 and 0, and a row of the table at 50 percent falls on column 50.
        chart.resize(101, 51);
        chart.setBackdrop(Qt::black);
        chart.yAxis().min = 0;
        chart.yAxis().max = 100;
    }
    // grab() paints the widget without it being shown on screen. The fixed 32-bit format gives
    // opaque pixels whatever format the pixmap had.
    QImage shot() { return chart.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Adds up the differences of the three channels, so slightly blended pixels still count: (200,
    // 0, 0) is 55 away from red and matches, while half red on black, (128, 0, 0), is 127 away and
    // does not.
    static bool near(QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60; }
    // Pixels of colour c in column x.
    static int inColumn(const QImage &img, int x, QColor c)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += near(img.pixelColor(x, y), c) ? 1 : 0;
        return n;
    }
    // Mean row of the pixels of colour c in column x; -1 when there are none.
    static double yIn(const QImage &img, int x, QColor c)
    {
        // The mean gives the middle of a line that covers several rows of the column, because it
        // is thick or steep.
        double sum = 0;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            if (near(img.pixelColor(x, y), c)) {
                sum += y;
                ++n;
            }
        return n ? sum / n : -1;
    }
    static ChartGrid grid(std::vector<std::vector<ChartCell>> rows)
    {
        ChartGrid g;
        // The labels are sized before the rows are moved out of the parameter; afterwards its size
        // could no longer be relied on. Each row gets an empty label.
        g.labels.resize(rows.size());
        g.rows = std::move(rows);
        return g;
    }
};

TEST_F(ChartImage, LineSeriesInTheirColoursAtTheirValues)
{
    chart.setData(grid({{0.0, 100.0}, {100.0, 0.0}, {100.0, 0.0}}));
    chart.setSeriesStyle(1, SeriesStyle{.color = Qt::red});
    chart.setSeriesStyle(2, SeriesStyle{.color = Qt::green});
    const QImage img = shot();
    // Rows at x 0, 50 and 100; values 0 and 100 at y 50 and 0.
    EXPECT_NEAR(yIn(img, 2, Qt::red), 49, 1.5);
    // Column 12 is 24 percent of the way from row 0 to row 1. Red has risen to 24 there, at y 50 -
    // 12 = 38, and green has fallen to 76, at y 50 - 38 = 12.
    EXPECT_NEAR(yIn(img, 12, Qt::red), 38, 1.5) << "the line rises across the first half";
    EXPECT_NEAR(yIn(img, 75, Qt::red), 0, 1.5);
    EXPECT_NEAR(yIn(img, 12, Qt::green), 12, 1.5);
    EXPECT_NEAR(yIn(img, 75, Qt::green), 50, 1.5);
}

TEST_F(ChartImage, EmptyCellsAreGaps)
{
    // Five rows stand at x 0, 25, 50, 75 and 100. With the middle one empty, lines remain from 0
    // to 25 and from 75 to 100; columns 40 and 60 lie in the gap, 12 and 88 on the lines.
    chart.setData(grid({{50.0}, {50.0}, {std::nullopt}, {50.0}, {50.0}}));
    chart.setSeriesStyle(1, SeriesStyle{.color = Qt::yellow});
    const QImage img = shot();
    EXPECT_GT(inColumn(img, 12, Qt::yellow), 0);
    EXPECT_EQ(inColumn(img, 40, Qt::yellow), 0) << "no line into the empty row";
    EXPECT_EQ(inColumn(img, 60, Qt::yellow), 0);
    EXPECT_GT(inColumn(img, 88, Qt::yellow), 0);
}

TEST_F(ChartImage, XYPairsUseTheXScale)
{
    chart.setChartType(ChartType::XY2D);
    chart.xAxis().min = 0;
    // A range of 0 to 10 over 100 steps puts x = 5 on column 50. Placed by row number instead, the
    // two points would stand at the left and right edges.
    chart.xAxis().max = 10;
    // Series 1 is columns 1 and 2: (x, y) pairs, a vertical line at x = 5.
    chart.setData(grid({{5.0, 0.0}, {5.0, 100.0}}));
    chart.setSeriesStyle(1, SeriesStyle{.color = Qt::cyan});
    const QImage img = shot();
    // The line from y = 0 to y = 100 fills nearly all 51 pixels of its column.
    EXPECT_GT(inColumn(img, 50, Qt::cyan), 40);
    EXPECT_EQ(inColumn(img, 20, Qt::cyan), 0);
}

TEST_F(ChartImage, MarkersWithoutLineAndDashes)
{
    // The three points lie at x 0, 50 and 100 on y 25. Column 25 is midway between two markers, so
    // colour found there could only come from a line.
    chart.setData(grid({{50.0}, {50.0}, {50.0}}));
    chart.setSeriesStyle(1, SeriesStyle{.showLine = false, .color = Qt::red, .marker = MarkerShape::FilledSquare,
                                        .markerSize = 7, .markerFill = Qt::magenta});
    QImage img = shot();
    EXPECT_TRUE(near(img.pixelColor(50, 25), Qt::magenta));
    EXPECT_TRUE(near(img.pixelColor(52, 27), Qt::magenta)) << "a filled square around the point";
    EXPECT_EQ(inColumn(img, 25, Qt::red), 0) << "no line between the markers";
    EXPECT_EQ(inColumn(img, 25, Qt::magenta), 0);

    // This style replaces the earlier one whole: fields not named here return to their defaults,
    // which brings the line back.
    chart.setSeriesStyle(1, SeriesStyle{.color = Qt::white, .style = LineStyle::Dashed});
    img = shot();
    int set = 0;
    for (int x = 0; x <= 100; ++x)
        set += near(img.pixelColor(x, 25), Qt::white) ? 1 : 0;
    // The scan covers 101 columns. The lower bound shows that a line is drawn at all, the upper
    // one that it is broken.
    EXPECT_GT(set, 30);
    EXPECT_LT(set, 85) << "a dashed line leaves gaps";
}

TEST_F(ChartImage, GridPensAndHiddenGrid)
{
    // Without rows there is no series that could cover or imitate a grid line.
    chart.setData(grid({}));
    // Four divisions put vertical lines at x 25, 50 and 75, and the two divisions below put a
    // horizontal one at y 25. The point (10, 25) therefore lies on the horizontal line, away from
    // the vertical ones.
    chart.xAxis().majorDivisions = 4;
    chart.xAxis().majorGrid = GridPen{true, Qt::gray, false, 1};
    chart.yAxis().majorDivisions = 2;
    chart.yAxis().majorGrid = GridPen{true, Qt::green, false, 1};
    QImage img = shot();
    EXPECT_GT(inColumn(img, 25, Qt::gray), 40);
    EXPECT_TRUE(near(img.pixelColor(10, 25), Qt::green));
    // The divisions stay set, so the second picture tests the shown flag alone.
    chart.xAxis().majorGrid.shown = false;
    chart.yAxis().majorGrid.shown = false;
    img = shot();
    EXPECT_EQ(inColumn(img, 25, Qt::gray), 0);
    EXPECT_FALSE(near(img.pixelColor(10, 25), Qt::green));
}

TEST_F(ChartImage, PaintedHookDrawsOverAndRowAtMapsBack)
{
    chart.setData(grid({{1.0}, {2.0}, {3.0}, {4.0}, {5.0}}));
    // The handler paints with the painter it is handed while shot() renders the chart. The corner
    // it fills is far from the data, whose values of 1 to 5 lie near the bottom.
    QObject::connect(&chart, &Chart::painted, [](QPainter *p) { p->fillRect(QRect(0, 0, 3, 3), Qt::blue); });
    const QImage img = shot();
    EXPECT_TRUE(near(img.pixelColor(1, 1), Qt::blue));
    EXPECT_EQ(chart.rowAt(0), 0);
    // Five rows stand 25 pixels apart, and 49 is nearest to row 2 at x 50. Rounding down would
    // give row 1.
    EXPECT_EQ(chart.rowAt(49), 2);
    EXPECT_EQ(chart.rowAt(100), 4);
    // The data end at 5, but without automatic scaling the maximum set by the fixture stays.
    EXPECT_EQ(chart.yMax(), 100);
}

} // namespace

namespace {

TEST_F(ChartImage, AppendedRowsJoinTheLineAndTheAutomaticScaleFollowsThem)
{
    chart.resize(400, 200);
    chart.setAutoScaleY(true);
    chart.setData(grid({{10.0}, {20.0}}));
    EXPECT_LE(chart.yMin(), 10);
    EXPECT_GE(chart.yMax(), 20);
    EXPECT_LT(chart.yMax(), 40) << "the scale fits the data, rounded to a step";
    // Two rows become five. The empty cell counts as a row with a label, but the scale has to come
    // from the filled cells, old and new.
    chart.appendData(grid({{-5.0}, {std::nullopt}, {1234.0}}));
    EXPECT_EQ(chart.data().rows.size(), 5u);
    EXPECT_EQ(chart.data().labels.size(), 5u);
    EXPECT_LE(chart.yMin(), -5);
    EXPECT_GE(chart.yMax(), 1234);
    // A flat series still gets a range to draw in.
    chart.setData(grid({{7.0}, {7.0}}));
    // Both comparisons are strict: a range from 7 to 7 would have no height to place a value in.
    EXPECT_LT(chart.yMin(), 7);
    EXPECT_GT(chart.yMax(), 7);
}

// A series that lies on the lowest value (a valve shut, an empty tank)
// stays in sight above the graph's X axis.
TEST_F(ChartImage, ALineOnTheLowestValueIsNotHiddenByTheAxis)
{
    chart.resize(400, 200);
    chart.setAxisTitles(QStringLiteral("Time (sec)"), QStringLiteral("Volume (Liters)"));
    chart.setAutoScaleY(true);
    chart.setBackdrop(Qt::white);
    chart.setSeriesStyle(1, SeriesStyle{.color = Qt::blue});
    chart.setSeriesStyle(2, SeriesStyle{.color = Qt::red});
    chart.setData(grid({{0.0, 10.0}, {0.0, 40.0}, {0.0, 80.0}}));
    // The lowest value is 0, so the scale has to start below it to lift the line off the axis.
    EXPECT_LT(chart.yMin(), 0);
    const QRect plot = chart.plotRect();
    // QRect::bottom() is the last row inside the plot, so the point for row 1 and value 0 must be
    // more than two pixels above it.
    EXPECT_LT(chart.pointOf(1, 0).y(), plot.bottom() - 2);
    const QImage img = shot();
    EXPECT_GT(inColumn(img, plot.center().x(), Qt::blue), 0) << "the line on 0 is drawn where it can be seen";
}

TEST_F(ChartImage, RowsStandAtThePlacesTheGridGives)
{
    ChartGrid g = grid({{50.0}, {50.0}, {50.0}});
    // With the X range 0 to 100, each place equals its pixel column. Spread evenly, the rows would
    // stand at 0, 50 and 100, and column 30 would show the line.
    g.x = {60, 80, 100};
    chart.xAxis().min = 0;
    chart.xAxis().max = 100;
    chart.setData(g);
    chart.setSeriesStyle(1, SeriesStyle{.color = Qt::red});
    EXPECT_TRUE(chart.rowsPlaced());
    EXPECT_EQ(chart.pointOf(0, 50).x(), 60);
    // The border between the rows at 60 and 80 is 70, so 69 still belongs to row 0 and 71 to row
    // 1. A column left of the first row also gives row 0.
    EXPECT_EQ(chart.rowAt(69), 0);
    EXPECT_EQ(chart.rowAt(71), 1);
    EXPECT_EQ(chart.rowAt(0), 0);
    const QImage img = shot();
    EXPECT_EQ(inColumn(img, 30, Qt::red), 0) << "nothing left of the first row";
    EXPECT_GT(inColumn(img, 70, Qt::red), 0);
}

TEST_F(ChartImage, GraphStyleLeavesRoomForTitlesAndLabels)
{
    chart.resize(400, 200);
    // Before titles are set the plot fills the whole widget, which the pixel positions in the
    // other tests build on.
    EXPECT_EQ(chart.plotRect(), chart.rect());
    chart.setAxisTitles(QStringLiteral("Time (sec)"), QStringLiteral("RPM"));
    chart.setCategoryLabelSpacing(2);
    const QRect plot = chart.plotRect();
    EXPECT_GT(plot.left(), 20);
    EXPECT_LT(plot.bottom(), 180);
    ChartGrid g = grid({{1.0}, {2.0}, {3.0}, {4.0}, {5.0}});
    g.labels = {QStringLiteral(" 0"), QStringLiteral(" 0.1"), QStringLiteral(" 0.2"), QStringLiteral(" 0.3"),
                QStringLiteral(" 0.4")};
    chart.setData(g);
    chart.setBackdrop(Qt::white);
    // Text is drawn below the plot, where the labels stand.
    const QImage img = shot();
    int textPixels = 0;
    // Starts two rows below the plot's last row, to pass over what is drawn right at its edge. The
    // comparison is exact, so faint edges of letters count too.
    for (int y = plot.bottom() + 2; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            textPixels += img.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(textPixels, 20);
}

} // namespace
