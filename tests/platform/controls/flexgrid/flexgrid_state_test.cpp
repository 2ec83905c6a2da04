// Property sequences on the grid against the state and events they must
// leave: selection collapse, cell events inside assignments, repeat fill,
// sorting, geometry with hidden columns, scrolling and row edits.

#include "flexgridtestsupport.h"

#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

using flexgridtest::EventLog;
using flexgridtest::makeGrid;
using platform::FlexGrid;

namespace {

// One property assignment held as data, so that a case can spell out a sequence in which the order
// matters.
struct Step
{
    enum Kind { Row, Col, RowSel, ColSel } kind;
    int value;
};

// Goes through the public setters, so a step collapses the block and raises events just as an
// assignment in application code would.
void apply(FlexGrid &g, const Step &s)
{
    switch (s.kind) {
    case Step::Row: g.setRow(s.value); break;
    case Step::Col: g.setCol(s.value); break;
    case Step::RowSel: g.setRowSel(s.value); break;
    case Step::ColSel: g.setColSel(s.value); break;
    }
}

// Collects a column's texts from the first row below the fixed ones, so header texts stay out of
// the comparison.
QStringList column(const FlexGrid &g, int col)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

} // namespace

TEST(FlexGridSelection, AssignmentsCollapseTheBlockAndRaiseCellEventsInOrder)
{
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
        int row, col, rowSel, colSel;
        const char *events;
    };
    // An event shows Row,Col/RowSel,ColSel as they are at that moment. In the first case Leave
    // still sees the block 1,1/4,3, while RowColChange and Enter see it collapsed to 2,1. Moving
    // just the far corner raises nothing. The grid has rows 0 to 9 and columns 0 to 4, so Row 10
    // and ColSel 5 are the first indices outside it.
    const Case cases[] = {
        {"Row moves and collapses the block",
         {{Step::RowSel, 4}, {Step::ColSel, 3}, {Step::Row, 2}},
         2, 1, 2, 1,
         "Leave(1,1/4,3) RowColChange(2,1/2,1) Enter(2,1/2,1)"},
        {"Row set to the current row collapses without events",
         {{Step::RowSel, 4}, {Step::ColSel, 3}, {Step::Row, 1}},
         1, 1, 1, 1, ""},
        {"Col collapses the rows of the block too",
         {{Step::RowSel, 5}, {Step::Col, 3}},
         1, 3, 1, 3,
         "Leave(1,1/5,1) RowColChange(1,3/1,3) Enter(1,3/1,3)"},
        {"RowSel and ColSel move only the far corner",
         {{Step::RowSel, 6}, {Step::ColSel, 4}},
         1, 1, 6, 4, ""},
        {"code may make fixed cells current",
         {{Step::Row, 0}, {Step::Col, 0}},
         0, 0, 0, 0,
         "Leave(1,1/1,1) RowColChange(0,1/0,1) Enter(0,1/0,1) "
         "Leave(0,1/0,1) RowColChange(0,0/0,0) Enter(0,0/0,0)"},
        {"indices outside the grid are ignored",
         {{Step::Row, 10}, {Step::Col, -1}, {Step::RowSel, 99}, {Step::ColSel, 5}},
         1, 1, 1, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new grid for each case starts at cell 1,1 with nothing selected, which is the position
        // the expected Leave events name.
        auto grid = makeGrid();
        EventLog log(*grid);
        for (const Step &s : c.steps)
            apply(*grid, s);
        EXPECT_EQ(grid->Row(), c.row);
        EXPECT_EQ(grid->Col(), c.col);
        EXPECT_EQ(grid->RowSel(), c.rowSel);
        EXPECT_EQ(grid->ColSel(), c.colSel);
        EXPECT_EQ(log.text(), QString::fromLatin1(c.events));
    }
}

