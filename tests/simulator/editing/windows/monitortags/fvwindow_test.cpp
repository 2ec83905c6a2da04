#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "monitorfixture.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/forms/keycodes.h"
#include "simulator/tags/values/forces.h"
#include "simulator/tags/tagclipboard/tagclipboard.h"
#include "simulator/state/views/editorstate.h"
#include "platform/controls/popupmenu.h"
#include "simulator/tags/views/fillmodel.h"
#include "tests/support/scripteddialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

namespace keys = platform::keys;

class FvWindowTest : public MonitorFixture {
protected:
    void select(MonitorTagsView &v, const QString &path, int col)
    {
        const int r = rowOf(v, path);
        ASSERT_GT(r, 0) << path.toStdString();
        v.monitorGrid->setRow(r);
        v.monitorGrid->setCol(col);
    }
    QStringList names(MonitorTagsView &v)
    {
        QStringList out;
        for (int r = 1; r < v.monitorGrid->Rows(); ++r)
            out << v.monitorGrid->TextMatrix(r, fvcol::Name).trimmed();
        return out;
    }
};

TEST_F(FvWindowTest, RefreshTogglesAndStatusBar)
{
    platform::StatusBar bar;
    MonitorTagsView v(sim);
    v.setStatusBar(&bar);
    EXPECT_EQ(names(v), (QStringList{"Arr", "Counter", "Deep", "Hexy", "Local:1:I", "OutBit", "real1", "Small", "T1"}));
    EXPECT_EQ(v.monitorGrid->TextMatrix(0, fvcol::Value), QStringLiteral("Value"));
    EXPECT_EQ(v.monitorGrid->Row(), 1);

    select(v, QStringLiteral("Arr"), fvcol::Name);
    v.MSFlexGrid1_Click();
    EXPECT_EQ(bar.count(), 1);
    EXPECT_GE(bar.indexOf(QStringLiteral("RHSPanel")), 0);
    EXPECT_EQ(names(v).mid(0, 4), (QStringList{"Arr", "Arr[0]", "Arr[1]", "Arr[2]"}));

    // A rebuild asked for from a cell event of the fill changes nothing.
    sim.ClickedOnTag = QStringLiteral("T1");
    v.refresh();
    EXPECT_EQ(v.monitorGrid->TextMatrix(v.monitorGrid->Row(), fvcol::Name).trimmed(), QStringLiteral("T1"));
    EXPECT_TRUE(sim.ClickedOnTag.isEmpty());
    // With an Edit Tags grid beside it, a handed-over tag keeps its own row
    // instead of following that grid's.
    platform::FlexGrid editGrid;
    editGrid.setRows(v.monitorGrid->Rows());
    editGrid.setRow(1);
    v.setEditTagsGrid(&editGrid);
    sim.ClickedOnTag = QStringLiteral("Small");
    v.refresh();
    EXPECT_EQ(v.monitorGrid->TextMatrix(v.monitorGrid->Row(), fvcol::Name).trimmed(), QStringLiteral("Small"));
    v.refresh(); // nothing handed over: the Edit Tags grid's row
    EXPECT_EQ(v.monitorGrid->Row(), 1);
    v.setEditTagsGrid(nullptr);

    // The value editor opens over a white value cell with its prompt.
    select(v, QStringLiteral("Counter"), fvcol::Value);
    v.MSFlexGrid1_Click();
    EXPECT_FALSE(v.txtValue->isHidden());
    EXPECT_EQ(bar.text(QStringLiteral("LHSPanel")), QStringLiteral("Enter a tag value"));
    // A grey "{...}" cell opens nothing.
    select(v, QStringLiteral("Arr"), fvcol::Value);
    v.MSFlexGrid1_Click();
    EXPECT_TRUE(v.txtValue->isHidden());
}

