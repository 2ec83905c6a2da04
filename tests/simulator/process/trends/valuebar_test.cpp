/*
 * Checks the arithmetic behind a chart's value bar and its edit areas. A mouse position becomes a
 * grid row, the row and pen give a cell, and the cell's text goes into a stacked box. A separate
 * lookup tells which editable area around the chart holds a point.
 */
#include "simulator/process/trends/valuebar.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

TEST(ValueBar, SliceOfTheBarGivesTheRow)
{
    // Five rows over 9000 give slices of 1800, so 1799 is row 0 and 1800 is row 1. The right edge
    // itself is outside, and a zero width or row count gives no row.
    struct Case {
        int x, width, rows;
        std::optional<int> row;
    } cases[] = {
        {1799, 9000, 5, 0}, {1800, 9000, 5, 1}, {8999, 9000, 5, 4}, {9000, 9000, 5, std::nullopt},
        {0, 9000, 5, 0},    {-1, 9000, 5, std::nullopt}, {100, 0, 5, std::nullopt}, {100, 9000, 0, std::nullopt},
        // Wide charts and many rows stay within 64 bits.
        {2000000000, 2000000001, 31, 30},
    };
    for (const Case &c : cases)
        EXPECT_EQ(valueBarRow(c.x, c.width, c.rows), c.row) << c.x << " of " << c.width << " over " << c.rows;
}

TEST(ValueBar, ColumnsColoursAndTexts)
{
    EXPECT_EQ(valueBarColumn(0, false), 0);
    EXPECT_EQ(valueBarColumn(1, false), 1);
    EXPECT_EQ(valueBarColumn(0, true), 1);
    // An XY plot has an X and a Y column per pen, so pen 1 has its Y in column 2 * 1 + 1 = 3.
    EXPECT_EQ(valueBarColumn(1, true), 3);
    EXPECT_EQ(complementColor(0x000000), 0xFFFFFFu);
    EXPECT_EQ(complementColor(0xFFFFFF), 0x000000u);
    EXPECT_EQ(complementColor(0x102030), 0xEFDFCFu);

    platform::ChartGrid grid;
    grid.rows = {{1.5, 100.0, 7.0, std::nullopt}, {2.0, 3.0, 4.0, 5.0}};
    EXPECT_EQ(penValueTexts(grid, 0, 3, false), (QStringList{"1.5", "100", "7"}));
    EXPECT_EQ(penValueTexts(grid, 1, 2, true), (QStringList{"3", "5"})) << "Y columns of an XY plot";
    EXPECT_EQ(penValueTexts(grid, 0, 2, true), (QStringList{"100", ""})) << "an empty cell";
    // One empty text per pen even without a row, so the result keeps its length.
    EXPECT_EQ(penValueTexts(grid, std::nullopt, 2, false), (QStringList{"", ""})) << "right of the last slice";
}

TEST(ValueBar, BoxesStackFromThreePixelsBelowTheTop)
{
    const auto boxes = valueBoxes(100, 3, 21, 13);
    ASSERT_EQ(boxes.size(), 3u);
    // 21 * 1.6 + 6 = 39.6 -> 40; 13 * 1.5 = 19.5 -> 20 (half to even).
    EXPECT_EQ(boxes[0], QRect(QPoint(101, 3), QPoint(140, 23)));
    // Boxes advance by 20 and share an edge: tops at 3, 23 and 43, the last bottom at 63.
    EXPECT_EQ(boxes[1].top(), 23);
    EXPECT_EQ(boxes[2].bottom(), 63);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
}

TEST(EditAreas, FirstAreaHoldingThePointWinsBoundsInclusive)
{
    EditAreaBounds b;
    b.chartLeft = 3000;
    b.chartTop = 1500;
    b.chartWidth = 6000;
    b.chartHeight = 4000;
    b.separatorY = 580;
    b.maxRight = 2400;
    b.valueTop = 1200;
    b.buttonsTop = 6300;
    struct Case {
        int x, y;
        EditArea area;
    } cases[] = {
        {3000, 1000, EditArea::ValueAxis}, // on the chart's left edge: value axis first
        {2400, 670, EditArea::ValueAxis},  {2399, 1000, EditArea::None}, {2500, 669, EditArea::None},
        {5000, 670, EditArea::Title},      {9000, 1200, EditArea::Title}, {9001, 1000, EditArea::None},
        {5000, 1201, EditArea::None},      {5000, 5545, EditArea::TimeLabels}, {5000, 6255, EditArea::TimeLabels},
        {5000, 6256, EditArea::None},      {5000, 5544, EditArea::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(editAreaAt(b, c.x, c.y).area, c.area) << c.x << "," << c.y;
    // The reported frame is narrower than the area that is hit: 2400 to 3000 shrinks by 30 on each
    // side, while it runs from 580 + 90 down to the chart's bottom at 1500 + 4000.
    const EditAreaHit axis = editAreaAt(b, 2500, 1000);
    EXPECT_EQ(axis.left, 2430);
    EXPECT_EQ(axis.right, 2970);
    EXPECT_EQ(axis.top, 670);
    EXPECT_EQ(axis.bottom, 5500);
}

} // namespace