TEST(FlexGridSelection, EnterCellHandlerMayMoveTheCellBackInsideTheAssignment)
{
    auto grid = makeGrid();
    EventLog log(*grid);
    // As the tag grid refuses to leave a half-filled row: entering row 5 is
    // turned back to row 2 from inside the event.
    QObject::connect(grid.get(), &FlexGrid::EnterCell, [&] {
        // The test for row 5 also ends the recursion: the inner assignment raises EnterCell again,
        // now with row 2, and the handler does nothing.
        if (grid->Row() == 5)
            grid->setRow(2);
    });
    // The inner setRow runs while this one is still raising its events. The outer call must not
    // write its own row back afterwards, or the cursor would end on 5.
    grid->setRow(5);
    EXPECT_EQ(grid->Row(), 2);
    // The inner move gives a full set of Leave, RowColChange and Enter of its own, after the outer
    // Enter that triggered it.
    EXPECT_EQ(log.text(), "Leave(1,1/1,1) RowColChange(5,1/5,1) Enter(5,1/5,1) "
                          "Leave(5,1/5,1) RowColChange(2,1/2,1) Enter(2,1/2,1)");
}

TEST(FlexGridFormats, RepeatFillAppliesCellPropertiesToTheSelectedBlock)
{
    struct Case
    {
        const char *name;
        int fillStyle, row, col, rowSel, colSel;
        // The cells that must carry the new properties; every other cell of the grid is checked
        // for being untouched.
        std::set<std::pair<int, int>> cells;
    };
    // The corners may come in either order: 4,3 to 2,1 covers rows 2 to 4 and columns 1 to 3, nine
    // cells in all.
    const Case cases[] = {
        {"single fill touches the current cell only", FlexGrid::FillSingle, 2, 2, 4, 3, {{2, 2}}},
        {"repeat fill covers the block", FlexGrid::FillRepeat, 2, 2, 4, 3,
         {{2, 2}, {2, 3}, {3, 2}, {3, 3}, {4, 2}, {4, 3}}},
        {"a block drawn up and left is the same block", FlexGrid::FillRepeat, 4, 3, 2, 1,
         {{2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 3}}},
        {"a collapsed block is the current cell", FlexGrid::FillRepeat, 3, 1, 3, 1, {{3, 1}}},
        {"fixed cells are ordinary cells", FlexGrid::FillRepeat, 0, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}},
    };
    const int grey = FlexGrid::rgb(160, 160, 160);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = makeGrid();
        grid->setFillStyle(c.fillStyle);
        // Row and Col are set first because either one collapses the block; setting them after
        // RowSel and ColSel would leave a single cell.
        grid->setRow(c.row);
        grid->setCol(c.col);
        grid->setRowSel(c.rowSel);
        grid->setColSel(c.colSel);
        grid->setCellBackColor(grey);
        grid->setCellForeColor(1);
        grid->setCellFontBold(true);
        grid->setCellAlignment(FlexGrid::AlignRightCenter);
        grid->setText("X");
        for (int r = 0; r < grid->Rows(); ++r) {
            for (int col = 0; col < grid->Cols(); ++col) {
                const bool inside = c.cells.count({r, col}) > 0;
                // The Cell properties and Text read the current cell, so the loop moves the cursor
                // through the grid. It does so with single fill and only reads, which leaves the
                // formats under test as they were.
                grid->setFillStyle(FlexGrid::FillSingle);
                grid->setRow(r);
                grid->setCol(col);
                SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(r).arg(col).toStdString());
                EXPECT_EQ(grid->CellBackColor(), inside ? grey : 0);
                EXPECT_EQ(grid->CellForeColor(), inside ? 1 : 0);
                EXPECT_EQ(grid->CellFontBold(), inside);
                EXPECT_EQ(grid->CellAlignment(), inside ? FlexGrid::AlignRightCenter : FlexGrid::AlignGeneral);
                // Cells outside the block still hold the "row,col" text that the grid was filled
                // with, so a stray write shows up as a wrong text.
                EXPECT_EQ(grid->Text(), inside ? QString("X") : QStringLiteral("%1,%2").arg(r).arg(col));
            }
        }
    }
}