// The tree pictures are clicked as the desktop delivers a click: a DINT four
// levels below its tag opens into its bits on the fifth and closes again
// (its "+" did nothing).
TEST_F(FvWindowTest, APictureClickOpensADintFourLevelsDownIntoItsBits)
{
    MonitorTagsView v(sim);
    v.resize(900, 500);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    platform::FlexGrid &g = *v.monitorGrid;
    const auto clickPicture = [&](const QString &path) {
        const int r = rowOf(v, path);
        ASSERT_GT(r, 0) << path.toStdString();
        g.setRow(r);
        g.setCol(fvcol::Name);
        const int width = g.CellPicture().width();
        ASSERT_GT(width, 0) << path.toStdString() << " shows no picture";
        const QPoint at = g.viewport()->mapTo(&v, QPoint(platform::FlexGrid::toPixels(g.ColPos(fvcol::Name)) + width - 4,
                                                         platform::FlexGrid::toPixels(g.RowPos(r)) + 9));
        QTest::mouseClick(v.windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    };
    for (const char *path : {"Deep", "Deep.A", "Deep.A.B", "Deep.A.B.C", "Deep.A.B.C.D"})
        clickPicture(QLatin1String(path));
    for (const char *bit : {"Deep.A.B.C.D.0", "Deep.A.B.C.D.1"}) {
        const int r = rowOf(v, QLatin1String(bit));
        ASSERT_GT(r, 0) << bit;
        EXPECT_EQ(g.TextMatrix(r, fvcol::Value), u"1");
        EXPECT_EQ(g.TextMatrix(r, fvcol::DataType), u"BOOL");
    }
    clickPicture(QStringLiteral("Deep.A.B.C.D"));
    EXPECT_EQ(rowOf(v, QStringLiteral("Deep.A.B.C.D.0")), -1);
    EXPECT_GT(rowOf(v, QStringLiteral("Deep.A.B.C.D")), 0);
}

// The loader writes "{...}" into a third-level structure row (a tag the file
// gives no data for, say), with an empty style: opened by its parents'
// pictures, the row shows the grey placeholder, not a value it cannot read.
TEST_F(FvWindowTest, AStructureRowHoldingThePlaceholderShowsIt)
{
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("UPDATE Table03 SET Value3 = '{...}', Style3 = '' WHERE Col3 = ?"),
                              {QStringLiteral("Deep.A.B.C")}));
    ASSERT_EQ(sim.conn.changes(), 1);
    MonitorTagsView v(sim);
    v.resize(900, 500);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    platform::FlexGrid &g = *v.monitorGrid;
    for (const char *path : {"Deep", "Deep.A", "Deep.A.B"}) {
        const int r = rowOf(v, QLatin1String(path));
        ASSERT_GT(r, 0) << path;
        g.setRow(r);
        g.setCol(fvcol::Name);
        const int width = g.CellPicture().width();
        ASSERT_GT(width, 0) << path << " shows no picture";
        const QPoint at = g.viewport()->mapTo(&v, QPoint(platform::FlexGrid::toPixels(g.ColPos(fvcol::Name)) + width - 4,
                                                         platform::FlexGrid::toPixels(g.RowPos(r)) + 9));
        QTest::mouseClick(v.windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    const int r = rowOf(v, QStringLiteral("Deep.A.B.C"));
    ASSERT_GT(r, 0);
    EXPECT_EQ(g.TextMatrix(r, fvcol::Value), u"{...}");
    g.setRow(r);
    g.setCol(fvcol::Value);
    EXPECT_EQ(g.CellBackColor(), kCellGrey);
}

// A run's notice holds the status line in its one-text style until
// something else is shown there: an editor's prompt is, and must be seen.
TEST_F(FvWindowTest, APromptTakesTheStatusLineFromANoticeLeftThere)
{
    platform::StatusBar bar;
    const QString notice = QStringLiteral("Rung 1 of MainRoutine: 'P1' is not a tag.");
    bar.setStyle(platform::StatusBarStyle::Simple);
    bar.setSimpleText(notice);
    MonitorTagsView v(sim);
    v.setStatusBar(&bar);
    // A grey cell prompts nothing: the notice stays.
    select(v, QStringLiteral("Arr"), fvcol::Value);
    v.MSFlexGrid1_Click();
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Simple);
    EXPECT_EQ(bar.simpleText(), notice);
    select(v, QStringLiteral("Counter"), fvcol::Value);
    v.MSFlexGrid1_Click();
    ASSERT_FALSE(v.txtValue->isHidden());
    EXPECT_EQ(bar.style(), platform::StatusBarStyle::Normal);
    EXPECT_EQ(bar.text(QStringLiteral("LHSPanel")), QStringLiteral("Enter a tag value"));
}

TEST_F(FvWindowTest, RebuildAppliesTheFilterInForce)
{
    MonitorTagsView v(sim);
    sim.ShowFilter = TagFilter{true, {}};
    v.refresh();
    EXPECT_EQ(names(v), (QStringList{"Local:1:I", "OutBit"}));
    sim.ShowFilter = TagFilter{false, {"DINT", "SINT"}};
    v.refresh();
    EXPECT_EQ(names(v), (QStringList{"Arr", "Counter", "Hexy", "Small"}));
    sim.ShowFilter = {};
    v.refresh();
    EXPECT_EQ(names(v).size(), 9);
}

TEST_F(FvWindowTest, EveryCommitPathChecksTheEntry)
{
    testsupport::ScriptedDialogs dialogs;
    MonitorTagsView v(sim);

    // Enter: stored, editor closed, grid rebuilt from the database.
    select(v, QStringLiteral("Counter"), fvcol::Value);
    v.MSFlexGrid1_Click();
    v.txtValue->setText(QStringLiteral("42"));
    int key = keys::Return;
    v.txtValue_KeyDown(key, 0);
    EXPECT_EQ(live(QStringLiteral("Counter")), QStringLiteral("42"));
    EXPECT_TRUE(v.txtValue->isHidden());

    // Left by moving to another cell: the same check, one message; the
    // editor goes and the cell shows the value the tag kept, never -200.
    dialogs.expectBox(QStringLiteral("Tag Value"), QStringLiteral("Failed to set tag \"Small\" value.\r\nValue string invalid. '-200' is out of range: a SINT holds -128 to 127."));
    select(v, QStringLiteral("Small"), fvcol::Value);
    v.MSFlexGrid1_Click();
    v.txtValue->setText(QStringLiteral("-200"));
    v.monitorGrid->setRow(rowOf(v, QStringLiteral("T1")));
    v.MSFlexGrid1_GotFocus();
    dialogs.verifyAllShown();
    EXPECT_TRUE(v.txtValue->isHidden());
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, QStringLiteral("Small")), fvcol::Value), QStringLiteral("3"));
    EXPECT_EQ(live(QStringLiteral("Small")), QStringLiteral("3"));

    // The refused entry ended with Down: the same message, the row stays,
    // the editor keeps the entry as typed, selected for the next typing.
    dialogs.expectBox(QStringLiteral("Tag Value"), QStringLiteral("Failed to set tag \"Small\" value.\r\nValue string invalid. '-200' is out of range: a SINT holds -128 to 127."));
    select(v, QStringLiteral("Small"), fvcol::Value);
    v.MSFlexGrid1_Click();
    v.txtValue->setText(QStringLiteral("-200"));
    key = keys::Down;
    v.txtValue_KeyDown(key, 0);
    dialogs.verifyAllShown();
    EXPECT_EQ(v.EditRow, rowOf(v, QStringLiteral("Small")));
    EXPECT_EQ(v.monitorGrid->Row(), v.EditRow);
    EXPECT_EQ(v.txtValue->text(), QStringLiteral("-200"));
    EXPECT_EQ(v.txtValue->selectedText(), QStringLiteral("-200"));

    // A write refused by a forced input is reported.
    key = keys::Escape;
    v.txtValue_KeyDown(key, 0);
    v.Form_Activate();
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({QStringLiteral("Hexy"), QStringLiteral("1")});
    dialogs.expectBoxContaining(QStringLiteral("Tag Value"), QStringLiteral("Failed to set tag \"Hexy\" value."));
    select(v, QStringLiteral("Hexy"), fvcol::Value);
    v.MSFlexGrid1_Click();
    EXPECT_EQ(v.txtValue->text(), QStringLiteral("16#0000_00FF"));
    v.txtValue->setText(QStringLiteral("16#1"));
    key = keys::Return;
    v.txtValue_KeyDown(key, 0);
    dialogs.verifyAllShown();
}

