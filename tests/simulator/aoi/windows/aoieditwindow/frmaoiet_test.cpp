// The Edit Tags tab's window: the load, the rows opened by a press on the
// expander, the selections from the headers and markers with the exact
// colours a clear gives back, the markers, the tab switch and the
// screenshots of each.

#include "../../edit/editfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoiedit;
using namespace editfixture;
using platform::FlexGrid;

namespace {

class RecordingHost : public AOIEditHost {
public:
    void closeTagViews() override { calls << QStringLiteral("closeTagViews"); }
    void unloadOtherPanes() override { calls << QStringLiteral("unloadOtherPanes"); }
    void showDataContext(int aoiIndex, bool place) override
    {
        calls << QStringLiteral("showDataContext %1 %2").arg(aoiIndex).arg(place ? "placed" : "kept");
    }
    void tabSwitched(bool toMonitor, const QString &aoi, const QString &rowName) override
    {
        calls << QStringLiteral("tabSwitched %1 %2 %3").arg(toMonitor ? "Monitor" : "Edit", aoi, rowName);
    }
    void pressedName(const QString &name) override { pressed = name; }
    void editMenuContext(const QString &context) override { contexts << context; }
    QStringList calls, contexts;
    QString pressed;
};

class EditWindowTest : public ::testing::Test {
protected:
    EditWindowTest()
    {
        fillMotor(sim.Types);
        session.NameComingIn = QStringLiteral("Motor");
        window.resize(1000, 500);
        window.show();
        window.Form_Load();
        host.calls.clear();
    }
    FlexGrid &g() { return window.grid(); }
    int rowOf(const char *name)
    {
        for (int r = 1; r < g().Rows(); ++r)
            if (g().TextMatrix(r, col::Name).trimmed() == QLatin1String(name))
                return r;
        return 0;
    }
    // The back colours of every cell of columns 0 to 9, row by row.
    std::vector<int> colours()
    {
        std::vector<int> all;
        const int row = g().Row(), column = g().Col();
        for (int r = 0; r < g().Rows(); ++r)
            for (int c = 0; c < col::Count; ++c) {
                g().setRow(r);
                g().setCol(c);
                all.push_back(g().CellBackColor() * 2 + (g().CellForeColor() == kWhite ? 1 : 0));
            }
        g().setRow(row);
        g().setCol(column);
        return all;
    }
    int backAt(int row, int column)
    {
        const int r0 = g().Row(), c0 = g().Col();
        g().setRow(row);
        g().setCol(column);
        const int colour = g().CellBackColor();
        g().setRow(r0);
        g().setCol(c0);
        return colour;
    }
    QPoint cellPoint(int row, int column, int dx = -1)
    {
        const int x = dx < 0 ? (g().ColPos(column) + g().ColWidth(column) / 2) / 15 : g().ColPos(column) / 15 + dx;
        return {x, (g().RowPos(row) + g().RowHeight(row) / 2) / 15};
    }
    void press(int row, int column, Qt::KeyboardModifiers mods = {}, int dx = -1)
    {
        const QPoint p = cellPoint(row, column, dx);
        QTest::mousePress(g().viewport(), Qt::LeftButton, mods, p);
        QTest::mouseRelease(g().viewport(), Qt::LeftButton, mods, p);
    }
    void toggle(const char *name) { press(rowOf(name), col::Name, {}, 6); }
    void shoot(const char *file)
    {
        const QString path = QDir::current().filePath(QString::fromLatin1(file));
        EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
    }

