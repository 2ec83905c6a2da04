/*
 * Sends mouse and key input to a live monitor window loaded with the Mixer definition and checks
 * what the grid selects, paints, edits, offers in menus and copies. The fixture fills the
 * simulator and session, shows the window and runs its load. The helpers then turn a row and
 * column into a viewport point and deliver the Qt events there. Results are read back from cell
 * colours, the grid controller's row selection, the regions reported to the recording host, the
 * scripted menus and the simulator's own parameter tables. The window works on the same simulator,
 * session and value source that a test changes, so data edited mid-test shows only after the
 * window is prepared again.
 */
#include "../../monitor/monitorfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "tests/support/onscreenmodals.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using platform::FlexGrid;

namespace {

// Keeps the reported menu regions in call order, so a test reads the latest one with
// regions.back(); the other callbacks have no effect on a test.
class RecordingHost : public AOIMonitorHost {
public:
    void closeTagViews() override {}
    void unloadOtherPanes() override {}
    void showDataContext(int) override {}
    bool dataContextShown() const override { return true; }
    void editMenuState(const QString &region) override { regions << region; }
    QStringList regions;
};

// Every command of both menus offered, to see the states the rows give.
class AllCommands : public aoi::MonitorMenuCommands {
public:
    // Classifies two type names of the fixture and leaves the rest as Other. The Rec row relies on
    // this: its type Tank is a DataType, which turns its trend item into an "Edit "Tank" Data
    // Type" item.
    TypeKind typeKind(const QString &type) const override
    {
        return type == u"Tank" ? TypeKind::DataType : type == u"Valve" ? TypeKind::Instruction : TypeKind::Other;
    }
    // Offering everything means that an item found disabled was disabled by the menu's own rule
    // for the row, not by a lacking command.
    bool provides(const QString &, int) const override { return true; }
    void run(const QString &, int) override {}
};

// The highlight colour is 1, not 0. In the packing red + 256 * green + 65536 * blue used by the
// grey checks below, that is red 1 with no green or blue, so a comparison with 0 would miss it.
constexpr int kBlack = 1;

class MonitorSelectionTest : public ::testing::Test {
protected:
    MonitorSelectionTest() : values(sim)
    {
        // The data and the definition's name are in place before Form_Load runs, and the pending
        // show and layout events are processed last, so that cell positions are settled when a
        // test asks for them.
        monitorfixture::fillMixer(sim);
        session.NameComingIn = QStringLiteral("Mixer");
        window.resize(1100, 420);
        window.show();
        window.Form_Load();
        QApplication::processEvents();
    }
    // Returns the first data row whose name matches, trimmed because element rows are indented.
    // Row 0 holds the captions and doubles as the result for a missing name. The failure it
    // records does not stop the test, so callers go on with row 0.
    int rowOf(const char *name) const
    {
        const FlexGrid &g = window.grid();
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col::Name).trimmed() == QLatin1String(name))
                return r;
        ADD_FAILURE() << "no row " << name;
        return 0;
    }
    // Gives a viewport point inside a cell, 15 grid units to the pixel. The offset into the column
    // is half its width, ColWidth / 15 / 2: a width of 1500 is 100 pixels and gives 50. A narrow
    // column still gets 2 pixels. The row must be scrolled into view, or the point falls outside
    // the viewport.
    QPoint at(int row, int column) const
    {
        const FlexGrid &g = window.grid();
        return {g.ColPos(column) / 15 + std::max(2, g.ColWidth(column) / 30), g.RowPos(row) / 15 + 9};
    }
    // Separate from release, so that a test can look at the state in between or move the mouse
    // while the button is down.
    void press(int row, int column, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        QTest::mousePress(window.grid().viewport(), b, m, at(row, column));
    }
    void release(int row, int column, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(window.grid().viewport(), b, {}, at(row, column));
    }
    void click(int row, int column, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        press(row, column, b, m);
        release(row, column, b);
    }
    void moveTo(int row, int column)
    {
        // A move event has no button of its own; the held one goes in the set of pressed buttons,
        // which is what marks the move as a drag. sendEvent delivers it before returning, so the
        // effect can be checked on the next line.
        QMouseEvent move(QEvent::MouseMove, at(row, column), window.grid().viewport()->mapToGlobal(at(row, column)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(window.grid().viewport(), &move);
    }
    // The grid gives the back colour of its current cell only, so the current cell is moved to the
    // one asked for and then put back. NoCellEvents is set meanwhile to keep those moves from
    // being handled as a user's change of cell, which could alter the very highlight being
    // measured.
    int back(int row, int column) const
    {
        FlexGrid &g = window.grid();
        const int r = g.Row(), c = g.Col();
        session.NoCellEvents = true;
        g.setRow(row);
        g.setCol(column);
        const int colour = g.CellBackColor();
        g.setRow(r);
        g.setCol(c);
        session.NoCellEvents = false;
        return colour;
    }
    // The back colours of every data cell of columns 0 to 7.
    std::vector<int> colours() const
    {
        // Cells are stored row by row, eight to a row, so cell (r, c) is at (r - 1) * 8 + c; row
        // 2, column 3 is entry 11. Comparing two such lists also catches a change in the number of
        // rows.
        std::vector<int> all;
        for (int r = 1; r < window.grid().Rows(); ++r)
            for (int c = 0; c <= col::Description; ++c)
                all.push_back(back(r, c));
        return all;
    }
    // The rows come out in ascending order whatever the direction of the drag, so expected lists
    // must be ascending too.
    std::vector<int> selectedRows() const
    {
        std::vector<int> rows;
        for (int r = 1; r < window.grid().Rows(); ++r)
            if (window.gridController().rowSelected(r))
                rows.push_back(r);
        return rows;
    }
    // Calls the form's key handler directly, past Qt's key delivery. Tests that depend on that
    // delivery, such as those for arrow keys, F1 or Tab with focus, use QTest::keyClick instead.
    void typeOnGrid(int ascii)
    {
        int key = ascii;
        window.MSFlexGrid1_KeyPress(key);
    }

    // Members are built in this order and destroyed in reverse. The window comes last because it
    // is given the simulator, session, values and host, which therefore have to exist before it
    // and outlast it; the scripted dialogs and menus outlast it as well.
    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter menus;
    Simulator sim;
    monitorfixture::FakeValues values;
    // Mutable because back(), a const helper, has to switch NoCellEvents on and off.
    mutable MonitorSession session;
    RecordingHost host;
    frmAOIfv window{sim, session, values, host};
};

TEST_F(MonitorSelectionTest, HighlightsOfRowsBlocksColumnsAndTheWholeGridAndTheirClear)
{
    // The colours every repaint gives (a press that clears a highlight repaints).
    click(1, 0);
    click(1, col::Usage);
    const std::vector<int> plain = colours();
    const int speed = rowOf("Speed"), start = rowOf("Start"), tmr = rowOf("Tmr");
    // The block test needs Start between the other two. It goes further and expects exactly these
    // three rows, so the fixture must also keep them next to one another.
    ASSERT_LT(speed, start);
    ASSERT_LT(start, tmr);

    // A row header marks its row: header and columns 2 on black, the Name cell left as it was.
    click(speed, 0);
    EXPECT_EQ(selectedRows(), std::vector<int>{speed});
    EXPECT_EQ(back(speed, col::Usage), kBlack);
    EXPECT_EQ(back(speed, col::Description), kBlack);
    EXPECT_NE(back(speed, col::Name), kBlack);
    EXPECT_FALSE(window.rowMarker().isVisible()) << "no marker over a highlighted row";
    EXPECT_EQ(host.regions.back(), "SelRow");

    // Shift on another header: the block between, the pressed row the new anchor.
    click(tmr, 0, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (std::vector<int>{speed, start, tmr}));
    EXPECT_EQ(back(start, col::Name), kBlack);
    EXPECT_NE(back(tmr, col::Name), kBlack) << "the anchor's Name cell stands out";
    EXPECT_TRUE(window.gridState().RowBlockSel);

    // A data cell press clears it: every colour as the fill painted it.
    click(start, col::Usage);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(colours(), plain);
    EXPECT_EQ(host.regions.back(), "MSFG1");
    EXPECT_TRUE(window.rowMarker().isVisible()) << "the marker follows the current row";

    // A column header, then the corner.
    click(0, col::DataType);
    EXPECT_EQ(back(1, col::DataType), kBlack);
    // The first and last data rows stand for the whole column here.
    EXPECT_EQ(back(window.grid().Rows() - 1, col::DataType), kBlack);
    EXPECT_EQ(host.regions.back(), "SelCol");
    click(0, 0);
    EXPECT_EQ(back(0, col::Name), kBlack);
    EXPECT_EQ(back(speed, col::Value), kBlack);
    EXPECT_EQ(host.regions.back(), "TopCorner");
    // Called directly, with no press, the clear must restore the same colours as a press on a data
    // cell did above.
    window.ClearHighlight();
    EXPECT_EQ(colours(), plain);

    // Nothing highlighted: the clear touches nothing, the block flag included.
    window.gridState().RowBlockSel = true;
    window.ClearHighlight();
    EXPECT_TRUE(window.gridState().RowBlockSel);
}

TEST_F(MonitorSelectionTest, APressRepaintsValueStyleAndDescriptionByTheRepaintRule)
{
    struct Cell {
        const char *row;
        int column;
        int colour;
        const char *text; // nullptr: whatever the fill wrote
    };
    // Looks the row up by name at the time of the check, so the same helper works after the
    // parameter list has grown and the rows have moved.
    const auto check = [&](const char *context, const std::vector<Cell> &cells) {
        for (const Cell &c : cells) {
            SCOPED_TRACE(std::string(context) + ' ' + c.row + ' ' + std::to_string(c.column));
            const int r = rowOf(c.row);
            EXPECT_EQ(back(r, c.column), c.colour);
            if (c.text) {
                EXPECT_EQ(window.grid().TextMatrix(r, c.column), QString::fromUtf8(c.text));
            }
        }
    };
    // The first click highlights the row and the second clears it. That clearing is what repaints
    // the cells, so the colours checked next come from the repaint and not from the first fill.
    click(rowOf("Start"), 0);
    click(rowOf("Start"), col::Usage);
    check("definition", {
                            {"EnableIn", col::Value, kWhite, "1"},
                            {"Tmr", col::Value, kWhite, "{...}"},
                            {"Tmr", col::Style, kGrey, "{...}"},
                            {"Cnt", col::Value, kGrey, "??"},
                            {"Cnt", col::Style, kGrey, "{...}"},
                            {"Speed", col::Style, kWhite, "Hex"},
                            {"Speed", col::Description, kWhite, nullptr},
                        });

    // An InOut bound to a tag keeps its live value on white; one bound to a
    // structure shows none.
    sim.Types.AOIPars.insert(sim.Types.AOIPars.end() - 1,
                             monitorfixture::par(QStringLiteral("Ref"), QStringLiteral("DINT"), QStringLiteral("InOut"),
                                                 QStringLiteral("5")));
    // Binds Ref of the instance Mix1 to the tag Level. The live value is stored under the tag's
    // name, so the row must follow the binding from Ref to Level to 31; showing the default 5
    // would mean that it was ignored.
    sim.AOIProps.push_back(monitorfixture::prop(QStringLiteral("Mix1"), QStringLiteral("Ref"), QStringLiteral("DINT"),
                                                QStringLiteral("InOut"), QStringLiteral("Level")));
    values.live[QStringLiteral("Level")] = QStringLiteral("31");
    // Switching the context changes only the simulator. PrepareAOI has to run afterwards for the
    // grid to show the instance and the inserted Ref row.
    monitorfixture::select(sim, monitorfixture::Context::Mix1);
    window.PrepareAOI();
    QApplication::processEvents();
    click(rowOf("Start"), 0);
    click(rowOf("Start"), col::Usage);
    check("instance", {
                          {"Ref", col::Value, kWhite, "31"},
                          {"Cnt", col::Value, kGrey, "??"},
                          {"Tmr", col::Value, kWhite, "{...}"},
                          {"Speed", col::Description, kWhite, nullptr},
                          {"EnableIn", col::Value, kWhite, nullptr},
                      });

    // The white Description of an instance opens its box on a press; a
    // text typed there is refused with the reason and the description kept.
    std::size_t speedPar = 0;
    // Element 0 is skipped because it is no parameter, which leaves 0 free to mean "not found".
    for (std::size_t r = 1; r < sim.Types.AOIPars.size(); ++r)
        if (sim.Types.AOIPars[r][parfield::Name] == u"Speed")
            speedPar = r;
    ASSERT_NE(speedPar, 0u);
    // A copy, not a reference: a reference into the table would compare the description with
    // itself at the end.
    const QString before = sim.Types.AOIPars[speedPar][parfield::Description];
    // Hides the fixture's member of the same name, so the expected box and the final check both
    // belong to this object. The box is announced before the edit because it appears while the
    // closing click is still being handled.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Descriptions are changed in the definition of Mixer."));
    click(rowOf("Speed"), col::Description);
    QPlainTextEdit *box = nullptr;
    for (QPlainTextEdit *e : window.findChildren<QPlainTextEdit *>())
        if (e->isVisible())
            box = e;
    ASSERT_NE(box, nullptr) << "the description box opens";
    QTest::keyClicks(box, QStringLiteral("x"));
    // Pressing another cell ends the edit, and that is when the typed text is refused.
    click(rowOf("Start"), col::Usage);
    dialogs.verifyAllShown();
    EXPECT_EQ(sim.Types.AOIPars[speedPar][parfield::Description], before);
}

TEST_F(MonitorSelectionTest, DragFromARowHeaderSelectsABlockAndScrollsAtTheBottom)
{
    window.resize(1100, 170); // a few rows in view
    QApplication::processEvents();
    FlexGrid &g = window.grid();
    const int first = rowOf("Cnt");
    press(first, 0);
    EXPECT_TRUE(window.gridState().RowSelDrag);
    // Jumps two rows in one move without an event over the row between. That row must still be
    // selected, so the block has to be filled from the anchor to the row under the mouse rather
    // than gathered from the rows passed.
    moveTo(first + 2, 0);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at(first + 2, 0));
    EXPECT_EQ(selectedRows(), (std::vector<int>{first, first + 1, first + 2}));
    EXPECT_TRUE(window.gridState().RowBlockSel);
    EXPECT_FALSE(window.gridState().RowSelDrag);
    // The anchor's Name cell stands out grey in the black block, and the
    // current cell is the row header of the first row below the block.
    EXPECT_EQ(back(first, col::Name), 160 + 256 * 160 + 65536 * 160);
    EXPECT_EQ(back(first + 1, col::Name), kBlack);
    EXPECT_EQ(g.Row(), first + 3);
    EXPECT_EQ(g.Col(), 0);

    // A new drag held at the bottom edge scrolls the grid down.
    click(1, col::Usage);
    // The press starts the new anchor at row 1. The top row is read after it, so that only
    // scrolling done by the drag counts.
    press(1, 0);
    const int top = g.TopRow();
    const QPoint bottom(5, g.viewport()->height() - 3);
    // The pointer stays at one spot near the bottom edge; repeated moves there have to keep
    // scrolling and lengthen the block from its anchor in row 1.
    for (int i = 0; i < 3; ++i) {
        QMouseEvent move(QEvent::MouseMove, bottom, g.viewport()->mapToGlobal(bottom), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(g.viewport(), &move);
    }
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, bottom);
    EXPECT_GT(g.TopRow(), top);
    EXPECT_GE(selectedRows().size(), 3u);
    EXPECT_EQ(selectedRows().front(), 1);
}