TEST_F(FvWindowTest, ArrayRestyleKeepsTheRowOpen)
{
    MonitorTagsView v(sim);
    select(v, QStringLiteral("Arr"), fvcol::Name);
    v.MSFlexGrid1_Click();
    select(v, QStringLiteral("Arr"), fvcol::Style);
    v.MSFlexGrid1_Click();
    ASSERT_FALSE(v.ComboC->isHidden());
    v.ComboC->setEditText(QStringLiteral("Hex"));
    v.ComboC_Click();
    EXPECT_TRUE(v.ComboC->isHidden());
    EXPECT_EQ(columnOf(0, QStringLiteral("Arr"), QStringLiteral("Clicked"), kControllerScope), QStringLiteral("88"));
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, QStringLiteral("Arr[1]")), fvcol::Style), QStringLiteral("Hex"));
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, QStringLiteral("Arr[1]")), fvcol::Value), QStringLiteral("16#0000_000B"));
}

TEST_F(FvWindowTest, DescriptionEditStartsAfresh)
{
    MonitorTagsView v(sim);
    select(v, QStringLiteral("Counter"), fvcol::Description);
    v.MSFlexGrid1_Click();
    int ch = 13;
    v.txtDescription_KeyPress(ch);
    int key = keys::Escape;
    v.txtDescription_KeyDown(key, 0);
    EXPECT_TRUE(v.txtDescription->isHidden());
    v.MSFlexGrid1_Click();
    v.txtDescription->setPlainText(QStringLiteral("Pump's count"));
    ch = 13;
    v.txtDescription_KeyPress(ch); // first Enter of the new edit only breaks the line
    EXPECT_FALSE(v.txtDescription->isHidden());
    ch = 13;
    v.txtDescription_KeyPress(ch);
    EXPECT_TRUE(v.txtDescription->isHidden());
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Description"), kControllerScope),
              QStringLiteral("Pump's count")); // as typed
}

TEST_F(FvWindowTest, LiveRefreshTouchesVisibleValuesOnly)
{
    MonitorTagsView v(sim);
    v.resize(900, 8 + 4 * v.monitorGrid->RowHeight(0) / 15);
    v.show();
    QCoreApplication::processEvents();
    const int last = v.monitorGrid->Rows() - 1;
    ASSERT_FALSE(v.monitorGrid->RowIsVisible(last));
    QString t = QStringLiteral("Counter"), val = QStringLiteral("77");
    ASSERT_TRUE(SetTheVal(sim, t, val));
    t = QStringLiteral("T1");
    const QString lastText = v.monitorGrid->TextMatrix(last, fvcol::Value);
    v.monitorGrid->setTextMatrix(last, fvcol::Value, QStringLiteral("stale"));
    select(v, QStringLiteral("Counter"), fvcol::Value);
    v.MSFlexGrid1_Click();
    v.txtValue->setText(QStringLiteral("12"));
    v.BadValue = true;
    v.UpdatefvValue();
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, QStringLiteral("Counter")), fvcol::Value), QStringLiteral("77"));
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, QStringLiteral("Arr")), fvcol::Value), QStringLiteral("{...}"));
    EXPECT_EQ(v.monitorGrid->TextMatrix(last, fvcol::Value), QStringLiteral("stale"));
    EXPECT_EQ(v.txtValue->text(), QStringLiteral("12"));
    EXPECT_FALSE(v.txtValue->isHidden());
    EXPECT_TRUE(v.BadValue);
    EXPECT_FALSE(v.OutOfRange);
}