TEST(FlexGridFormats, ZeroColourMeansDefaultAndClearEmptiesEveryCell)
{
    auto grid = makeGrid();
    grid->setRow(2);
    EXPECT_EQ(grid->CellBackColor(), 0) << "a colour never set reads 0";
    grid->setCellBackColor(1);
    EXPECT_EQ(grid->CellBackColor(), 1) << "the value 1 is the windows' near-black, kept as such";
    // Writing 0 takes the cell back to having no colour of its own; it does not paint it black.
    // Code that wants black text or ground has to use another value, such as 1.
    grid->setCellBackColor(0);
    EXPECT_EQ(grid->CellBackColor(), 0);

    QPixmap pic(9, 9);
    pic.fill(Qt::red);
    grid->setCellPicture(pic);
    grid->setCellFontBold(true);
    grid->setColWidth(3, 450);
    // Clear empties texts, pictures and formats, fixed cells included, but keeps the row and
    // column counts and the widths. The two corner cells 0,0 and 9,4 stand for the whole grid.
    grid->Clear();
    EXPECT_TRUE(grid->CellPicture().isNull());
    EXPECT_FALSE(grid->CellFontBold());
    EXPECT_EQ(grid->TextMatrix(0, 0), "");
    EXPECT_EQ(grid->TextMatrix(9, 4), "");
    EXPECT_EQ(grid->Rows(), 10);
    EXPECT_EQ(grid->Cols(), 5);
    EXPECT_EQ(grid->ColWidth(3), 450) << "Clear keeps sizes";
}

