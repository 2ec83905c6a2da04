// The grid driven as a student drives it, on the offscreen platform: clicks
// on cells and headers, keys that move the cell, characters that handlers
// replace or swallow, and a picture of a filled grid for the reviewer.

#include "flexgridtestsupport.h"

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using flexgridtest::EventLog;
using platform::FlexGrid;

namespace {

// A window holding the grid (10 x 5 cells of 80 x 20 px, one fixed row and
// column, no scroll bars) and a text box after it in the focus chain.
class FlexGridWindow : public ::testing::Test
{
protected:
    // Grid and text box are created without a parent; addWidget gives them to the window, which
    // deletes them with the fixture, so the two raw pointers own nothing.
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        grid = new FlexGrid;
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setRows(10);
        grid->setCols(5);
        // Sizes are in twips, 15 to the pixel: 300 is 20 px and 1200 is 80 px. Index -1 addresses
        // all rows or columns instead of one.
        grid->setRowHeight(-1, 300);
        grid->setColWidth(-1, 1200);
        // 5 columns of 80 px and 10 rows of 20 px fill 400 x 200 exactly, so no cell is clipped
        // and the pixel arithmetic in centre() holds. Changing a count or size here means changing
        // that too.
        grid->setFixedSize(400, 200);
        layout->addWidget(grid);
        next = new QLineEdit;
        layout->addWidget(next);
        window.show();
        // A widget has keyboard focus only in the active window, so activation comes before
        // setFocus. Running the event loop then settles the show and focus events before a test
        // attaches its log.
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        QApplication::processEvents();
    }

    // Centre of a cell in grid pixels (top row 1, left column 1).
    static QPoint centre(int row, int col) { return QPoint(col * 80 + 40, row * 20 + 10); }

    // Mouse events go to the viewport, the child widget that receives them in a Qt scroll area,
    // while the key tests send their events to the grid itself.
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(grid->viewport(), button, mods, centre(row, col));
    }

    QWidget window;
    FlexGrid *grid = nullptr;
    QLineEdit *next = nullptr;
};

} // namespace

TEST_F(FlexGridWindow, LeftClickOnACellMovesTheCursorBeforeMouseDown)
{
    ASSERT_TRUE(grid->hasFocus());
    // The log is attached once the fixture has settled, so its text starts with what the click
    // causes.
    EventLog log(*grid);
    click(3, 2);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->MouseRow(), 3);
    EXPECT_EQ(grid->MouseCol(), 2);
    // Cell events carry Row,Col/RowSel,ColSel and mouse events carry button, shift state and
    // twips. Cell 3,2 has its centre at pixel 200,70, which is 3000,1050. Leave still reports the
    // old cell, and the cursor has arrived before Down is raised.
    EXPECT_EQ(log.text(), "Leave(1,1/1,1) RowColChange(3,2/3,2) Enter(3,2/3,2) "
                          "Down(b1,s0,3000,1050) Up(b1,s0,3000,1050) Click");
}

TEST_F(FlexGridWindow, ClicksThatDoNotMoveTheCursor)
{
    struct Case
    {
        const char *name;
        int row, col;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        // The far corner of the block expected afterwards; 1,1 means that the selection is still
        // the single current cell.
        int rowSel, colSel;
        const char *events;
    };
    // The coordinates follow from centre(): cell 4,0 is hit at pixel 40,90, which gives 600,1350.
    // The right button shows as b2 and a held Shift as s1.
    const Case cases[] = {
        {"a column header is reported, not entered", 0, 2, Qt::LeftButton, {}, 1, 1,
         "Down(b1,s0,3000,150) Up(b1,s0,3000,150) Click"},
        {"a row header is reported, not entered", 4, 0, Qt::LeftButton, {}, 1, 1,
         "Down(b1,s0,600,1350) Up(b1,s0,600,1350) Click"},
        {"the right button leaves the cursor and gives no Click", 5, 3, Qt::RightButton, {}, 1, 1,
         "Down(b2,s0,4200,1650) Up(b2,s0,4200,1650)"},
        {"Shift extends the block from the cursor", 4, 3, Qt::LeftButton, Qt::ShiftModifier, 4, 3,
         "Down(b1,s1,4200,1350) Up(b1,s1,4200,1350) Click"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning Row collapses the block even when the value stays the same, so a case starts
        // from the single cell 1,1 whatever the case before it selected.
        grid->setRow(1);
        grid->setCol(1);
        EventLog log(*grid);
        click(c.row, c.col, c.button, c.mods);
        // The cursor stays at 1,1 in all four cases, while MouseRow and MouseCol name the cell
        // that was hit, fixed or not.
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), 1);
        EXPECT_EQ(grid->RowSel(), c.rowSel);
        EXPECT_EQ(grid->ColSel(), c.colSel);
        EXPECT_EQ(grid->MouseRow(), c.row);
        EXPECT_EQ(grid->MouseCol(), c.col);
        EXPECT_EQ(log.text(), QString::fromLatin1(c.events));
    }
}