// The value editor driven by the student's keys: Enter on the grid opens it,
// the entry is typed, Enter ends it.
class FvTypingTest : public FvWindowTest {
protected:
    void type(MonitorTagsView &v, const QString &path, const QString &entry)
    {
        select(v, path, fvcol::Value);
        QTest::keyClick(v.monitorGrid, Qt::Key_Return);
        ASSERT_FALSE(v.txtValue->isHidden()) << path.toStdString();
        v.txtValue->selectAll();
        QTest::keyClicks(v.txtValue, entry);
        QTest::keyClick(v.txtValue, Qt::Key_Return);
    }
    QString liveIn(const QString &scope, const QString &tag)
    {
        const ScopeSwap reading(sim.Tags, scope);
        return live(tag);
    }
};

// A refused value: the reason, nothing stored, and the editor stays open
// showing the value the tag kept, selected, so the next typing replaces
// it. Before, the refused text stayed in the cell as if it were the value.
TEST_F(FvTypingTest, AValueBeyondItsTypeIsRefusedAndTheCellShowsTheKeptValue)
{
    base(kControllerScope, "Level", "INT", "0", "Decimal");
    base(kControllerScope, "Flag", "BOOL", "0", "Decimal");
    for (const char *name : {"Level", "Flag"}) {
        AddToListOfDTs(sim.Tags, QString::fromLatin1(name), name == std::string("Level") ? "INT" : "BOOL");
        ASSERT_TRUE(AddArrayTag(sim.Tags, QString::fromLatin1(name), QStringLiteral("0")));
    }
    testsupport::ScriptedDialogs dialogs;
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    v.show();
    const QString invalid = QStringLiteral("Failed to set tag \"%1\" value.\r\n%2' is out of range: %3.");
    const struct {
        const char *tag, *entry;
        bool refused;
        const char *liveAfter;
        const char *holds = "";
        bool invalidText = false; // refused by the value text's own test too
    } cases[] = {
        {"Small", "128", true, "3", "a SINT holds -128 to 127"},   {"Small", "-128", false, "-128"},
        {"Level", "32768", true, "0", "an INT holds -32768 to 32767"}, {"Level", "-32768", false, "-32768"},
        {"Flag", "2", true, "0", "a BOOL holds 0 or 1", true},           {"Flag", "1", false, "1"},
        {"real1", "1E39", true, "1.5"},       {"real1", "2.5", false, "2.5"},
        {"Counter", "2147483647", false, "2147483647"},
        {"Counter", "3000000000", true, "2147483647", "a DINT holds -2147483648 to 2147483647"},
    };
    for (const auto &c : cases) {
        const QString tag = QString::fromLatin1(c.tag);
        SCOPED_TRACE(std::string(c.tag) + " " + c.entry);
        if (c.refused && tag == u"real1")
            dialogs.expectBox(QStringLiteral("New Tag Value"),
                              QStringLiteral("Failed to set tag \"real1\" Value.\r\nFloating point overflow occurred."));
        else if (c.refused)
            dialogs.expectBox(QStringLiteral("Tag Value"),
                              invalid.arg(tag, (c.invalidText ? QStringLiteral("Value string invalid. '") : QStringLiteral("'"))
                                                   + QString::fromLatin1(c.entry),
                                          QString::fromLatin1(c.holds)));
        type(v, tag, QString::fromLatin1(c.entry));
        dialogs.verifyAllShown();
        EXPECT_EQ(live(tag), QString::fromLatin1(c.liveAfter));
        EXPECT_EQ(v.txtValue->isHidden(), !c.refused);
        if (!c.refused)
            continue;
        // The cell shows what the tag kept; the editor keeps the entry as
        // typed, for a correction.
        EXPECT_NE(v.monitorGrid->TextMatrix(rowOf(v, tag), fvcol::Value), QString::fromLatin1(c.entry));
        EXPECT_EQ(v.txtValue->text(), QString::fromLatin1(c.entry));
        EXPECT_EQ(v.txtValue->selectedText(), v.txtValue->text());
        EXPECT_EQ(v.EditRow, rowOf(v, tag));
        if (tag == u"Counter") {
            QCoreApplication::processEvents();
            const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/monitortags_refused.png");
            EXPECT_TRUE(v.grab().save(path));
        }
        QTest::keyClick(v.txtValue, Qt::Key_Escape);
        EXPECT_TRUE(v.txtValue->isHidden());
        v.Form_Activate();
    }
}

// A value kept with the radix "ASCII" (an instruction parameter's character
// default) shows the number it holds, on opening and after a new value is
// typed: the cell was left empty, as if the tag held nothing.
TEST_F(FvTypingTest, ACharacterValueShowsTheNumberItHolds)
{
    sim.ScanningIsOn = false;
    base(kControllerScope, "Code", "DINT", "65", "ASCII");
    AddToListOfDTs(sim.Tags, QStringLiteral("Code"), QStringLiteral("DINT"));
    ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Code"), QStringLiteral("65")));
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const QString code = QStringLiteral("Code");
    ASSERT_GT(rowOf(v, code), 0);
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, code), fvcol::Style), QStringLiteral("ASCII"));
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, code), fvcol::Value), QStringLiteral("65"));
    type(v, code, QStringLiteral("66"));
    EXPECT_TRUE(v.txtValue->isHidden());
    EXPECT_EQ(live(code), QStringLiteral("66"));
    EXPECT_EQ(columnOf(0, code, QStringLiteral("Value"), kControllerScope), QStringLiteral("66"));
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, code), fvcol::Value), QStringLiteral("66"));
}