    Simulator sim;
    EditSession session;
    RecordingHost host;
    frmAOIet window{sim, session, host};
};

TEST_F(EditWindowTest, LoadFillsTheGridUnderTheEditTab)
{
    frmAOIet fresh{sim, session, host};
    fresh.resize(1000, 500);
    fresh.Form_Load();
    EXPECT_EQ(host.calls, (QStringList{"closeTagViews", "unloadOtherPanes", "showDataContext 1 placed"}));
    EXPECT_EQ(fresh.tabs().selectedIndex(), 2);
    EXPECT_EQ(fresh.tabs().caption(2), u"Edit Tags");
    const FlexGrid &grid = fresh.grid();
    EXPECT_EQ(grid.Cols(), 10);
    EXPECT_EQ(grid.Rows(), 15); // header, 13 items, the new-row line
    EXPECT_EQ(grid.TextMatrix(0, col::Description), u"Description");
    EXPECT_EQ(grid.TextMatrix(14, col::Name), u"");
    EXPECT_EQ(grid.ColWidth(col::Mark), 0);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), col::Name);
    EXPECT_TRUE(fresh.darkMarker().isVisibleTo(&fresh.grid()));
    EXPECT_EQ(fresh.darkMarker().pos(), QPoint(grid.ColPos(0) / 15 + 4, grid.RowPos(1) / 15 + 4));
    EXPECT_EQ(fresh.shownPencil(), NewRowPencil::Plain);
    // A load kept by the opener leaves the selector where it stands.
    host.calls.clear();
    session.DontShowDCYet = true;
    fresh.Form_Load();
    EXPECT_EQ(host.calls.last(), u"showDataContext 1 kept");
}

TEST_F(EditWindowTest, ClickedOnTagIsMadeCurrentAndShown)
{
    session.ClickedOnTag = QStringLiteral(" V ");
    window.PrepareAOI();
    EXPECT_EQ(g().Row(), rowOf("V"));
    EXPECT_EQ(window.darkMarker().pos().y(), g().RowPos(rowOf("V")) / 15 + 4);
}

TEST_F(EditWindowTest, PressOnTheExpanderOpensAndClosesItsRows)
{
    shoot("aoiedit-filled.png");
    const int arr = rowOf("Arr");
    press(arr, col::Name, {}, 30); // on the name text, right of the 12-pixel picture
    EXPECT_EQ(g().TextMatrix(arr, col::Mark), u"1C");
    // The release on a Name cell opens the name editor there.
    EXPECT_EQ(g().Col(), col::Name);
    toggle("Arr");
    EXPECT_EQ(g().TextMatrix(arr, col::Mark), u"1O");
    EXPECT_EQ(g().TextMatrix(arr + 1, col::Name), u"        Arr[0]");
    EXPECT_EQ(g().Row(), arr);
    EXPECT_EQ(g().Col(), col::Name);
    EXPECT_EQ(backAt(arr + 1, col::DataType), kGrey);
    // Level 2 opens on its wider picture (23 pixels).
    press(arr + 2, col::Name, {}, 20);
    EXPECT_EQ(g().TextMatrix(arr + 2, col::Mark), u"2O");
    EXPECT_EQ(g().TextMatrix(arr + 3, col::Name), u"            Arr[1].0");
    EXPECT_EQ(int(session.rows.size()), g().Rows() - 2);
    shoot("aoiedit-level2.png");
    toggle("Arr");
    EXPECT_EQ(g().Rows(), 15);
    EXPECT_EQ(g().TextMatrix(arr + 1, col::Name).trimmed(), u"Cfg");
}

TEST_F(EditWindowTest, RowsOpenAtEveryLevelDownToTheBits)
{
    toggle("Cfg");
    const int tmr = rowOf("Cfg.Tmr");
    press(tmr, col::Name, {}, 20);
    const int pre = rowOf("Cfg.Tmr.PRE");
    ASSERT_GT(pre, 0);
    press(pre, col::Name, {}, 32);
    EXPECT_EQ(g().TextMatrix(pre, col::Mark), u"3O");
    EXPECT_EQ(g().TextMatrix(pre + 1, col::Name), QString(16, u' ') + QStringLiteral("Cfg.Tmr.PRE.0"));
    EXPECT_EQ(g().TextMatrix(pre + 1, col::Mark), u"4O");
    g().setTopRow(rowOf("Cfg") > 2 ? rowOf("Cfg") - 1 : 1);
    shoot("aoiedit-levels.png");
}