TEST(FlexGridSort, OrdersTheSelectedRowsByTheKeyColumns)
{
    struct Case
    {
        const char *name;
        // The length of key1 sets the number of data rows; key2 may be left empty when a case
        // sorts by one column.
        QStringList key1, key2; // columns 1 and 2 of data rows 1..n
        // The sort codes used are 1 generic ascending, 2 generic descending, 3 numeric ascending
        // and 7 case-sensitive string ascending; 42 is none of the known ones. The columns from
        // col to colSel are the keys, the leftmost deciding first.
        int code, row, rowSel, col, colSel;
        QStringList expected; // column 0 ("r1", "r2" ...) after the sort
    };
    // Generic order puts numbers before texts and ignores case: b, 10, A, 9, a becomes 9, 10, A,
    // a, b, with A before a because equal keys keep their order. With two keys, the x rows hold 3,
    // 20 and 2 and come out as 2, 3, 20 before y. A nan must not take part as a number, since it
    // compares false with everything and would leave the sort without a consistent order.
    const Case cases[] = {
        {"generic ascending compares numbers as numbers", {"10", "9", "100", "-1.5"}, {}, 1, 1, 4, 1, 1,
         {"r4", "r2", "r1", "r3"}},
        {"generic descending", {"10", "9", "100", "-1.5"}, {}, 2, 1, 4, 1, 1, {"r3", "r1", "r2", "r4"}},
        {"generic mixed numbers and texts, equal texts keep their order",
         {"b", "10", "A", "9", "a"}, {}, 1, 1, 5, 1, 1, {"r4", "r2", "r3", "r5", "r1"}},
        {"second key decides between equal first keys", {"x", "y", "x", "x"}, {"3", "1", "20", "2"}, 1, 1, 4, 1,
         2, {"r4", "r1", "r3", "r2"}},
        {"only rows Row..RowSel move", {"d", "c", "b", "a"}, {}, 1, 2, 3, 1, 1, {"r1", "r3", "r2", "r4"}},
        {"a block selected upwards sorts the same rows", {"d", "c", "b", "a"}, {}, 1, 3, 2, 1, 1,
         {"r1", "r3", "r2", "r4"}},
        {"string ascending respects case", {"b", "B", "a"}, {}, 7, 1, 3, 1, 1, {"r2", "r3", "r1"}},
        {"numeric ascending reads texts as 0", {"5", "abc", "-2"}, {}, 3, 1, 3, 1, 1, {"r3", "r2", "r1"}},
        {"generic: nan is a text, not a number equal to every other", {"3", "nan", "1"}, {}, 1, 1, 3, 1, 1,
         {"r3", "r1", "r2"}},
        {"generic: inf and Infinity are texts", {"Infinity", "20", "inf", "3"}, {}, 1, 1, 4, 1, 1,
         {"r4", "r2", "r3", "r1"}},
        {"numeric: nan, inf and Infinity read as 0", {"3", "nan", "-1", "Infinity", "inf"}, {}, 3, 1, 5, 1, 1,
         {"r3", "r2", "r4", "r5", "r1"}},
        {"numbers with blanks and exponents are numbers", {" 2e1", "3 ", "1E+0"}, {}, 1, 1, 3, 1, 1,
         {"r3", "r2", "r1"}},
        {"an unknown code leaves the rows", {"b", "a"}, {}, 42, 1, 2, 1, 1, {"r1", "r2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One row more than there are keys, for the header, and three columns: the row's name and
        // two keys.
        auto grid = makeGrid(int(c.key1.size()) + 1, 3);
        for (int i = 0; i < c.key1.size(); ++i) {
            grid->setTextMatrix(i + 1, 0, QStringLiteral("r%1").arg(i + 1));
            grid->setTextMatrix(i + 1, 1, c.key1[i]);
            // value() gives an empty string past the end of the list, so cases without a second
            // key need no padding; indexing would be out of range.
            grid->setTextMatrix(i + 1, 2, c.key2.value(i));
        }
        grid->setRow(c.row);
        grid->setCol(c.col);
        grid->setRowSel(c.rowSel);
        grid->setColSel(c.colSel);
        // Assigning the code performs the sort at once, on the rows between Row and RowSel in
        // either direction, so the block must be complete by now.
        grid->setSort(c.code);
        EXPECT_EQ(column(*grid, 0), c.expected);
        EXPECT_EQ(grid->Row(), c.row) << "sorting moves rows, not the cursor";
        EXPECT_EQ(grid->RowSel(), c.rowSel);
    }
}

TEST(FlexGridSort, FormatsAndHeightsTravelWithTheirRows)
{
    auto grid = makeGrid(4, 2);
    grid->setTextMatrix(1, 1, "b");
    grid->setTextMatrix(2, 1, "a");
    grid->setRow(1);
    // Just cell 1,1 is coloured, while the height set next belongs to the whole row; both have to
    // arrive in row 2 with the text "b".
    grid->setCellBackColor(FlexGrid::rgb(1, 2, 3));
    grid->setRowHeight(1, 600);
    // The block covers rows 1 and 2, so the sort swaps exactly these two and leaves the empty key
    // in row 3 out of it.
    grid->setRowSel(2);
    grid->setSort(FlexGrid::SortGenericAscending);
    EXPECT_EQ(grid->TextMatrix(2, 1), "b");
    grid->setRow(2);
    EXPECT_EQ(grid->CellBackColor(), FlexGrid::rgb(1, 2, 3));
    EXPECT_EQ(grid->RowHeight(2), 600);
    // Row 1 now holds the former row 2 and has its ordinary height, so heights are exchanged with
    // the rows and not merely copied.
    EXPECT_EQ(grid->RowHeight(1), 300);
}

TEST(FlexGridGeometry, PositionsAreTwipsAndHiddenColumnsTakeNoRoom)
{
    auto grid = makeGrid();
    EXPECT_EQ(grid->ColPos(0), 0);
    EXPECT_EQ(grid->ColPos(3), 3 * 1200);
    EXPECT_EQ(grid->RowPos(4), 4 * 300);

    // A hidden column keeps a position but adds nothing to the sum: columns 0 and 1 end at 2400,
    // where both column 2 and column 3 now start.
    grid->setColWidth(2, 0);
    EXPECT_EQ(grid->ColWidth(2), 0);
    EXPECT_EQ(grid->ColPos(2), 2400);
    EXPECT_EQ(grid->ColPos(3), 2400) << "the column after a hidden one takes its place";
    EXPECT_FALSE(grid->ColIsVisible(2));
    // Code may put the cursor into a hidden column, unlike the keyboard; the cell properties then
    // report a width of 0.
    grid->setRow(3);
    grid->setCol(2);
    EXPECT_EQ(grid->CellWidth(), 0);
    grid->setCol(3);
    EXPECT_EQ(grid->CellLeft(), 2400);
    EXPECT_EQ(grid->CellTop(), 900);
    EXPECT_EQ(grid->CellWidth(), 1200);
    EXPECT_EQ(grid->CellHeight(), 300);

    grid->setColWidth(2, -1);
    EXPECT_EQ(grid->ColWidth(2), 1200) << "-1 restores the default width";
    // 1207 twips are a little over 80 px, and the fraction is dropped: 80 * 15 gives 1200 again.
    grid->setColWidth(4, 1207);
    EXPECT_EQ(grid->ColWidth(4), 1200) << "sizes are whole pixels";
    // The minimum of 375 twips is 25 px and lifts the ordinary 300 of row 5. A height of 0 means
    // hidden and is exempt, otherwise setting a minimum would bring hidden rows back.
    grid->setRowHeightMin(375);
    EXPECT_EQ(grid->RowHeight(5), 375);
    grid->setRowHeight(6, 0);
    EXPECT_EQ(grid->RowHeight(6), 0) << "a hidden row stays hidden under the minimum height";
    EXPECT_FALSE(grid->RowIsVisible(6));
}

TEST(FlexGridScrolling, TopRowScrollsWithinTheLastPage)
{
    struct Case
    {
        const char *name;
        // The last page starts at 30 - 9 = 21 and shows rows 21 to 29; larger requests are held
        // there, smaller ones at row 1.
        int topRow, expectedTop;
        const char *events;
    };
    // 30 rows: one fixed row of 20 px, then 9 rows of 20 px fill the 200 px view.
    const Case cases[] = {
        {"a row in the middle becomes the top row", 5, 5, "Scroll(5)"},
        {"beyond the end stops at the last page", 100, 21, "Scroll(21)"},
        {"the last row shows the last page", 29, 21, "Scroll(21)"},
        {"into the fixed rows stops at the first scrolled row", 0, 1, ""},
        {"the current top row raises no event", 1, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = makeGrid(30, 5);
        // The log begins before the assignment, so an empty text proves that a top row which did
        // not change raised no Scroll.
        EventLog log(*grid);
        grid->setTopRow(c.topRow);
        EXPECT_EQ(grid->TopRow(), c.expectedTop);
        EXPECT_EQ(log.text(), QString::fromLatin1(c.events));
        const int top = grid->TopRow();
        EXPECT_EQ(grid->RowPos(top), 300) << "the top row sits under the fixed row";
        EXPECT_EQ(grid->RowPos(0), 0);
        EXPECT_TRUE(grid->RowIsVisible(0));
        // When the top row is 1, the row above it is the fixed row, which stays in view; the
        // second condition exempts that case.
        EXPECT_FALSE(grid->RowIsVisible(top - 1) && top - 1 >= 1);
        EXPECT_TRUE(grid->RowIsVisible(top + 8));
        // At the last page this asks for row 30, which does not exist and must read as not
        // visible.
        EXPECT_FALSE(grid->RowIsVisible(top + 9));
    }
}

TEST(FlexGridScrolling, PartlyShownRowsCountAsVisibleAndShrinkingPullsTheViewBack)
{
    auto grid = makeGrid(30, 5);
    // The extra 10 px leave room for nine and a half rows under the fixed one, and row 10 begins
    // at pixel 200.
    grid->resize(400, 210);
    QApplication::processEvents();
    EXPECT_TRUE(grid->RowIsVisible(10)) << "row 10 shows 10 of its 20 pixels";
    EXPECT_FALSE(grid->RowIsVisible(11));
    EXPECT_FALSE(grid->RowIsVisible(30)) << "no such row";

    // The half row does not count towards the page: the last page is still reckoned with nine
    // whole rows, giving 30 - 9 = 21.
    grid->setTopRow(25);
    EXPECT_EQ(grid->TopRow(), 21);
    EventLog log(*grid);
    // With 15 rows the last page starts at 15 - 9 = 6, so a top row of 21 can no longer stand. The
    // grid corrects it by itself and reports this as one Scroll.
    grid->setRows(15);
    EXPECT_EQ(grid->TopRow(), 6);
    EXPECT_EQ(log.text(), "Scroll(6)");
}

TEST(FlexGridScrolling, AGridNotShownYetScrollsByItsOwnSize)
{
    FlexGrid grid;
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setRows(30);
    grid.setRowHeight(-1, 300);
    // Qt holds back the resize event of a widget until it is shown, so the page size has to come
    // from the grid's current size and not from what such an event last stored.
    grid.resize(400, 200);
    grid.setTopRow(100);
    EXPECT_EQ(grid.TopRow(), 21);
    EXPECT_TRUE(grid.RowIsVisible(29));
    EXPECT_FALSE(grid.RowIsVisible(20));
}

TEST(FlexGridScrolling, ScrollBarsFollowTopRowAndMoveIt)
{
    // Eight columns of 80 px need 640 px, more than the view is wide, so both scroll bars have
    // something to scroll.
    auto grid = makeGrid(30, 8);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QApplication::processEvents();
    QScrollBar *vs = grid->verticalScrollBar();
    QScrollBar *hs = grid->horizontalScrollBar();
    // The horizontal bar takes some height, and how much depends on the style, so the page is
    // worked out from the real viewport instead of a fixed nine rows.
    const int pageRows = (grid->viewport()->height() - 20) / 20; // whole rows under the fixed row
    EXPECT_EQ(vs->maximum(), 29 - pageRows) << "one step a row, up to the last page";
    EXPECT_GT(hs->maximum(), 0);

    grid->setTopRow(7);
    // The bar counts from 0 while scrolled rows start after the fixed one, so top row 7 is value
    // 6, and value 2 below is top row 3.
    EXPECT_EQ(vs->value(), 6);
    EventLog log(*grid);
    vs->setValue(2);
    EXPECT_EQ(grid->TopRow(), 3);
    hs->setValue(1);
    EXPECT_EQ(grid->LeftCol(), 2);
    EXPECT_EQ(grid->ColPos(2), 1200) << "the scrolled column sits right of the fixed one";
    // Scrolling sideways raises Scroll as well. The log writes the top row, which stays at 3, so
    // the same text appears twice.
    EXPECT_EQ(log.text(), "Scroll(3) Scroll(3)");
}

TEST(FlexGridScrolling, WheelStepsOneRowAndStopsAtBothEnds)
{
    auto grid = makeGrid(30, 5);
    EventLog log(*grid);
    // 120 is one notch of a usual wheel; negative turns towards the user and moves down the list.
    // The top row goes 1, 2, 1, and the third step finds nothing above and raises no event.
    grid->scrollByWheel(-120);
    EXPECT_EQ(grid->TopRow(), 2);
    grid->scrollByWheel(120);
    grid->scrollByWheel(120);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(log.text(), "Scroll(2) Scroll(1)") << "away from the user at the top does nothing";

    // The same notch as a real event, sent to the viewport, to show that wheel input there reaches
    // the scrolling tried directly above.
    QWheelEvent down(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &down);
    EXPECT_EQ(grid->TopRow(), 2) << "a wheel event over the grid scrolls it";

    // Four rows of 20 px take 80 px of the view, so the last page begins at row 1 and there is
    // nowhere to scroll.
    auto shortGrid = makeGrid(4, 5);
    EventLog shortLog(*shortGrid);
    shortGrid->scrollByWheel(-120);
    EXPECT_EQ(shortGrid->TopRow(), 1) << "the end of the list is well in view";
    EXPECT_EQ(shortLog.text(), "");
}

TEST(FlexGridRows, AddRemoveAndMoveRows)
{
    struct Case
    {
        const char *name;
        std::function<void(FlexGrid &)> edit;
        QStringList ids;
    };
    // Indices count the fixed row: AddItem at 2 lands between a and b. For insertEmptyRows an
    // index equal to the row count, here 4, still appends, while 5 is refused. A batch removal
    // that runs past the end is cut short, so removeRows(2, 9) takes just b and c.
    const Case cases[] = {
        {"AddItem appends by default", [](FlexGrid &g) { g.AddItem("x\ty"); }, {"h", "a", "b", "c", "x"}},
        {"AddItem inserts at an index", [](FlexGrid &g) { g.AddItem("x", 2); }, {"h", "a", "x", "b", "c"}},
        {"AddItem at an index past the end is ignored", [](FlexGrid &g) { g.AddItem("x", 9); },
         {"h", "a", "b", "c"}},
        {"RemoveItem closes the gap", [](FlexGrid &g) { g.RemoveItem(1); }, {"h", "b", "c"}},
        {"RemoveItem of a missing row is ignored", [](FlexGrid &g) { g.RemoveItem(4); }, {"h", "a", "b", "c"}},
        {"RowPosition moves a row up", [](FlexGrid &g) { g.setRowPosition(3, 1); }, {"h", "c", "a", "b"}},
        {"RowPosition moves a row down", [](FlexGrid &g) { g.setRowPosition(1, 3); }, {"h", "b", "c", "a"}},
        {"insertEmptyRows puts a batch at an index", [](FlexGrid &g) { g.insertEmptyRows(2, 2); },
         {"h", "a", "", "", "b", "c"}},
        {"insertEmptyRows at the end", [](FlexGrid &g) { g.insertEmptyRows(4, 1); }, {"h", "a", "b", "c", ""}},
        {"insertEmptyRows past the end is ignored", [](FlexGrid &g) { g.insertEmptyRows(5, 1); },
         {"h", "a", "b", "c"}},
        {"removeRows closes the gap of a batch", [](FlexGrid &g) { g.removeRows(1, 2); }, {"h", "c"}},
        {"removeRows stops at the last row", [](FlexGrid &g) { g.removeRows(2, 9); }, {"h", "a"}},
        {"removeRows of a missing row is ignored", [](FlexGrid &g) { g.removeRows(4, 1); }, {"h", "a", "b", "c"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = makeGrid(4, 3);
        const QStringList ids = {"h", "a", "b", "c"};
        for (int r = 0; r < 4; ++r)
            grid->setTextMatrix(r, 0, ids[r]);
        c.edit(*grid);
        QStringList got;
        for (int r = 0; r < grid->Rows(); ++r)
            got << grid->TextMatrix(r, 0);
        EXPECT_EQ(got, c.ids);
    }

    auto grid = makeGrid(4, 3);
    // Tabs separate the cells of a new row: p, q and r fill columns 0 to 2, and s has no column to
    // go to.
    grid->AddItem("p\tq\tr\ts", 1);
    EXPECT_EQ(grid->TextMatrix(1, 2), "r") << "texts beyond the last column are dropped";
    grid->AddItem("only", 1);
    EXPECT_EQ(grid->TextMatrix(1, 1), "") << "cells after the given texts are empty";
    // Two added rows make six, so row 5 is the last. Removing it would leave the cursor outside
    // the grid, and it is pulled back to row 4.
    grid->setRow(5);
    grid->RemoveItem(5);
    EXPECT_EQ(grid->Row(), 4) << "removing the current last row moves the cursor onto the new last row";

    // A batch keeps the geometry of the rows after it as single adds would.
    auto batch = makeGrid(4, 3);
    // The tall row is the last one, so three rows inserted at 1 must carry its height from row 3
    // to row 6.
    batch->setRowHeight(3, 600);
    batch->insertEmptyRows(1, 3);
    EXPECT_EQ(batch->Rows(), 7);
    EXPECT_EQ(batch->RowHeight(6), 600);
    // Each row must start where the one before it ends; this fails if the height moved but the
    // positions behind the inserted rows were not worked out again.
    EXPECT_EQ(batch->RowPos(6), batch->RowPos(5) + batch->RowHeight(5));
    EXPECT_EQ(batch->TextMatrix(2, 2), "");
    // The cursor stands on row 6 when rows 1 to 3 go; four rows remain, so it has to end on row 3.
    batch->setRow(6);
    batch->removeRows(1, 3);
    EXPECT_EQ(batch->Rows(), 4);
    EXPECT_EQ(batch->RowHeight(3), 600);
    EXPECT_EQ(batch->Row(), 3) << "a removed batch moves the cursor onto the new last row";
}

TEST(FlexGridRows, ThousandsOfRowsStayCheapToAddressAndSort)
{
    auto grid = makeGrid(2, 3);
    // Painting is held off while the rows are filled in and switched on again before scrolling and
    // grabbing.
    grid->setRedraw(false);
    const int n = 20000;
    grid->setRows(n / 2 + 1);
    for (int r = 1; r <= n / 2; ++r)
        grid->setTextMatrix(r, 1, QString::number(r));
    for (int r = n / 2 + 1; r <= n; ++r) {
        // The leading tab leaves column 0 empty and puts the number into column 1, where the first
        // half has its numbers too.
        grid->AddItem(QStringLiteral("\t%1").arg(r));
        // Asking for a position after each of the 10000 adds stops the grid from putting off its
        // layout to the end; working out all rows anew each time would make the cost quadratic.
        // The assertion ends the test at the first wrong answer instead of reporting thousands.
        ASSERT_EQ(grid->RowPos(1), 300); // a geometry query between adds stays cheap
    }
    ASSERT_EQ(grid->Rows(), n + 1);
    grid->setRedraw(true);
    grid->setTopRow(n);
    // 20001 rows less a page of nine put the last top row at 19992, which is n - 8. The last row
    // is then the ninth under the fixed one and starts at 300 + 8 * 300 = 2700 twips.
    EXPECT_EQ(grid->TopRow(), n - 8);
    EXPECT_EQ(grid->RowPos(n), 9 * 300);
    EXPECT_FALSE(grid->RowIsVisible(n - 9));
    grid->setRow(1);
    // All 20000 data rows are selected and sorted by the number in column 1, so the order turns
    // round completely: 20000 comes first and 1 last.
    grid->setRowSel(n);
    grid->setSort(FlexGrid::SortGenericDescending);
    EXPECT_EQ(grid->TextMatrix(1, 1), QString::number(n));
    EXPECT_EQ(grid->TextMatrix(n, 1), "1");
    const QImage shot = grid->grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

TEST(FlexGridCellFormatAt, FormatsOneCellWithoutMovingOrEvents)
{
    auto grid = makeGrid();
    grid->setRow(2);
    grid->setCol(1);
    EventLog log(*grid);
    QPixmap mark(6, 12);
    mark.fill(Qt::red);
    // The values are back colour, text colour, alignment, picture and picture alignment. They go
    // straight to cell 5,3, while the cursor waits at 2,1 and the log stays empty.
    grid->setCellFormatAt(5, 3, {FlexGrid::rgb(195, 195, 195), 255, FlexGrid::AlignRightCenter, mark,
                                 FlexGrid::AlignLeftCenter});
    grid->setCellFormatAt(99, 3, {1, 1, 1, QPixmap(), 1}); // outside: ignored
    EXPECT_EQ(log.text(), QString());
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    // The format can be read back only through the current cell, so the cursor moves now, after
    // the checks that the call itself moved nothing and raised nothing.
    grid->setRow(5);
    grid->setCol(3);
    EXPECT_EQ(grid->CellBackColor(), FlexGrid::rgb(195, 195, 195));
    EXPECT_EQ(grid->CellForeColor(), 255);
    EXPECT_EQ(grid->CellAlignment(), int(FlexGrid::AlignRightCenter));
    EXPECT_EQ(grid->CellPicture().size(), QSize(6, 12));
    // The format call carries no text, so the cell must still show the one it was filled with.
    EXPECT_EQ(grid->TextMatrix(5, 3), QStringLiteral("5,3"));
}