// A radix entry is a bit pattern of the tag's width: the value stored is
// the one the pattern makes in that width (16#FF in a SINT is -1), as the
// commit every editor goes through stores it, while the scan runs and while
// it does not (then the database the grid is filled from holds it at once).
TEST_F(FvTypingTest, ARadixEntryStoresTheValueOfItsBitsInTheTagsWidth)
{
    testsupport::ScriptedDialogs dialogs;
    const struct {
        const char *tag, *entry, *stored, *shown;
    } cases[] = {
        {"Small", "16#FF", "-1", "-1"},
        {"Small", "2#1000_0000", "-128", "-128"},
        {"Small", "8#177", "127", "127"},
        {"Hexy", "16#FFFF_FFFF", "-1", "16#FFFF_FFFF"},
        {"Counter", "16#8000_0000", "-2147483648", "-2147483648"},
    };
    for (const bool scanning : {true, false}) {
        sim.ScanningIsOn = scanning;
        MonitorTagsView v(sim);
        v.resize(1100, 420);
        v.show();
        for (const auto &c : cases) {
            const QString tag = QString::fromLatin1(c.tag);
            SCOPED_TRACE(std::string(scanning ? "scanning " : "stopped ") + c.tag + " " + c.entry);
            type(v, tag, QString::fromLatin1(c.entry));
            dialogs.verifyAllShown();
            EXPECT_TRUE(v.txtValue->isHidden());
            EXPECT_EQ(live(tag), QString::fromLatin1(c.stored));
            if (scanning)
                continue;
            EXPECT_EQ(columnOf(0, tag, QStringLiteral("Value"), kControllerScope), QString::fromLatin1(c.stored));
            EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, tag), fvcol::Value), QString::fromLatin1(c.shown));
        }
    }
}

TEST_F(FvTypingTest, AValueReachesTheTagOfTheScopeShownOnly)
{
    // Counter stands in the controller and in a program; the scan last ran
    // in the program.
    sim.ScanningIsOn = false;
    {
        const ScopeSwap registering(sim.Tags, kProg);
        AddToListOfDTs(sim.Tags, QStringLiteral("Counter"), QStringLiteral("DINT"));
        ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Counter"), QStringLiteral("5")));
    }
    sim.Tags.Scope = kProg;
    testsupport::ScriptedDialogs dialogs;
    MonitorTagsView v(sim);
    v.show();

    sim.ProgTagsVisible = kControllerScope;
    v.refresh();
    type(v, QStringLiteral("Counter"), QStringLiteral("10"));
    EXPECT_TRUE(v.txtValue->isHidden());
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Value"), kControllerScope), QStringLiteral("10"));
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Value"), kProg), QStringLiteral("5"));
    EXPECT_EQ(columnOf(1, QStringLiteral("Counter.0"), QStringLiteral("Value"), kProg), QStringLiteral("1"));
    EXPECT_EQ(liveIn(kControllerScope, QStringLiteral("Counter(C)")), QStringLiteral("10"));
    EXPECT_EQ(sim.Tags.Scope, kProg);

    sim.ProgTagsVisible = kProg;
    v.refresh();
    type(v, QStringLiteral("Counter"), QStringLiteral("12"));
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Value"), kProg), QStringLiteral("12"));
    EXPECT_EQ(columnOf(1, QStringLiteral("Counter.0"), QStringLiteral("Value"), kProg), QStringLiteral("0"));
    EXPECT_EQ(columnOf(0, QStringLiteral("Counter"), QStringLiteral("Value"), kControllerScope), QStringLiteral("10"));
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, QStringLiteral("Counter")), fvcol::Value), QStringLiteral("12"));
}

