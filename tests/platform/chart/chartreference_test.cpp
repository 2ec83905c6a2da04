// The chart's five kinds of drawing against stored pictures: lines, XY
// pairs, gaps, markers and dashes, each in its own band of one picture.

#include "tests/support/pictures.h"
#include "tests/support/sourcefile.h"
#include "platform/chart/chart.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Takes the cells by value so that they can be moved into the grid, and gives each row an empty
// label while the size is still known.
ChartGrid rows(std::vector<std::vector<ChartCell>> cells)
{
    ChartGrid g;
    g.labels.resize(cells.size());
    g.rows = std::move(cells);
    return g;
}

// Draws one band of 160 by 80 pixels with a chart of its own, so no style or axis setting carries
// over from another band. The shared axes and grid lines are set first, which lets setUp add to
// them or override them before the picture is taken.
QImage band(const std::function<void(Chart &)> &setUp)
{
    Chart chart;
    chart.resize(160, 80);
    chart.setBackdrop(Qt::black);
    chart.yAxis().max = 10;
    chart.xAxis().majorDivisions = 4;
    chart.xAxis().majorGrid = GridPen{true, QColor(192, 192, 192), false, 1};
    chart.yAxis().majorDivisions = 2;
    chart.yAxis().majorGrid = GridPen{true, QColor(192, 192, 192), false, 1};
    chart.yAxis().minorDivisions = 2;
    chart.yAxis().minorGrid = GridPen{true, QColor(128, 128, 128), true, 1};
    setUp(chart);
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Stacks the bands from top to bottom in the order of the list. That order, the band size and the
// data are all part of the picture compared, so a change to one of them calls for a new stored
// picture.
QImage referencePicture()
{
    const std::vector<std::function<void(Chart &)>> bands = {
        [](Chart &c) {
            c.setData(rows({{1.0, 9.0}, {5.0, 5.0}, {3.0, 8.0}, {9.0, 1.0}}));
            c.setSeriesStyle(1, SeriesStyle{.color = Qt::blue, .width = 2});
            c.setSeriesStyle(2, SeriesStyle{.color = Qt::green});
        },
        [](Chart &c) {
            c.setChartType(ChartType::XY2D);
            c.xAxis().max = 10;
            // Columns pair up as (x, y): the first series runs through (1, 1), (4, 8) and (9, 3),
            // the second through (9, 2), (6, 9) and (2, 5), that is, from right to left.
            c.setData(rows({{1.0, 1.0, 9.0, 2.0}, {4.0, 8.0, 6.0, 9.0}, {9.0, 3.0, 2.0, 5.0}}));
            c.setSeriesStyle(1, SeriesStyle{.color = Qt::red});
            c.setSeriesStyle(2, SeriesStyle{.color = Qt::cyan, .width = 3});
        },
        [](Chart &c) {
            // Two runs of two values each give a line segment; the last value follows a gap and
            // has no neighbour to be joined to.
            c.setData(rows({{2.0}, {4.0}, {std::nullopt}, {6.0}, {8.0}, {std::nullopt}, {5.0}}));
            c.setSeriesStyle(1, SeriesStyle{.color = Qt::yellow, .width = 2});
        },
        [](Chart &c) {
            // One rising, one falling and one level series, so that the three marker shapes come
            // at different heights. Only the first goes without its line.
            c.setData(rows({{2.0, 8.0, 5.0}, {4.0, 6.0, 5.0}, {6.0, 4.0, 5.0}, {8.0, 2.0, 5.0}}));
            c.setSeriesStyle(1, SeriesStyle{.showLine = false, .marker = MarkerShape::FilledSquare, .markerFill = Qt::magenta});
            c.setSeriesStyle(2, SeriesStyle{.color = Qt::white, .marker = MarkerShape::UpTriangle, .markerFill = Qt::white});
            c.setSeriesStyle(3, SeriesStyle{.color = Qt::green, .marker = MarkerShape::Cross, .markerFill = Qt::green});
        },
        [](Chart &c) {
            // Two equal rows make five level lines, two units apart, one for each line style.
            c.setData(rows({{1.0, 3.0, 5.0, 7.0, 9.0}, {1.0, 3.0, 5.0, 7.0, 9.0}}));
            const LineStyle styles[] = {LineStyle::Solid, LineStyle::Dashed, LineStyle::Dotted, LineStyle::DashDot,
                                        LineStyle::DashDotDot};
            // Series are numbered from 1, the array of styles from 0.
            for (int s = 0; s < 5; ++s)
                c.setSeriesStyle(s + 1, SeriesStyle{.color = Qt::white, .style = styles[s]});
        },
    };
    // A new QImage has undefined pixels. Nothing needs to be filled here because five bands of 80
    // rows cover the full height of 400.
    QImage picture(160, 80 * int(bands.size()), QImage::Format_RGB32);
    QPainter p(&picture);
    for (std::size_t i = 0; i < bands.size(); ++i)
        p.drawImage(0, 80 * int(i), band(bands[i]));
    return picture;
}

TEST(ChartReference, LinesXYGapsMarkersAndDashesMatchTheStoredPicture)
{
    // The path starts from the directory of this source file, so it does not depend on where the
    // test is run: two levels up is tests, and from there fixtures/chart.
    const QString stored = testsupport::sourceFile(__FILE__)
                               .dir()
                               .absoluteFilePath(QStringLiteral("../../fixtures/chart/chart-reference.png"));
    testsupport::expectReferencePicture(referencePicture(), stored, QStringLiteral("chart-reference.png"));
}

} // namespace