TEST_F(MonitorSelectionTest, ADragOverTheCaptionRowSelectsUpToTheFirstRowAndShowsTheTop)
{
    window.resize(1100, 170); // a few rows in view
    QApplication::processEvents();
    FlexGrid &g = window.grid();
    const int last = g.Rows() - 1;
    g.setTopRow(last);
    QApplication::processEvents();
    // The top row is read back because the grid may not be able to put the last row at the top.
    const int from = g.TopRow();
    // With the top row at 3 or more, a scroll of one row would end at 2 or more, so finding row 1
    // at the top proves a jump.
    ASSERT_GT(from, 2);
    press(from, 0);
    const QPoint caption(5, g.RowPos(0) / 15 + 5);
    QMouseEvent move(QEvent::MouseMove, caption, g.viewport()->mapToGlobal(caption), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(g.viewport(), &move);
    EXPECT_EQ(g.TopRow(), 1); // at once, not a row per move
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, caption);
    std::vector<int> block;
    // The anchor is the lower end this time, so the block runs upwards from it to row 1.
    for (int r = 1; r <= from; ++r)
        block.push_back(r);
    EXPECT_EQ(selectedRows(), block);
    // The anchor keeps its grey Name cell at the bottom of the block too. The sum is 10526880,
    // with red, green and blue at 160 each.
    EXPECT_EQ(back(from, col::Name), 160 + 256 * 160 + 65536 * 160);
}