// The value editor opens with the caret after the value shown, whether it
// was opened by a click on the cell or by Enter: the student's keys edit
// that value (Backspace takes its last digit) rather than replacing it.
TEST_F(FvTypingTest, TheValueEditorOpensWithTheCaretAfterTheValue)
{
    testsupport::ScriptedDialogs dialogs;
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const struct {
        bool byClick;
        int backspaces;
        const char *entry;
    } cases[] = {{true, 1, "25"}, {false, 2, "5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.byClick ? "click" : "Enter");
        const int r = rowOf(v, QStringLiteral("real1"));
        ASSERT_GT(r, 0);
        platform::FlexGrid &g = *v.monitorGrid;
        if (c.byClick) {
            const QPoint at(platform::FlexGrid::toPixels(g.ColPos(fvcol::Value)) + 20,
                           platform::FlexGrid::toPixels(g.RowPos(r)) + 5);
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
        } else {
            select(v, QStringLiteral("real1"), fvcol::Value);
            QTest::keyClick(&g, Qt::Key_Return);
        }
        ASSERT_FALSE(v.txtValue->isHidden());
        const QString shown = v.txtValue->text();
        ASSERT_GT(shown.size(), c.backspaces);
        EXPECT_FALSE(v.txtValue->hasSelectedText());
        EXPECT_EQ(v.txtValue->cursorPosition(), v.txtValue->text().size());
        for (int i = 0; i < c.backspaces; ++i)
            QTest::keyClick(v.txtValue, Qt::Key_Backspace);
        QTest::keyClicks(v.txtValue, QString::fromLatin1(c.entry));
        QTest::keyClick(v.txtValue, Qt::Key_Return);
        EXPECT_TRUE(v.txtValue->isHidden());
        EXPECT_EQ(live(QStringLiteral("real1")), shown.chopped(c.backspaces) + QString::fromLatin1(c.entry));
    }
}

// A click on the grid while a refused entry stands does not drop it: the
// editor stays with the entry as typed and selected, the grid stays on its
// row, nothing is stored and no second box comes. The entry mended there
// reaches the refused row's tag, never the clicked one. Once the entry is
// abandoned with Escape, a click opens the clicked cell as always. Before,
// the click closed the editor and the tag kept its value without a word.
TEST_F(FvTypingTest, AClickWhileARefusedEntryStandsKeepsTheEntry)
{
    testsupport::ScriptedDialogs dialogs;
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    platform::FlexGrid &g = *v.monitorGrid;
    auto click = [&](const QString &path, int col) {
        const int r = rowOf(v, path);
        ASSERT_GT(r, 0) << path.toStdString();
        const QPoint at(platform::FlexGrid::toPixels(g.ColPos(col)) + 30, platform::FlexGrid::toPixels(g.RowPos(r)) + 5);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
    };
    const struct {
        const char *tag, *entry, *title, *reason, *mended, *liveBefore, *liveAfter;
    } refusals[] = {
        {"real1", "1E39", "New Tag Value", "Failed to set tag \"real1\" Value.\r\nFloating point overflow occurred.", "2.5",
         "1.5", "2.5"},
        {"Small", "-200", "Tag Value",
         "Failed to set tag \"Small\" value.\r\nValue string invalid. '-200' is out of range: a SINT holds -128 to 127.",
         "-100", "3", "-100"},
    };
    const struct {
        const char *what;
        int col;
    } clicks[] = {{"name", fvcol::Name}, {"value", fvcol::Value}, {"data type", fvcol::DataType}};
    for (const auto &c : refusals) {
        const QString tag = QString::fromLatin1(c.tag);
        for (const auto &k : clicks) {
            SCOPED_TRACE(std::string(c.tag) + " then a click on Counter's " + k.what);
            const int rows = g.Rows();
            dialogs.expectBox(QString::fromLatin1(c.title), QString::fromLatin1(c.reason));
            type(v, tag, QString::fromLatin1(c.entry));
            dialogs.verifyAllShown();
            ASSERT_FALSE(v.txtValue->isHidden());
            click(QStringLiteral("Counter"), k.col);
            EXPECT_FALSE(v.txtValue->isHidden());
            EXPECT_EQ(v.txtValue->text(), QString::fromLatin1(c.entry));
            EXPECT_EQ(v.txtValue->selectedText(), QString::fromLatin1(c.entry));
            EXPECT_EQ(g.Row(), rowOf(v, tag));
            EXPECT_EQ(g.Rows(), rows); // the clicked row neither opened nor closed
            EXPECT_EQ(live(tag), QString::fromLatin1(c.liveBefore));
            dialogs.verifyAllShown();
            // The same click again, with the editor holding the focus.
            click(QStringLiteral("Counter"), k.col);
            EXPECT_FALSE(v.txtValue->isHidden());
            EXPECT_EQ(g.Row(), rowOf(v, tag));
            QTest::keyClick(v.txtValue, Qt::Key_Escape);
            EXPECT_TRUE(v.txtValue->isHidden());
        }
        // Mended in the editor the click left open: stored in the refused
        // row's tag.
        dialogs.expectBox(QString::fromLatin1(c.title), QString::fromLatin1(c.reason));
        type(v, tag, QString::fromLatin1(c.entry));
        click(QStringLiteral("Counter"), fvcol::Value);
        QTest::keyClicks(v.txtValue, QString::fromLatin1(c.mended));
        QTest::keyClick(v.txtValue, Qt::Key_Return);
        dialogs.verifyAllShown();
        EXPECT_TRUE(v.txtValue->isHidden());
        EXPECT_EQ(live(tag), QString::fromLatin1(c.liveAfter));
        EXPECT_EQ(live(QStringLiteral("Counter")), QStringLiteral("5"));
        // Abandoned with Escape: the next click opens the clicked cell.
        dialogs.expectBox(QString::fromLatin1(c.title), QString::fromLatin1(c.reason));
        type(v, tag, QString::fromLatin1(c.entry));
        QTest::keyClick(v.txtValue, Qt::Key_Escape);
        click(QStringLiteral("Counter"), fvcol::Value);
        dialogs.verifyAllShown();
        EXPECT_FALSE(v.txtValue->isHidden());
        EXPECT_EQ(g.Row(), rowOf(v, QStringLiteral("Counter")));
        EXPECT_EQ(v.txtValue->text(), QStringLiteral("5"));
        QTest::keyClick(v.txtValue, Qt::Key_Escape);
    }
}

// A refresh another window asks for while a refused entry waits refills
// nothing: the editor is shown again with the entry as typed, the grid keeps
// its rows and stays on the entry's row. Once the entry is mended the next
// refresh refills. A refused entry whose scope is no longer shown is dropped
// and the grid refilled, since its Enter would store into the scope shown.
// Before, every refresh closed the waiting editor and refilled the grid.
TEST_F(FvTypingTest, ARefreshWhileARefusedEntryWaitsRefillsNothing)
{
    testsupport::ScriptedDialogs dialogs;
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    const QStringList all = names(v);
    const QString refusal =
        QStringLiteral("Failed to set tag \"Small\" value.\r\nValue string invalid. '-200' is out of range: a SINT "
                       "holds -128 to 127.");
    dialogs.expectBox(QStringLiteral("Tag Value"), refusal);
    type(v, QStringLiteral("Small"), QStringLiteral("-200"));
    dialogs.verifyAllShown();
    ASSERT_FALSE(v.txtValue->isHidden());
    ASSERT_TRUE(v.refusedEntryWaits());
    sim.ShowFilter = TagFilter{false, {"DINT"}};
    v.refresh();
    EXPECT_EQ(names(v), all);
    EXPECT_FALSE(v.txtValue->isHidden());
    EXPECT_EQ(v.txtValue->text(), QStringLiteral("-200"));
    EXPECT_EQ(v.monitorGrid->Row(), rowOf(v, QStringLiteral("Small")));
    EXPECT_EQ(v.monitorGrid->Col(), fvcol::Value);
    EXPECT_TRUE(v.txtValue->hasFocus());
    // Mended: stored, and the refill that follows applies the filter.
    v.txtValue->selectAll();
    QTest::keyClicks(v.txtValue, QStringLiteral("-100"));
    QTest::keyClick(v.txtValue, Qt::Key_Return);
    dialogs.verifyAllShown();
    EXPECT_TRUE(v.txtValue->isHidden());
    EXPECT_EQ(live(QStringLiteral("Small")), QStringLiteral("-100"));
    sim.ShowFilter = {};
    v.refresh();
    EXPECT_EQ(names(v), all);

    // Refused again, then the scope shown changes under it.
    dialogs.expectBox(QStringLiteral("Tag Value"), refusal);
    type(v, QStringLiteral("Small"), QStringLiteral("-200"));
    dialogs.verifyAllShown();
    ASSERT_TRUE(v.refusedEntryWaits());
    const QString shown = sim.ProgTagsVisible;
    sim.ProgTagsVisible = QStringLiteral("MainProgram");
    v.refresh();
    EXPECT_FALSE(v.refusedEntryWaits());
    EXPECT_TRUE(v.txtValue->isHidden());
    sim.ProgTagsVisible = shown;
    v.refresh();
    EXPECT_EQ(names(v), all);
    EXPECT_EQ(live(QStringLiteral("Small")), QStringLiteral("-100"));
}

// The description is typed centred in its editor, after the text it held.
TEST_F(FvTypingTest, TheDescriptionIsTypedCentred)
{
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    select(v, QStringLiteral("Counter"), fvcol::Description);
    v.monitorGrid->setText(QStringLiteral("Pump"));
    QTest::keyClick(v.monitorGrid, Qt::Key_Return);
    ASSERT_FALSE(v.txtDescription->isHidden());
    EXPECT_EQ(v.txtDescription->textCursor().position(), 4);
    const struct {
        const char *typed, *line;
    } lines[] = {{"ab", "Pumpab"}, {"a longer second line", "a longer second line"}};
    for (const auto &l : lines) {
        SCOPED_TRACE(l.line);
        if (std::string(l.typed) != "ab")
            QTest::keyClick(v.txtDescription, Qt::Key_Return);
        QTest::keyClicks(v.txtDescription, QString::fromLatin1(l.typed));
        const int width = v.txtDescription->viewport()->width();
        const int lineWidth = v.txtDescription->fontMetrics().horizontalAdvance(QString::fromLatin1(l.line));
        // The caret after the line stands half the line's width right of the middle.
        EXPECT_NEAR(v.txtDescription->cursorRect().center().x(), (width + lineWidth) / 2, 8);
    }
}

TEST_F(FvTypingTest, AMaskTypedIntoAWordsForceMaskCellForcesItsBits)
{
    MonitorTagsView v(sim);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    select(v, QStringLiteral("Local:1:I"), fvcol::Name);
    v.MSFlexGrid1_Click();
    select(v, QStringLiteral("Local:1:I.Data"), fvcol::ForceMask);
    v.MSFlexGrid1_Click();
    ASSERT_FALSE(v.txtFM->isHidden());
    v.txtFM->selectAll();
    QTest::keyClicks(v.txtFM, QStringLiteral("2#0000_0000_0000_0000_0000_0000_0011_..10"));
    QTest::keyClick(v.txtFM, Qt::Key_Return);
    EXPECT_TRUE(v.txtFM->isHidden());
    EXPECT_EQ(LookUpForce(sim.Forces, QStringLiteral("Local:1:I.Data.5")), QStringLiteral("1"));
    EXPECT_EQ(LookUpForce(sim.Forces, QStringLiteral("Local:1:I.Data.0")), QStringLiteral("0"));
    EXPECT_EQ(LookUpForce(sim.Forces, QStringLiteral("Local:1:I.Data.2")), QString());
    EXPECT_EQ(sim.Forces.InputForces.size(), 30u);
}

TEST_F(FvTypingTest, AForcedInputIsToldAsSuch)
{
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({QStringLiteral("Counter"), QStringLiteral("1")});
    testsupport::ScriptedDialogs dialogs;
    MonitorTagsView v(sim);
    v.show();
    dialogs.expectBox(QStringLiteral("Tag Value"),
                      QStringLiteral("Failed to set tag \"Counter\" value.\r\nThe tag is a forced input: its force "
                                     "holds the value. Remove or disable the force to change it."));
    type(v, QStringLiteral("Counter"), QStringLiteral("9"));
    dialogs.verifyAllShown();
    EXPECT_EQ(live(QStringLiteral("Counter")), QStringLiteral("5"));
}

// The elements of a two-dimensional array, stored as "Grid[0,1]", show a
// blank after each subscript comma. Every action on such a row goes by the
// stored path: the value typed, the live refresh, the row menu, a copy.
class FvElementTest : public FvTypingTest {
protected:
    void SetUp() override
    {
        FvTypingTest::SetUp();
        base(kControllerScope, "Grid", "DINT[2,2]", "", "Decimal", true, {{"Clicked", "88"}});
        int value = 0;
        for (const char *e : {"Grid[0,0]", "Grid[0,1]", "Grid[1,0]", "Grid[1,1]"})
            member(kControllerScope, 1, QLatin1String(e), {"Grid"}, "DINT", QString::number(value++), "Decimal", false,
                   {{"Clicked", "1"}});
        AddToListOfDTs(sim.Tags, QStringLiteral("Grid"), QStringLiteral("DINT[2,2]"));
        for (const char *e : {"Grid[0,0]", "Grid[0,1]", "Grid[1,0]", "Grid[1,1]"})
            ASSERT_TRUE(AddArrayTag(sim.Tags, QLatin1String(e), QStringLiteral("0")));
        QString t = QStringLiteral("Grid[0,1]"), one = QStringLiteral("1");
        ASSERT_TRUE(SetTheVal(sim, t, one));
    }
};

TEST_F(FvElementTest, AnElementShowsABlankAfterTheCommaAndIsWorkedByItsStoredPath)
{
    sim.ScanningIsOn = false;
    testsupport::ScriptedDialogs dialogs;
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    platform::FlexGrid &g = *v.monitorGrid;
    const QString shown = QStringLiteral("Grid[0, 1]");
    const int r = rowOf(v, shown);
    ASSERT_GT(r, 0) << "the element row shows its subscripts as \"0, 1\"";
    EXPECT_EQ(rowOf(v, QStringLiteral("Grid[0,1]")), -1);
    EXPECT_EQ(v.rowPath(r), QStringLiteral("Grid[0,1]"));
    EXPECT_EQ(g.TextMatrix(r, fvcol::Value), QStringLiteral("1"));

    // A value typed into the element's cell reaches its stored row.
    type(v, shown, QStringLiteral("42"));
    dialogs.verifyAllShown();
    EXPECT_TRUE(v.txtValue->isHidden());
    EXPECT_EQ(live(QStringLiteral("Grid[0,1]")), QStringLiteral("42"));
    EXPECT_EQ(columnOf(1, QStringLiteral("Grid[0,1]"), QStringLiteral("Value"), kControllerScope), QStringLiteral("42"));
    EXPECT_EQ(g.TextMatrix(rowOf(v, shown), fvcol::Value), QStringLiteral("42"));

    // The live refresh reads the element by its stored path.
    QString t = QStringLiteral("Grid[0,1]"), seven = QStringLiteral("7");
    ASSERT_TRUE(SetTheVal(sim, t, seven));
    v.UpdatefvValue();
    EXPECT_EQ(g.TextMatrix(rowOf(v, shown), fvcol::Value), QStringLiteral("7"));

    // The row menu names the row as shown; its Copy holds the stored path
    // (whose Paste finds no tag of that name and says so).
    const int row = rowOf(v, shown);
    const QPoint at((g.ColPos(fvcol::Mark) + g.ColWidth(fvcol::Mark) / 2) / platform::FlexGrid::TwipsPerPixel,
                    (g.RowPos(row) + g.RowHeight(row) / 2) / platform::FlexGrid::TwipsPerPixel);
    platform::ScriptedPopupPresenter popups;
    popups.choose(fvmenu::Copy);
    QTest::mousePress(g.viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, at);
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown().front().captions[fvmenu::EditTag], QStringLiteral("Edit \"Grid[0, 1]\""));
    EXPECT_EQ(popups.shown().front().captions[fvmenu::TrendOrEditor], QStringLiteral("Trend \"Grid[0, 1]\""));
    EXPECT_TRUE(popups.shown().front().enabled[fvmenu::Copy]);
    EXPECT_EQ(TagNameToCopy(sim), QStringLiteral("Grid[0,1]"));
    EXPECT_EQ(g.Row(), row);
    EXPECT_EQ(sim.LadderLine.ClickedOnName2, QStringLiteral("Grid[0,1]"));
}

TEST_F(FvWindowTest, Screenshot)
{
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({QStringLiteral("Local:1:I.Data"), QStringLiteral("240")});
    MonitorTagsView v(sim);
    v.resize(1100, 420);
    select(v, QStringLiteral("Arr"), fvcol::Name);
    v.MSFlexGrid1_Click();
    select(v, QStringLiteral("Local:1:I"), fvcol::Name);
    v.MSFlexGrid1_Click();
    EXPECT_EQ(v.monitorGrid->TextMatrix(rowOf(v, QStringLiteral("Local:1:I")), fvcol::ForceMask), QStringLiteral("Forced"));
    select(v, QStringLiteral("Counter"), fvcol::Description);
    v.MSFlexGrid1_Click();
    v.txtDescription->setPlainText(QStringLiteral("Parts counted at the exit"));
    v.show();
    QCoreApplication::processEvents();
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/monitortags.png");
    EXPECT_TRUE(v.grab().save(path));
}

} // namespace
} // namespace varnholt::testing