// A TIMER three levels down has an expander but no rows below it: a press
// on the picture turns it open and says why nothing is listed; the next
// turns it closed without a word.
TEST_F(EditWindowTest, PressOnAnExpanderThatListsNothingSaysWhy)
{
    addType(sim.Types, QStringLiteral("Inner"), {{"Tm", "TIMER", ""}});
    addType(sim.Types, QStringLiteral("Mid"), {{"I", "Inner", ""}});
    sim.Types.AOIPars.back() = par(QStringLiteral("Motor"), QStringLiteral("Deep"), QStringLiteral("Mid"),
                                   QStringLiteral("InOut"));
    sim.Types.AOIPars.push_back({});
    window.PrepareAOI();
    toggle("Deep");
    press(rowOf("Deep.I"), col::Name, {}, 20);
    const int tm = rowOf("Deep.I.Tm");
    ASSERT_GT(tm, 0);
    EXPECT_EQ(g().TextMatrix(tm, col::Mark), u"3C");
    const int rows = g().Rows();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(QStringLiteral("Varnholt"),
                          QStringLiteral("Deep.I.Tm lists no rows: the Edit Tags tab shows nothing below a TIMER "
                                         "this far below a parameter or local tag."),
                          platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        press(tm, col::Name, {}, 30); // on the 35-pixel picture's box
    }
    EXPECT_EQ(g().TextMatrix(tm, col::Mark), u"3O");
    EXPECT_EQ(g().Rows(), rows);
    EXPECT_EQ(g().Row(), tm);
    {
        testsupport::ScriptedDialogs quiet; // no box expected
        press(tm, col::Name, {}, 30);
    }
    EXPECT_EQ(g().TextMatrix(tm, col::Mark), u"3C");
    EXPECT_EQ(g().Rows(), rows);
}

TEST_F(EditWindowTest, SelectionSequencesAndAnExactClear)
{
    const std::vector<int> filled = colours();
    // What a clear's repaint gives back: the fill's colours, a Style on
    // which no list opens still grey.
    const std::vector<int> repainted = filled;
    // A header press selects its row: columns 0 and 2 to 8, not the Name.
    press(5, 0);
    EXPECT_TRUE(window.selection().RowMarked);
    EXPECT_EQ(backAt(5, 0), kHighlight);
    EXPECT_EQ(backAt(5, col::Usage), kHighlight);
    EXPECT_EQ(backAt(5, col::Name), kWhite);
    EXPECT_FALSE(window.darkMarker().isVisibleTo(&g()));
    EXPECT_EQ(host.contexts.last(), u"SelRow");
    // Shift on the header of row 2: the block 2 to 5, row 2's Name white.
    press(2, 0, Qt::ShiftModifier);
    EXPECT_TRUE(window.selection().RowsMarked);
    EXPECT_EQ(window.selection().SelRows, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(backAt(3, col::Name), kHighlight);
    EXPECT_EQ(backAt(2, col::Name), kWhite);
    EXPECT_EQ(backAt(6, 0), kSilver);
    shoot("aoiedit-block.png");
    // A press inside the block keeps it; one outside drops it for its row.
    press(3, 0);
    EXPECT_EQ(backAt(4, 0), kHighlight);
    press(8, 0);
    EXPECT_EQ(backAt(4, 0), kSilver);
    EXPECT_EQ(backAt(8, 0), kHighlight);
    // A data cell ends every selection and repaints.
    press(6, col::Description);
    EXPECT_EQ(colours(), repainted);
    EXPECT_EQ(host.contexts.last(), u"MSFG1");
    // The corner: every cell of columns 0 to 8.
    press(0, 0);
    EXPECT_TRUE(window.selection().AllMarked);
    EXPECT_EQ(backAt(0, 3), kHighlight);
    EXPECT_EQ(backAt(14, 8), kHighlight);
    EXPECT_EQ(host.contexts.last(), u"TopCorner");
    press(3, col::Style);
    EXPECT_EQ(colours(), repainted);
    // A column header: rows 1 to the last, row 0 made current.
    press(0, col::Usage);
    EXPECT_TRUE(window.selection().ColMarked);
    EXPECT_EQ(backAt(1, col::Usage), kHighlight);
    EXPECT_EQ(backAt(14, col::Usage), kHighlight);
    EXPECT_EQ(backAt(1, col::DataType), kWhite);
    EXPECT_EQ(g().Row(), 0);
    EXPECT_EQ(host.contexts.last(), u"SelCol");
    window.ClearHighlight();
    EXPECT_EQ(colours(), repainted);
    // A clear with nothing selected changes nothing.
    window.ClearHighlight();
    EXPECT_EQ(colours(), repainted);
}

TEST_F(EditWindowTest, NewRowPencilFollowsTheCurrentRowAndTheSelection)
{
    const int last = g().Rows() - 1;
    EXPECT_EQ(window.shownPencil(), NewRowPencil::Plain);
    // The pencil takes a press as a press on the new-row line's header.
    press(last, 0);
    EXPECT_EQ(g().Row(), last);
    EXPECT_FALSE(window.darkMarker().isVisibleTo(&g()));
    EXPECT_EQ(host.pressed, u"");
    press(last, col::Name);
    EXPECT_EQ(window.shownPencil(), NewRowPencil::Current);
    EXPECT_EQ(window.newRowMarker(NewRowPencil::Current).pos(),
              QPoint(g().ColPos(0) / 15 + 4, g().RowPos(last) / 15 + 4));
    shoot("aoiedit-newrow.png");
    press(4, col::Name);
    EXPECT_EQ(window.shownPencil(), NewRowPencil::Plain);
    EXPECT_EQ(host.pressed, g().TextMatrix(4, col::Name).trimmed());
}

TEST_F(EditWindowTest, ReadOnlyGridForAnInstructionNoRecordHolds)
{
    session.NameComingIn = QStringLiteral("Gone");
    window.PrepareAOI();
    EXPECT_EQ(g().Rows(), 2);
    EXPECT_EQ(backAt(1, col::Name), kGrey);
    EXPECT_EQ(backAt(1, col::Description), kGrey);
}

TEST_F(EditWindowTest, MonitorTabHandsOverTheInstructionAndTheRow)
{
    toggle("T1");
    g().setRow(rowOf("T1.ACC"));
    ASSERT_TRUE(window.tabs().select(QStringLiteral("Monitor")).ok());
    EXPECT_EQ(host.calls, (QStringList{"tabSwitched Monitor Motor T1.ACC"}));
    // The skip flag of a list editor's key swallows exactly one click.
    host.calls.clear();
    window.SkipNextClick() = true;
    ASSERT_TRUE(window.tabs().select(QStringLiteral("Edit")).ok());
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_FALSE(window.SkipNextClick());
    ASSERT_TRUE(window.tabs().select(QStringLiteral("Monitor")).ok());
    ASSERT_TRUE(window.tabs().select(QStringLiteral("Edit")).ok());
    EXPECT_EQ(host.calls.last(), u"tabSwitched Edit Motor T1.ACC");
}

TEST_F(EditWindowTest, ResizePlacesTheGridAgainAndKeepsTheRows)
{
    toggle("Flags");
    const int rows = g().Rows();
    window.resize(800, 300);
    EXPECT_EQ(g().Rows(), rows);
    EXPECT_EQ(g().height(), 300 - 25 - 5);
    EXPECT_EQ(window.RowsInView(), RowsInView(270));
    EXPECT_EQ(window.tabs().y(), 300 - 25 - 2);
}

} // namespace