TEST_F(MonitorSelectionTest, KeysWalkWrapAndOpenTheEditorsTheirCharactersBelongTo)
{
    FlexGrid &g = window.grid();
    const int last = g.Rows() - 1;
    // Hides the fixture's at(): this one makes a cell current and gives no pixel position. Cell
    // events are not suppressed here, unlike in back().
    const auto at = [&g](int row, int column) {
        g.setRow(row);
        g.setCol(column);
    };
    at(last, col::Description);
    typeOnGrid('\t');
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), col::Name);
    EXPECT_EQ(g.TopRow(), 1);
    QTest::keyPress(&g, Qt::Key_Shift); // the walk reads the Shift key's state
    at(1, col::Name);
    int tab = '\t';
    // With Shift held the walk goes backwards, so from the first cell it wraps to the Description
    // of the last row.
    window.gridController().KeyPress(tab, true);
    EXPECT_EQ(g.Row(), last);
    EXPECT_EQ(g.Col(), col::Description);

    at(2, col::Usage);
    typeOnGrid('\r');
    EXPECT_EQ(g.Row(), 3);
    // Unlike Tab, Enter does not wrap to row 1.
    at(last, col::Usage);
    typeOnGrid('\r');
    EXPECT_EQ(g.Row(), last) << "Enter on the last row stays";

    // A row marked, then a full stop: nothing changes, not even the highlight.
    const int speed = rowOf("Speed");
    click(speed, 0);
    // Moving the current cell from code leaves the row highlighted, which the next two keys depend
    // on: the full stop must keep the highlight and the digit must end it.
    at(speed, col::Value);
    typeOnGrid('.');
    EXPECT_EQ(selectedRows(), std::vector<int>{speed});
    EXPECT_FALSE(window.cellEdit().isOpen());
    // A digit clears it and opens the value editor holding the digit.
    typeOnGrid('7');
    EXPECT_TRUE(selectedRows().empty());
    ASSERT_TRUE(window.valueEditor().isVisible());
    // The digit replaces the value that was in the cell instead of being added to it.
    EXPECT_EQ(window.valueEditor().text(), "7");
    EXPECT_EQ(host.regions.back(), "MSFG1");
    // Closes the editor so that the next character starts again from the grid cell.
    window.cancelCellEditor();
    // A sign starts a negative value; a letter on the description opens it.
    typeOnGrid('-');
    EXPECT_EQ(window.valueEditor().text(), "-");
    window.cancelCellEditor();
    at(speed, col::Description);
    typeOnGrid('Q');
    ASSERT_TRUE(window.descriptionEditor().isVisible());
    EXPECT_EQ(window.descriptionEditor().toPlainText(), "Q");
    window.cancelCellEditor();
    // Grey cells take nothing.
    at(speed, col::DataType);
    typeOnGrid('x');
    EXPECT_FALSE(window.cellEdit().isOpen());
    // F1 asks the help provider for the instructions' topic.
    QTest::keyClick(&g, Qt::Key_F1);
    ASSERT_FALSE(dialogs.helpRequests().isEmpty());
    EXPECT_EQ(dialogs.helpRequests().back().topic, "/ru5000/About_Add_on_Instructions.htm");
}