TEST_F(FlexGridWindow, DoubleClickReportsDblClickAndNoSecondClick)
{
    EventLog log(*grid);
    // What the window system delivers: press, release, double-click, release.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2, 1));
    // This delivers the double-click alone, without a press of its own, so the release has to be
    // sent separately. The log therefore ends with DblClick and a second Up, with no second Down
    // or Click between them.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(2, 1));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(2, 1));
    EXPECT_EQ(log.text(), "Leave(1,1/1,1) RowColChange(2,1/2,1) Enter(2,1/2,1) "
                          "Down(b1,s0,1800,750) Up(b1,s0,1800,750) Click DblClick Up(b1,s0,1800,750)");
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(FlexGridWindow, HiddenColumnsAreSkippedByMouseAndKeys)
{
    // With column 2 at no width, column 3 spans pixels 160 to 239 instead of 240 to 319. The click
    // helper knows nothing of this and still aims at x 200.
    grid->setColWidth(2, 0);
    click(1, 2); // x 200 now lies in column 3, which took column 2's place
    EXPECT_EQ(grid->MouseCol(), 3);
    EXPECT_EQ(grid->Col(), 3);
    // From column 3 the next column to the left has no width, so the cursor must go on to column 1
    // and not stop where nobody could see it.
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->Col(), 1) << "Left jumps over the hidden column";
}

TEST_F(FlexGridWindow, KeysMoveTheCursorAfterKeyDownUnlessItIsCleared)
{
    EventLog log(*grid);
    QTest::keyClick(grid, Qt::Key_Down);
    // KeyDown comes first because its handlers may still veto the move; the cell events follow
    // once the key has been let through. 40 is the key code reported for Down, and the second
    // number is the shift state.
    EXPECT_EQ(log.text(), "KeyDown(40,0) Leave(1,1/1,1) RowColChange(2,1/2,1) Enter(2,1/2,1)");
    EXPECT_EQ(grid->Row(), 2);

    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->ColSel(), 2) << "Shift moves the far corner only";

    // The key code is passed by reference, so writing 0 into it tells the grid to drop the key.
    // The handler stays connected until the disconnect below, or the later Down would prove
    // nothing about the last row.
    auto blocker = QObject::connect(grid, &FlexGrid::KeyDown, [](int &key, int) {
        if (key == 40)
            key = 0;
    });
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2) << "a handler that clears the key code keeps the cursor";
    QObject::disconnect(blocker);

    // Moving by code raises cell events of its own; clearing the log afterwards leaves just what
    // the next key press causes. Row 9 is the last of rows 0 to 9.
    grid->setRow(9);
    log.clear();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 9) << "the last row stays";
    EXPECT_EQ(log.text(), "KeyDown(40,0)");

    // Ctrl+Home goes to the first cell outside the fixed row and column, not to 0,0. Up from there
    // finds only the fixed row above and leaves the cursor alone.
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1) << "keys never enter the fixed row";
}