namespace {

TEST_F(EditWindowTest, PressesOnTheNewRowLineScrollOneRowDown)
{
    window.resize(1000, 200); // about eight rows in view of fifteen
    g().setTopRow(1000);
    const int maxTop = g().TopRow();
    g().setTopRow(maxTop - 1);
    const int last = g().Rows() - 1;
    ASSERT_TRUE(g().RowIsVisible(last));
    g().setTopRow(1);
    press(3, 0);
    ASSERT_TRUE(window.selection().RowMarked);
    g().setTopRow(maxTop - 1);
    press(last, col::Usage);
    EXPECT_FALSE(window.selection().RowMarked);
    EXPECT_EQ(g().TopRow(), maxTop);
    // Without a selection the same press leaves the view where it is.
    g().setTopRow(maxTop - 1);
    press(last, col::Usage);
    EXPECT_EQ(g().TopRow(), maxTop - 1);
    // A press on the pencil, current or not, selects the line and scrolls.
    press(last, 0);
    EXPECT_EQ(g().TopRow(), maxTop);
    EXPECT_EQ(g().Row(), last);
    // A repaint after a press on the new-row line scrolls one row down as
    // well; after a press elsewhere it leaves the view.
    press(last, col::Usage);
    g().setTopRow(maxTop - 1);
    window.ResetCellColors();
    EXPECT_EQ(g().TopRow(), maxTop);
    press(3, col::Usage);
    g().setTopRow(maxTop - 1);
    window.ResetCellColors();
    EXPECT_EQ(g().TopRow(), maxTop - 1);
}

} // namespace