// Tab past the Description column starts the next row, or row 1 after the
// last, on its Name cell: the grid scrolls back so that the Name column,
// the cell now current, is in view.
TEST_F(MonitorSelectionTest, TabPastTheDescriptionScrollsBackToTheNameColumn)
{
    FlexGrid &g = window.grid();
    const int last = g.Rows() - 1;
    struct Case {
        const char *what;
        int row;
        int expectedRow;
    } const cases[] = {{"a middle row steps down", 2, 3}, {"the last row wraps to row 1", last, 1}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Qt uses Tab to move focus between widgets, so the key is sent to the focused grid as a
        // real event to show that the grid takes it for its own walk.
        g.setFocus();
        g.setRow(k.row);
        g.setCol(col::Description);
        // Scrolls the Name column out of view first; without this the check of the left column
        // would pass even if Tab never scrolled.
        g.setLeftCol(col::Description);
        QTest::keyClick(&g, Qt::Key_Tab);
        EXPECT_EQ(g.Row(), k.expectedRow);
        EXPECT_EQ(g.Col(), col::Name);
        EXPECT_EQ(g.LeftCol(), col::Name) << "the Name column is scrolled out of view";
    }
}

// The row menu of a row header is about the whole row: Toggle Bit, the
// value cell's command, is greyed there on a BOOL row, and offered on the
// same row's data cells.
TEST_F(MonitorSelectionTest, ToggleBitIsGreyedInARowHeadersMenu)
{
    AllCommands all;
    window.gridController().setMonitorCommands(&all);
    const int start = rowOf("Start");
    struct Case {
        const char *where;
        int column;
        bool toggleBit;
    } const cases[] = {{"a value cell", col::Value, true}, {"a usage cell", col::Usage, true}, {"the row header", 0, false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.where);
        click(start, k.column, Qt::RightButton);
        ASSERT_FALSE(menus.shown().empty());
        const auto &shown = menus.shown().back();
        EXPECT_EQ(shown.menu, "menu_AOIPars");
        // Guards the index 12 used below, the position of Toggle Bit in the row menu.
        ASSERT_GT(shown.enabled.size(), 12u);
        EXPECT_EQ(shown.captions[3], "Edit \"Start\"");
        EXPECT_EQ(shown.enabled[12], k.toggleBit);
    }
    // The controller belongs to the window, which outlives this local command object, so the
    // pointer is taken back before the object goes.
    window.gridController().setMonitorCommands(nullptr);
}