TEST_F(FlexGridWindow, KeyPressCodesAndHandlersThatReplaceThem)
{
    struct Case
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *events;
    };
    // KeyDown reports the key, KeyPress the character typed: the A key is 65 either way, but types
    // 97 without Shift and 65 with it. keyClick presses Ctrl itself before B, hence the extra
    // KeyDown(17,2), and Ctrl+B types 2, as B is the second letter.
    const Case cases[] = {
        {"a letter", Qt::Key_A, {}, "KeyDown(65,0) KeyPress(97)"},
        {"Shift and a letter types the shifted text", Qt::Key_A, Qt::ShiftModifier, "KeyDown(65,1) KeyPress(65)"},
        {"Ctrl and a letter gives a control character", Qt::Key_B, Qt::ControlModifier, "KeyDown(17,2) KeyDown(66,2) KeyPress(2)"},
        {"Enter", Qt::Key_Return, {}, "KeyDown(13,0) KeyPress(13)"},
        {"Escape", Qt::Key_Escape, {}, "KeyDown(27,0) KeyPress(27)"},
        {"Delete types nothing", Qt::Key_Delete, {}, "KeyDown(46,0)"},
        {"F2 types nothing", Qt::Key_F2, {}, "KeyDown(113,0)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log(*grid);
        // The hand-built event carries the text "A" and is a single press, so no KeyDown for the
        // Shift key appears, unlike in the Ctrl case.
        if (c.mods & Qt::ShiftModifier) {
            // As the keyboard layout delivers it: the shifted character.
            QKeyEvent press(QEvent::KeyPress, c.key, c.mods, QStringLiteral("A"));
            QApplication::sendEvent(grid, &press);
        } else {
            QTest::keyClick(grid, c.key, c.mods);
        }
        EXPECT_EQ(log.text(), QString::fromLatin1(c.events));
    }

    // A handler upper-cases; a later handler and the grid see its answer.
    QObject::connect(grid, &FlexGrid::KeyPress, [](int &ch) {
        // The character is a reference shared by the handlers: 'q' is 113, and 113 - 32 gives 81,
        // which is 'Q'.
        if (ch >= 'a' && ch <= 'z')
            ch -= 32;
    });
    int seen = 0;
    // Qt calls directly connected handlers in the order of connection, so this one has to be
    // connected second to receive the replaced character.
    QObject::connect(grid, &FlexGrid::KeyPress, [&seen](int &ch) { seen = ch; });
    QTest::keyClick(grid, Qt::Key_Q);
    EXPECT_EQ(seen, 'Q');
}

TEST_F(FlexGridWindow, TabMovesTheFocusOnlyWhenNoHandlerSwallowsIt)
{
    EventLog log(*grid);
    // The log was created before this handler, so it records the 9 before the handler turns it
    // into 0.
    auto swallow = QObject::connect(grid, &FlexGrid::KeyPress, [](int &ch) {
        if (ch == 9)
            ch = 0;
    });
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(log.text(), "KeyDown(9,0) KeyPress(9)");
    EXPECT_TRUE(grid->hasFocus()) << "a swallowed Tab stays in the grid";

    QObject::disconnect(swallow);
    log.clear();
    // With the handler gone the same key events are raised, and then the focus passes to the text
    // box. LostFocus comes last, so KeyPress handlers have had their say before the focus moves.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(log.text(), "KeyDown(9,0) KeyPress(9) LostFocus");
}

TEST_F(FlexGridWindow, KeyboardMovesScrollTheCursorIntoView)
{
    grid->setRows(30);
    // The 200 px view holds the fixed row and nine more, rows 1 to 9, so row 9 is the last one
    // that needs no scrolling.
    grid->setRow(9);
    EventLog log(*grid);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 10);
    EXPECT_EQ(grid->TopRow(), 2);
    // The cell events of the move come earlier in the log; what matters here is that Scroll is the
    // last event and carries the new top row.
    EXPECT_TRUE(log.text().endsWith("Scroll(2)")) << log.text().toStdString();
    // A page is the nine scrolled rows, so the cursor goes from 10 to 19. The view then shows rows
    // 11 to 19, which explains the top row of 11 expected below.
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid->Row(), 19);
    EXPECT_TRUE(grid->RowIsVisible(19));
    grid->setRow(25);
    EXPECT_EQ(grid->TopRow(), 11) << "code that sets Row does not scroll";
}

TEST_F(FlexGridWindow, DragOverAndDropReportTheCellUnderThePointer)
{
    // A plain object is enough as the drag source, since the handlers merely compare its address
    // with the one the signal passes on.
    QObject source;
    QStringList events;
    QObject::connect(grid, &FlexGrid::DragOver, [&](QObject *s, int x, int y, int state) {
        events << QStringLiteral("over %1 %2 %3 %4").arg(s == &source).arg(x).arg(y).arg(state);
    });
    QObject::connect(grid, &FlexGrid::DragDrop, [&](QObject *s, int x, int y) {
        // MouseRow is read inside the handler, so the grid must have updated it before it raises
        // DragDrop.
        events << QStringLiteral("drop %1 %2 %3 row %4").arg(s == &source).arg(x).arg(y).arg(grid->MouseRow());
    });
    // Points go in as pixels and come out as twips: 10,65 becomes 150,975, and y 65 lies in row 3.
    // The drop at y 130 becomes 1950 and lies in row 6.
    grid->reportDragOver(&source, QPoint(10, 65), FlexGrid::DragStateOver);
    EXPECT_EQ(grid->MouseRow(), 3);
    grid->reportDragDrop(&source, QPoint(10, 130));
    EXPECT_EQ(events, QStringList({"over 1 150 975 2", "drop 1 150 1950 row 6"}));
}

