// What the member-grid controller relies on of the grid beyond its general
// contract: a sort of a row range on a range of key columns, whole-row
// moves, the repeat fill over a block drawn upwards, and the grid's own
// highlight of its block.
#include "platform/controls/flexgrid.h"

#include <QApplication>
#include <QImage>

#include <memory>

#include <gtest/gtest.h>

namespace {

using platform::FlexGrid;

// Builds a grid of four columns with the given texts below an empty header row: rows[0] lands in
// grid row 1. Cells a short list leaves out stay empty. The caller owns the grid.
std::unique_ptr<FlexGrid> grid(const std::vector<QStringList> &rows)
{
    auto g = std::make_unique<FlexGrid>();
    g->setCols(4);
    g->setRows(int(rows.size()) + 1);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[std::size_t(r)].size(); ++c)
            g->setTextMatrix(r + 1, c, rows[std::size_t(r)][c]);
    return g;
}

// Leaves out the header, so entry 0 is grid row 1.
QStringList column(const FlexGrid &g, int col)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

TEST(MemberGridContract, SortsARowRangeOnKeyColumnsLeftToRight)
{
    // The last row is the new row: the range stops above it.
    const auto owner = grid({{"", "b", "10", "x"}, {"", "a", "9", "y"}, {"", "b", "9", "z"}, {"", "", "", ""}});
    FlexGrid &g = *owner;
    g.setCol(1);
    g.setRow(1);
    g.setColSel(3);
    // There are five rows with the header, so this is row 3, and the blank row 4 stays out of the
    // sort.
    g.setRowSel(g.Rows() - 2);
    g.setSort(FlexGrid::SortGenericAscending);
    // "a" puts y first; the two "b" rows tie and column 2 decides, 9 before 10. Compared as text,
    // "10" would come before "9" and x before z.
    EXPECT_EQ(column(g, 3), (QStringList{"y", "z", "x", ""})) << "numbers compare as numbers, ties by the next key";
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(g.Rows() - 2);
    g.setColSel(3);
    g.setSort(FlexGrid::SortGenericDescending);
    EXPECT_EQ(column(g, 3), (QStringList{"x", "z", "y", ""}));
}

TEST(MemberGridContract, RowMovesCarryTextsColoursAndPictures)
{
    const auto owner = grid({{"", "one"}, {"", "two"}, {"", "three"}});
    FlexGrid &g = *owner;
    QPixmap pm(4, 4);
    pm.fill(Qt::red);
    FlexGrid::CellFormat f;
    f.back = 1;
    f.picture = pm;
    g.setCellFormatAt(3, 1, f);
    // Row 3 moves to position 1 and the rows above it each shift down by one.
    g.setRowPosition(3, 1);
    EXPECT_EQ(column(g, 1), (QStringList{"three", "one", "two"}));
    g.setRow(1);
    g.setCol(1);
    EXPECT_EQ(g.CellBackColor(), 1);
    // Equal cache keys mean the very same pixmap data, not just a similar picture.
    EXPECT_EQ(g.CellPicture().cacheKey(), pm.cacheKey());
    g.setRow(2);
    // Row 2 now holds "one", which had no format; the colour must not stay behind at a position.
    EXPECT_EQ(g.CellBackColor(), 0);
    EXPECT_TRUE(g.CellPicture().isNull());
}

TEST(MemberGridContract, RepeatFillPaintsABlockDrawnUpwards)
{
    const auto owner = grid({{"a"}, {"b"}, {"c"}, {"d"}});
    FlexGrid &g = *owner;
    g.setFillStyle(FlexGrid::FillRepeat);
    // The anchor is row 3 and the block reaches up to row 1, so RowSel is less than Row.
    g.setRow(3);
    g.setCol(0);
    g.setRowSel(1); // a shift-click above the anchor
    g.setColSel(2);
    g.setCellBackColor(1);
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c <= 3; ++c) {
            g.setRow(r);
            g.setCol(c);
            // Rows 1 to 3 in columns 0 to 2 are painted; row 4 and column 3 border the block and
            // must stay 0.
            EXPECT_EQ(g.CellBackColor(), r <= 3 && c <= 2 ? 1 : 0) << r << "," << c;
        }
}

TEST(MemberGridContract, OwnHighlightShowsTheBlockOnlyWhenAsked)
{
    const auto owner = grid({{"", "a"}, {"", "b"}, {"", "c"}});
    FlexGrid &g = *owner;
    g.setFixedCols(0);
    g.resize(300, 120);
    g.setBackColor(FlexGrid::rgb(255, 255, 255));
    g.setBackColorSel(1);
    g.setForeColorSel(FlexGrid::rgb(255, 255, 255));
    g.setRow(1);
    g.setCol(0);
    g.setRowSel(2);
    g.setColSel(1);
    // Samples column 1, which for row 2 is inside the block but away from the current cell at row
    // 1, column 0. Dividing by 15 turns the grid's units into pixels.
    const auto pixel = [&g](int row) {
        const QImage shot = g.grab().toImage();
        return shot.pixelColor(g.ColPos(1) / 15 + 20, g.RowPos(row) / 15 + 5);
    };
    g.setHighLight(FlexGrid::HighLightAlways);
    // Colour 1 is red 1, green 0, blue 0: distinct from the white background and from pure black.
    EXPECT_EQ(pixel(2), QColor(1, 0, 0));
    g.setHighLight(FlexGrid::HighLightNever);
    EXPECT_EQ(pixel(2), QColor(255, 255, 255));
}

} // namespace