TEST_F(MonitorSelectionTest, ANamePressLeavesTheUsageCurrentAndAScrollMovesTheMarkerAndEditors)
{
    FlexGrid &g = window.grid();
    const int speed = rowOf("Speed");
    // Checked before the release, because the press alone must move the current cell on to the
    // Usage column.
    press(speed, col::Name);
    EXPECT_EQ(g.Row(), speed);
    EXPECT_EQ(g.Col(), col::Usage);
    release(speed, col::Name);

    // A small view: the value editor follows its cell while the row shows,
    // and keeps its text when the row scrolls away.
    window.resize(1100, 95); // two rows in view
    QApplication::processEvents();
    g.setTopRow(speed);
    ASSERT_TRUE(g.RowIsVisible(speed));
    g.setRow(speed);
    ASSERT_TRUE(window.openCellEditor(speed, col::Value));
    window.valueEditor().setText(QStringLiteral("12"));
    // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by hand to
    // make the text count as a user's edit.
    emit window.valueEditor().textEdited(QStringLiteral("12"));
    const int y = window.valueEditor().y();
    // Putting the row above at the top moves the Speed row down by one row, and the open editor
    // has to follow it.
    g.setTopRow(speed - 1);
    window.MSFlexGrid1_Scroll();
    ASSERT_TRUE(g.RowIsVisible(speed));
    EXPECT_TRUE(window.valueEditor().isVisible());
    EXPECT_GT(window.valueEditor().y(), y) << "its row moved down a row";
    // Now the Speed row lies above the view. The editor closes, and its text must reach the
    // parameter table, which is why the value is read from the simulator and not from the grid.
    g.setTopRow(speed + 1);
    window.MSFlexGrid1_Scroll();
    EXPECT_FALSE(window.cellEdit().isOpen());
    QString stored;
    for (const auto &p : sim.Types.AOIPars)
        if (p[parfield::Name] == u"Speed")
            stored = p[parfield::Value];
    EXPECT_EQ(stored, "12") << "the text typed is kept";
    EXPECT_FALSE(window.rowMarker().isVisible()) << "the current row is out of view";
}