TEST(FlexGridDemo, FilledGridPaintsColoursPicturesAndBoldText)
{
    auto grid = flexgridtest::makeGrid(12, 6);
    grid->setTopRow(1);
    const QStringList headers = {"", "Name", "Value", "Style", "Data Type", "Description"};
    for (int c = 0; c < headers.size(); ++c)
        grid->setTextMatrix(0, c, headers[c]);
    for (int r = 1; r < grid->Rows(); ++r) {
        grid->setTextMatrix(r, 1, QStringLiteral("    Tag_%1").arg(r));
        grid->setTextMatrix(r, 2, QString::number(r * 17 - 40));
        grid->setTextMatrix(r, 3, "Decimal");
        grid->setTextMatrix(r, 4, "DINT");
        grid->setTextMatrix(r, 5, QStringLiteral("row %1 description that is longer than its cell").arg(r));
    }
    // 2400 twips are 160 px, so the columns add up to 5 * 80 + 160 = 560 px and the 12 rows to 240
    // px. The resize below shows the whole grid without scrolling.
    grid->setColWidth(5, 2400);
    grid->resize(560, 240);
    QApplication::processEvents();
    // From here on a cell property applies to the whole selected block, so the selection has to be
    // right before each colour or font call.
    grid->setFillStyle(FlexGrid::FillRepeat);
    // Ordinary cells white, a locked column grey, a painted selection dark.
    grid->setRow(1);
    grid->setCol(1);
    grid->setRowSel(11);
    grid->setColSel(5);
    grid->setCellBackColor(FlexGrid::rgb(255, 255, 255));
    grid->setCellForeColor(1);
    // Assigning Col collapses the block to cell 1,4, so RowSel is set again to cover rows 1 to 11
    // of this one column.
    grid->setCol(4);
    grid->setRowSel(11);
    grid->setCellBackColor(FlexGrid::rgb(160, 160, 160));
    // The dark block is painted after the grey column and overrides it where they cross, in rows 4
    // and 5. Row and Col go before RowSel and ColSel because they would collapse a block already
    // drawn.
    grid->setRow(4);
    grid->setCol(1);
    grid->setRowSel(5);
    grid->setColSel(5);
    grid->setCellBackColor(1);
    grid->setCellForeColor(FlexGrid::rgb(255, 255, 255));
    grid->setCellFontBold(true);
    QPixmap plus(9, 9);
    plus.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixmap is handed to the grid; a pixmap
        // should not be copied while it is being painted on.
        QPainter p(&plus);
        p.setPen(Qt::black);
        p.drawRect(0, 0, 8, 8);
        p.drawLine(2, 4, 6, 4);
        p.drawLine(4, 2, 4, 6);
    }
    // Assigning Row and Col leaves a block of one cell, so the picture lands in 2,1 alone although
    // repeat fill is still on.
    grid->setRow(2);
    grid->setCol(1);
    grid->setCellPicture(plus);
    grid->setCellPictureAlignment(FlexGrid::AlignLeftCenter);
    // The cursor is parked in row 7, away from the pixels sampled below, so the heavy focus
    // rectangle cannot cover them.
    grid->setRow(7);
    grid->setCol(2);
    grid->setFocusRect(FlexGrid::FocusRectHeavy);

    // A fixed 32-bit format makes the pixel values comparable with exact colours, whatever format
    // the platform grabs in.
    const QImage shot = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString path = QDir::current().filePath("flexgrid-demo.png");
    ASSERT_TRUE(shot.save(path)) << path.toStdString();

    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            colours.insert(shot.pixel(x, y));
    EXPECT_GE(colours.size(), 5) << "the picture is not blank";
    // Samples sit near cell edges to miss the text: this one is 3 px below the top of cell 3,4.
    // The next lies in cell 4,3, where colour value 1 appears as red 1, because red is the low
    // byte of a colour number.
    EXPECT_EQ(QColor(shot.pixel(4 * 80 + 40, 3 * 20 + 3)), QColor(160, 160, 160)) << "locked column";
    EXPECT_EQ(QColor(shot.pixel(3 * 80 + 75, 4 * 20 + 1)), QColor(1, 0, 0)) << "painted selection";
    EXPECT_EQ(QColor(shot.pixel(80, 2 * 20 + 10)), QColor(Qt::black)) << "the picture's frame";
    EXPECT_EQ(QColor(shot.pixel(10, 10)), FlexGrid::toQColor(grid->BackColorFixed())) << "fixed corner cell";
}