TEST_F(MonitorSelectionTest, AnArrowKeyThatMovesTheCellDropsTheHighlight)
{
    const int speed = rowOf("Speed");
    click(speed, 0);
    ASSERT_EQ(selectedRows(), std::vector<int>{speed});
    QTest::keyClick(&window.grid(), Qt::Key_Down);
    EXPECT_TRUE(selectedRows().empty());
}

TEST_F(MonitorSelectionTest, RowMenuCaptionsAndStatesComeFromTheClickedRow)
{
    AllCommands all;
    aoi::MemberGridController &c = window.gridController();
    c.setMonitorCommands(&all);
    // Joins caption and shortcut with a bar so that one comparison covers both; an item without a
    // shortcut gives its caption alone.
    const auto item = [](const platform::PopupMenu &m, int i) {
        const platform::PopupMenuItem &it = *m.item(i);
        return it.shortcut.isEmpty() ? it.caption : it.caption + u'|' + it.shortcut;
    };
    struct Case {
        const char *row;
        const char *trend;
        bool trendEnabled;
        const char *filter;
        bool toggleBit;
    };
    const Case cases[] = {
        {"Tmr", "Trend \"Tmr\"", false, "Filter on \"TIMER\"", false},
        {"Vals", "Trend \"Vals\"", true, "Filter on \"REAL\"", false},
        {"Start", "Trend \"Start\"", true, "Filter on \"BOOL\"", true},
        {"Rec", "Edit \"Tank\" Data Type", true, "Filter on \"Tank\"", false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.row);
        // Builds the menu without showing it, so captions and states are checked with no click
        // involved.
        const platform::PopupMenu m = c.menuFor(rowOf(k.row), col::Usage);
        EXPECT_EQ(m.name(), "menu_AOIPars");
        // Stops the test if the menu has another length, since the checks below go by position, up
        // to item 26.
        ASSERT_EQ(m.count(), 27);
        EXPECT_EQ(item(m, 3), QStringLiteral("Edit \"%1\"").arg(QLatin1String(k.row)));
        EXPECT_EQ(item(m, 4), QStringLiteral("Edit \"%1\" Properties|Alt+Enter").arg(QLatin1String(k.row)));
        EXPECT_EQ(item(m, 5), QLatin1String(k.trend));
        EXPECT_EQ(m.item(5)->enabled, k.trendEnabled);
        EXPECT_EQ(item(m, 6), QStringLiteral("Go To Cross Reference for \"%1\"|Ctrl+E").arg(QLatin1String(k.row)));
        EXPECT_EQ(item(m, 7), QLatin1String(k.filter));
        EXPECT_EQ(m.item(12)->enabled, k.toggleBit);
        EXPECT_EQ(item(m, 26), QStringLiteral("Find All \"%1\"").arg(QLatin1String(k.row)));
        // These stay disabled although AllCommands claims to provide them, so the menu itself must
        // hold them back.
        for (int noOp : {7, 14, 16, 18, 20, 22, 23, 25})
            EXPECT_FALSE(m.item(noOp)->enabled) << noOp;
        EXPECT_TRUE(m.item(21)->enabled) << "Copy, with nothing selected too";
    }
    c.setMonitorCommands(nullptr);
}

TEST_F(MonitorSelectionTest, RightClicksShowTheirMenusAndCopyTakesTheSelectedRows)
{
    // From a data cell: the row menu of that row; only what acts is enabled.
    const int tmr = rowOf("Tmr");
    click(tmr, col::Description, Qt::RightButton);
    ASSERT_FALSE(menus.shown().empty());
    const auto &cell = menus.shown().back();
    EXPECT_EQ(cell.menu, "menu_AOIPars");
    EXPECT_EQ(cell.captions[26], "Find All \"Tmr\"");
    // No monitor commands are set in this test, so Copy at position 21 is the one item left
    // enabled.
    for (std::size_t i = 0; i < cell.enabled.size(); ++i)
        EXPECT_EQ(cell.enabled[i], i == 21) << "only Copy: the other commands are not built yet; item " << i;

    // The column menu with the shown columns ticked.
    click(0, col::Style, Qt::RightButton);
    EXPECT_EQ(menus.shown().back().menu, "menu_AOITopPar");
    const platform::PopupMenu top = window.gridController().menuFor(0, col::Style);
    const platform::PopupMenu *toggle = top.find(QStringLiteral("mnuAOITogglePar"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->count(), 9);
    // Items 0 to 6 stand for columns that are shown, and 7 and 8 for hidden ones.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(toggle->item(i)->checked, i < 7) << toggle->item(i)->caption.toStdString();

    // A block from EnableIn to Speed, then Copy from a header inside it.
    const int enableIn = rowOf("EnableIn"), speed = rowOf("Speed");
    ASSERT_LT(enableIn, speed);
    click(enableIn, 0);
    click(speed, 0, Qt::LeftButton, Qt::ShiftModifier);
    sim.Types.AOIParsClip.clear();
    // The choice is queued before the click because the menu opens and is answered while the click
    // is being handled. The right click falls inside the block, which must survive it for Copy to
    // take several rows.
    menus.choose(21);
    click(speed, 0, Qt::RightButton);
    std::vector<QString> names;
    for (std::size_t i = 1; i < sim.Types.AOIParsClip.size(); ++i)
        names.push_back(sim.Types.AOIParsClip[i][parfield::Name]);
    std::vector<QString> expected;
    // Copy leaves out EnableIn and EnableOut, so the expected list does too. The names go in
    // untrimmed, as the clipboard holds the grid's text.
    for (int r = enableIn; r <= speed; ++r) {
        const QString name = window.grid().TextMatrix(r, col::Name);
        if (name.trimmed() != u"EnableIn" && name.trimmed() != u"EnableOut")
            expected.push_back(name);
    }
    EXPECT_EQ(names, expected);
    // Without this, two empty lists would count as a match.
    EXPECT_FALSE(expected.empty());
}

// The row menu as the student sees it: a press on a row header selects that
// row, of any level, and the menu's Copy puts it on the clipboard as the
// grid shows it; a Copy from a data cell's menu, whose press ends every
// selection, leaves the clipboard empty.
TEST_F(MonitorSelectionTest, ARowHeaderPressSelectsTheRowThatTheMenusCopyTakes)
{
    // Real Qt menus replace the scripted ones for this test. The previous presenter is kept and
    // put back at the end, before this local one is destroyed.
    platform::QtPopupPresenter qtMenus;
    platform::PopupPresenter *scripted = platform::setPopupPresenter(&qtMenus);
    // A disabled item takes no click: the menu is closed so that the test
    // fails instead of waiting.
    const auto copyFromMenu = [this](int row, int column) {
        QString clicked;
        // Arranged before the click, because a real popup holds up the click until it closes. The
        // text of the item chosen is written to the local variable during that time.
        testsupport::clickPopupItem(QStringLiteral("Copy"), clicked);
        QTimer::singleShot(3000, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        click(row, column, Qt::RightButton);
        QApplication::processEvents();
        return clicked;
    };
    const auto clipNames = [this] {
        std::vector<QString> names;
        for (std::size_t i = 1; i < sim.Types.AOIParsClip.size(); ++i)
            names.push_back(sim.Types.AOIParsClip[i][parfield::Name]);
        return names;
    };
    FlexGrid &g = window.grid();

    const int speed = rowOf("Speed");
    click(speed, 0);
    EXPECT_EQ(selectedRows(), std::vector<int>{speed});
    EXPECT_TRUE(copyFromMenu(speed, 0).startsWith(u"Copy"));
    EXPECT_EQ(clipNames(), std::vector<QString>{g.TextMatrix(speed, col::Name)}) << "the cell's text as it stands";
    EXPECT_EQ(sim.Types.AOIParsClip[1][parfield::Value], g.TextMatrix(speed, col::Value));

    // An element row of an opened local tag, with its indentation.
    const int tmr = rowOf("Tmr");
    // Opening the tag inserts its element rows directly below it, so the first element is at tmr +
    // 1. The Mark check then makes sure that this is an element and not the next tag.
    ASSERT_TRUE(window.toggleRow(tmr).toggled);
    const int element = tmr + 1;
    ASSERT_FALSE(g.TextMatrix(element, col::Mark).startsWith(u'1'));
    click(element, 0);
    EXPECT_EQ(selectedRows(), std::vector<int>{element});
    EXPECT_TRUE(copyFromMenu(element, 0).startsWith(u"Copy"));
    EXPECT_EQ(clipNames(), std::vector<QString>{g.TextMatrix(element, col::Name)});

    EXPECT_TRUE(copyFromMenu(speed, col::Description).startsWith(u"Copy"));
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(sim.Types.AOIParsClip.size(), 1u) << "element 0 alone";
    EXPECT_EQ(g.Row(), speed) << "the current row stays";
    EXPECT_EQ(g.Col(), 0) << "on its row header";
    platform::setPopupPresenter(scripted);
}

TEST_F(MonitorSelectionTest, ARightClickOnAnOpenEditorShowsTheRowMenuOfItsRow)
{
    const int speed = rowOf("Speed");
    FlexGrid &g = window.grid();
    const auto at = [&g](int row, int column) {
        g.setRow(row);
        g.setCol(column);
    };
    const auto rightClick = [](QWidget &w) {
        QTest::mousePress(&w, Qt::RightButton, {}, QPoint(4, 4));
        QTest::mouseRelease(&w, Qt::RightButton, {}, QPoint(4, 4));
        QApplication::processEvents();
    };
    at(speed, col::Value);
    typeOnGrid('7');
    ASSERT_TRUE(window.valueEditor().isVisible());
    // Counting from here shows that one right click on an editor brings up exactly one menu.
    const std::size_t before = menus.shown().size();
    rightClick(window.valueEditor());
    ASSERT_EQ(menus.shown().size(), before + 1);
    EXPECT_EQ(menus.shown().back().menu, "menu_AOIPars");
    EXPECT_EQ(menus.shown().back().captions[26], "Find All \"Speed\"");
    EXPECT_EQ(window.valueEditor().text(), "7") << "the editor keeps its text";
    window.cancelCellEditor();

    at(speed, col::Description);
    typeOnGrid('Q');
    ASSERT_TRUE(window.descriptionEditor().isVisible());
    // The description editor is a scroll area, whose mouse events arrive at its viewport; the
    // value editor is a plain line edit and takes them itself.
    rightClick(*window.descriptionEditor().viewport());
    ASSERT_EQ(menus.shown().size(), before + 2);
    EXPECT_EQ(menus.shown().back().captions[26], "Find All \"Speed\"");
    window.cancelCellEditor();
}

TEST_F(MonitorSelectionTest, ScreenshotOfABlockSelectedWithTheRowMenu)
{
    const int first = rowOf("EnableOut"), last = rowOf("Speed");
    click(first, 0);
    click(last, 0, Qt::LeftButton, Qt::ShiftModifier);
    QPixmap shot = window.grab();
    const std::unique_ptr<QMenu> menu = platform::buildMenu(window.gridController().menuFor(last, 0));
    // The menu is never shown, so it has to be given its proper size before it can be grabbed.
    menu->adjustSize();
    {
        // The inner block ends the painter before the pixmap is saved.
        QPainter p(&shot);
        p.drawPixmap(at(last, 0) + QPoint(50, 10), menu->grab());
    }
    // Written to the current directory under a fixed name, so a later run replaces the picture.
    // save() returns false if the file cannot be written, and the test then fails.
    const QString path = QDir::current().filePath(QStringLiteral("aoimonitor-block-row-menu.png"));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

} // namespace
