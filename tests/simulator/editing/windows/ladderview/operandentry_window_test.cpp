// The entry box over the ladder: a double click opens it on the line, Enter
// stores, Escape drops, a press accepts; the SWPB order-mode list. Saves the
// pictures a reviewer looks at.

#include "tests/simulator/ladder/model/ladderfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/forms/formregistry.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/aoi/windows/aoibrowserwindow/frmaoitg.h"
#include "simulator/editing/windows/cptwindow/frmcpt.h"
#include "simulator/editing/windows/elementbrowser/dt2dlg.h"
#include "platform/controls/treeview.h"
#include "tests/simulator/editing/windows/elementbrowser/treeclicks.h"
#include "tests/simulator/ladder/search/elementfakes.h"
#include "simulator/editing/editor/ladderpress.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/onscreenmodals.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

// Puts up a real ladder view over a small in-memory program, so each test can send mouse and key
// events to the widgets and then read the stored result from sim. The three rungs give one case
// each: a contact with a timer box on rung 0, an order-mode box on rung 1 and an expression box on
// rung 2. Rungs count from 0, elements on a rung from 1, so the TON is (0, 2).
struct EntryWindowFixture : ::testing::Test {
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<LadderView> view;
    void SetUp() override
    {
        // The tag tables are emptied first and then given Timer1 and its preset member. The 1000
        // here agrees with the 1000 in the rung text below.
        ResetTagTables(sim.Tags);
        AddToListOfDTs(sim.Tags, "Timer1", "TIMER");
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Timer1", "TIMER", QString()));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Timer1.PRE", "DINT", "1000"));
        laddertest::ProgBuilder b(sim);
        b.program("Main")
            .routine("MainRoutine")
            .rung("XIC(Start)TON(Timer1,1000,0);", "")
            .rung("SWPB(Src,REVERSE,Dst);", "")
            .rung("CPT(Level,A+B);", "");
        b.load();
        // The view draws the routine named here, so the names must match those given to the
        // builder.
        sim.Routines.Organizer.LatestProg = "Main";
        sim.Routines.Organizer.LatestRout = "MainRoutine";
        NumberRouts(sim);
        SaveUndo(sim);
        view = std::make_unique<LadderView>(sim);
        view->resize(700, 300);
        view->show();
        // Positions are read through at() from what the last draw laid out, so the first draw has
        // to come before any click point is worked out.
        view->DrawLadder();
    }
    const ElemPosn &at(int r, int e) const { return sim.LadderView.Posns.at(r, e); }
    QPoint lineOf(int r, int e, int line) const
    {
        const ElemPosn &c = at(r, e);
        return QPoint(c.ElemX + 40, c.ElemY + 4 + 13 * (line - 1) + 6);
    }
    void send(QEvent::Type type, const QPoint &p)
    {
        // The ladder takes its mouse events on the viewport, so the point is in viewport
        // coordinates and is mapped from there to the screen.
        QWidget *port = view->picLadder().viewport();
        // A release names the left button as the one that changed but reports no button as still
        // held, which is how Qt delivers it.
        QMouseEvent e(type, QPointF(p), port->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns only after the handlers have run, so a test can look at the box
        // straight after a click.
        QApplication::sendEvent(port, &e);
    }
    // A double click as the window system delivers it: press, release,
    // double click, release.
    void doubleClick(const QPoint &p)
    {
        send(QEvent::MouseButtonPress, p);
        send(QEvent::MouseButtonRelease, p);
        send(QEvent::MouseButtonDblClick, p);
        send(QEvent::MouseButtonRelease, p);
    }
    OperandEntryBox &box() { return view->operandEditing().box(); }
    // Reads the stored element of the first program's first routine as comma-separated text with
    // the mnemonic first, such as "TON,Timer1,1000,0".
    QString cell(int r, int e) const { return sim.Routines.LADS.cell(1, 1, r, e); }
    void save(const char *name)
    {
        const QString path = QDir::current().filePath(QString::fromLatin1(name));
        // A failed ASSERT in a helper leaves the helper alone: the test is marked as failed but
        // its remaining lines still run.
        ASSERT_TRUE(view->grab().save(path)) << path.toStdString();
    }
};

TEST_F(EntryWindowFixture, DoubleClickOnThePresetOpensTheBoxAndEnterStores)
{
    doubleClick(lineOf(0, 2, 2));
    ASSERT_TRUE(box().isOpen());
    EXPECT_EQ(box().text(), "1000");
    // The whole text is selected on opening, so the first key typed replaces the old value.
    EXPECT_EQ(box().txtLabel->selectedText(), "1000");
    EXPECT_EQ(box().placement().EntrySlot, "Param(2)");
    EXPECT_TRUE(box().picLabel->isHidden()) << "no browse button on a timer's preset";
    const QRect r = box().txtLabel->geometry();
    // The box starts one line of 13 down plus 2, at ElemY + 15, and is 20 high. The click at ElemY
    // + 23 therefore falls inside it.
    EXPECT_EQ(r.top(), at(0, 2).ElemY + 2 + 13);
    EXPECT_EQ(r.height(), 20);
    save("operand-entry-ton-preset.png");

    box().txtLabel->selectAll();
    QTest::keyClicks(box().txtLabel, "5000");
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_FALSE(box().isOpen());
    EXPECT_EQ(cell(0, 2), "TON,Timer1,5000,0");
    // The rung's text is rebuilt along with the element: the stored commas turn back into
    // brackets, and the contact before the timer is unchanged. Row 2 of ProgData holds rung 0
    // here.
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], "XIC(Start)TON(Timer1,5000,0);");
    EXPECT_TRUE(sim.FileChgd);
    // Storing keeps the selection on the edited element, which is rung 0 counted from 0 and
    // element 2 counted from 1.
    EXPECT_EQ(sim.Routines.RungSel, 0);
    EXPECT_EQ(sim.Routines.InstrSel, 2);
}

// A contact's symbol typed over with TON makes a timer box with the lines
// of a TON: the contact's operand on its first, "?" on the others as the
// palette gives them; its timer and preset typed then are stored (before,
// the element kept the contact's one operand alone and neither took).
TEST_F(EntryWindowFixture, AMnemonicTypedOverASymbolTakesTheNewInstructionsLines)
{
    // Dly1 is entered in the database as well as in the tag tables, so that both know it as a
    // TIMER when its name is typed later on.
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, HasTags0) VALUES "
                                             "('Dly1', 'Dly1', 'Main', 'TIMER', '99')")).ok);
    AddToListOfDTs(sim.Tags, "Dly1", "TIMER");
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Dly1", "TIMER", QString()));
    const ElemPosn &xic = at(0, 1);
    // A point 5 below ElemY in the middle of the contact hits its symbol. The operand's text lies
    // above ElemY, and a click there would open the box on the operand instead.
    doubleClick(QPoint(xic.HitLeft + xic.HitWidth / 2, xic.ElemY + 5));
    ASSERT_TRUE(box().isOpen());
    ASSERT_EQ(box().placement().line, editor::EntryLine::Symbol);
    box().txtLabel->selectAll();
    QTest::keyClicks(box().txtLabel, "TON");
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_FALSE(box().isOpen());
    // A TON stores three operands and the contact had one. Start moves into the first place and
    // two "?" fill the others, which gives the four fields checked here.
    EXPECT_EQ(cell(0, 1), "TON,Start,?,?");
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], "TON(Start,?,?)TON(Timer1,1000,0);");

    // The contact has become a box with lines of its own. Drawing again refreshes the positions,
    // so that lineOf() works from the new layout.
    view->DrawLadder();
    doubleClick(lineOf(0, 1, 1));
    ASSERT_TRUE(box().isOpen());
    ASSERT_EQ(box().placement().EntrySlot, "Param(1)");
    box().txtLabel->selectAll();
    QTest::keyClicks(box().txtLabel, "Dly1");
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_FALSE(box().isOpen());
    // Just the mnemonic and the timer's name are checked here; what stands in the places after
    // them is left open.
    ASSERT_TRUE(cell(0, 1).startsWith("TON,Dly1,")) << cell(0, 1).toStdString();

    view->DrawLadder();
    doubleClick(lineOf(0, 1, 2));
    ASSERT_TRUE(box().isOpen());
    ASSERT_EQ(box().placement().EntrySlot, "Param(2)");
    box().txtLabel->selectAll();
    QTest::keyClicks(box().txtLabel, "7");
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_FALSE(box().isOpen());
    // Fields 0 to 2 are the mnemonic, the timer and the preset. Three commas mean four fields, so
    // the last operand is still in place although its value is not checked.
    EXPECT_EQ(cell(0, 1).section(u',', 0, 2), "TON,Dly1,7");
    EXPECT_EQ(cell(0, 1).count(u','), 3);
}

TEST_F(EntryWindowFixture, EscapeDropsTheEntryAndNeitherKeyIsTyped)
{
    doubleClick(lineOf(0, 2, 2));
    ASSERT_TRUE(box().isOpen());
    // No selectAll() is needed before typing, since opening the box has selected "1000" and the
    // first 7 replaces it.
    QTest::keyClicks(box().txtLabel, "77");
    QTest::keyClick(box().txtLabel, Qt::Key_Escape);
    EXPECT_FALSE(box().isOpen());
    // Closing hides the box without clearing it, so the dropped text can still be read. An Escape
    // taken as a character would show up here.
    EXPECT_EQ(box().text(), "77") << "no escape character went in";
    EXPECT_EQ(cell(0, 2), "TON,Timer1,1000,0");
    EXPECT_FALSE(sim.FileChgd);

    // A refused entry keeps the box open, without the carriage return.
    doubleClick(lineOf(0, 2, 2));
    box().txtLabel->selectAll();
    QTest::keyClicks(box().txtLabel, "abc");
    // The message has to be announced before the key is pressed, because it comes up while the key
    // is being handled.
    dialogs.expectBox("Varnholt", "Failed to modify the tag value.\r\n 'abc' is not a number. The preset is a whole "
                                  "number of milliseconds typed into the box, not a tag.");
    // Key_Enter is the key on the number pad, Key_Return the main one. Other tests store with
    // Return, so this one covers the second key.
    QTest::keyClick(box().txtLabel, Qt::Key_Enter);
    EXPECT_TRUE(box().isOpen());
    EXPECT_EQ(box().text(), "abc");
}

// Checks the order of two effects of a single press: the open entry is stored on its own element
// first, and then the pressed element becomes the selected one.
TEST_F(EntryWindowFixture, APressOnTheLadderAcceptsTheOpenEntry)
{
    const ElemPosn &xic = at(0, 1);
    // A point just below the top of the contact's hit area falls on the operand's text, which is
    // why the box opens with "Start".
    doubleClick(QPoint(xic.HitLeft + xic.HitWidth / 2, xic.HitTop + 2));
    ASSERT_TRUE(box().isOpen());
    EXPECT_EQ(box().text(), "Start");
    QTest::keyClicks(box().txtLabel, "Run");
    const ElemPosn &swpb = at(1, 1);
    // The press lands on rung 1 while the entry belongs to rung 0. Had the selection moved first,
    // "Run" would have been at risk of going to the wrong element.
    view->MousePress(Qt::LeftButton, QPointF(swpb.ElemX + 40, swpb.ElemY + 10), {0, 0});
    EXPECT_FALSE(box().isOpen());
    EXPECT_EQ(cell(0, 1), "XIC,Run");
    EXPECT_EQ(sim.Routines.RungSel, 1) << "then the press selects";
}

TEST_F(EntryWindowFixture, OrderModeListOfSWPB)
{
    // Splits rung 1, element 1 of the first routine into its lines, which fills the ParamSlots
    // searched next.
    view->SplitInstr(1, 1, 1, 1);
    const auto &modes = sim.LadderView.Instr.ParamSlots;
    // The place of a slot in ParamSlots is also its line number in the box, so the result can go
    // straight to lineOf(). A slot that is not found gives the size of the list, which the next
    // check catches.
    const int modeLine = int(std::find(modes.begin(), modes.end(), QStringLiteral("SWPParam(2)")) - modes.begin());
    ASSERT_LT(modeLine, int(modes.size()));
    doubleClick(lineOf(1, 1, modeLine));
    ASSERT_TRUE(box().isOpen());
    EXPECT_TRUE(box().placement().SWPBEdit);
    EXPECT_EQ(box().text(), "REVERSE");
    ASSERT_FALSE(box().picLabel->isHidden());
    // The same button that opens a picker for a tag drops down the list of order modes when the
    // entry stands on this line.
    box().picLabel->click();
    ASSERT_FALSE(box().lstSWPB->isHidden());
    EXPECT_EQ(box().lstSWPB->currentItem()->text(), "REVERSE");
    // With a focus proxy, focus given to the list passes on to the line edit.
    EXPECT_EQ(box().lstSWPB->focusProxy(), box().txtLabel) << "the keys stay with the entry box";
    save("operand-entry-swpb-list.png");

    QListWidgetItem *word = box().lstSWPB->item(1);
    // Item rectangles are in the coordinates of the list's viewport, so the click is sent there
    // and not to the list itself.
    QTest::mouseClick(box().lstSWPB->viewport(), Qt::LeftButton, {}, box().lstSWPB->visualItemRect(word).center());
    EXPECT_TRUE(box().lstSWPB->isHidden());
    // A pick changes just the text in the box. The element is rewritten when Return is pressed, as
    // with a typed value.
    EXPECT_EQ(box().text(), "WORD");
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), "SWP,Src,WORD,Dst") << "a new order mode rewrites the element as SWP";
}

// The entry over a box's title shows the whole mnemonic, a long one too.
TEST_F(EntryWindowFixture, TheEntryOverABoxTitleShowsTheWholeMnemonic)
{
    // Covers a short mnemonic, TON as element 2 of rung 0, and a longer one, SWPB as element 1 of
    // rung 1.
    for (const int rung : {0, 1}) {
        const ElemPosn &c = at(rung, rung == 0 ? 2 : 1);
        // The title is one line of 13 above ElemY, so the point goes up by that much, and a little
        // left of the middle.
        doubleClick(QPoint(c.ElemX + c.HitWidth / 2 - 10, c.ElemY - 13));
        ASSERT_TRUE(box().isOpen());
        ASSERT_EQ(box().placement().EntrySlot, "Param(0)");
        const QString mnemonic = box().text();
        EXPECT_EQ(mnemonic, rung == 0 ? "TON" : "SWPB");
        const QLineEdit &edit = *box().txtLabel;
        // The box must be as wide as the mnemonic in its own font plus 9 pixels; measuring with
        // the font keeps the check valid on machines with other fonts. Short mnemonics still get
        // at least 30.
        EXPECT_GE(edit.width(), edit.fontMetrics().horizontalAdvance(mnemonic) + 9) << mnemonic.toStdString();
        EXPECT_GE(edit.width(), 30);
        if (rung == 1)
            save("operand-entry-swpb-title.png");
        // Escape closes the entry without storing, so the second pass starts from an unchanged
        // program.
        QTest::keyClick(box().txtLabel, Qt::Key_Escape);
    }
}

// A click on an item of the order-mode list leaves the keys with the entry
// box: typing types there and Return stores the mode, with no click into
// the box between.
TEST_F(EntryWindowFixture, AfterAClickOnTheOrderModeListTheKeysStayWithTheBox)
{
    // Keyboard focus exists only in an active window. Without the wait, the focusWidget() check
    // and the keys sent to the window further down would depend on timing.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->SplitInstr(1, 1, 1, 1);
    const auto &modes = sim.LadderView.Instr.ParamSlots;
    const int modeLine = int(std::find(modes.begin(), modes.end(), QStringLiteral("SWPParam(2)")) - modes.begin());
    doubleClick(lineOf(1, 1, modeLine));
    ASSERT_TRUE(box().isOpen());
    testsupport::OnScreenModals::click(*box().picLabel);
    ASSERT_FALSE(box().lstSWPB->isHidden());

    // A null stored value marks a step that ends before Return. Step one picks WORD and stores it;
    // step two picks item 2, types X and looks only at the text in the box.
    struct Step {
        int item;
        const char *typed; // then Return
        const char *stored;
    } steps[] = {{1, "", "SWP,Src,WORD,Dst"}, {2, "X", nullptr}};
    for (const Step &s : steps) {
        // The list is already open for the first step. Return closes the box at the end of that
        // step, so the second has to open both again.
        if (!box().isOpen()) {
            doubleClick(lineOf(1, 1, modeLine));
            testsupport::OnScreenModals::click(*box().picLabel);
        }
        QListWidgetItem *item = box().lstSWPB->item(s.item);
        testsupport::OnScreenModals::click(*box().lstSWPB->viewport(), box().lstSWPB->visualItemRect(item).center());
        EXPECT_TRUE(box().lstSWPB->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), box().txtLabel) << "the keys go to the entry box";
        // Keys go to the window and not to the line edit, so Qt hands them to whatever has the
        // focus. Sent to the line edit directly, they would arrive even if the list had taken the
        // focus.
        for (const char *ch = s.typed; *ch; ++ch)
            QTest::keyClick(view->windowHandle(), *ch);
        if (!s.stored) {
            // The X lands behind the picked mode, which shows that the pick leaves the caret at
            // the end and does not select the text.
            EXPECT_EQ(box().text(), item->text() + QString::fromLatin1(s.typed));
            continue;
        }
        QTest::keyClick(view->windowHandle(), Qt::Key_Return);
        EXPECT_FALSE(box().isOpen());
        EXPECT_EQ(cell(1, 1), s.stored);
    }
}

// An expression is edited in a window of its own, found by name in the form registry. A press on
// the ladder has to treat that window like the entry box: store, close, then select.
TEST_F(EntryWindowFixture, ExpressionLineOpensTheExpressionEditorAndAPressStoresIt)
{
    platform::FormRegistry forms;
    QWidget owner;
    // The registry is handed over before the click, since the editor is looked up in it
    // afterwards.
    view->operandEditing().setForms(&forms, &owner);
    doubleClick(lineOf(2, 1, 3));
    EXPECT_FALSE(box().isOpen()) << "the entry box stays hidden";
    auto *editor = static_cast<frmCPT *>(forms.find(kCPTFormName));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->txtExp->toPlainText(), "A+B");
    editor->txtExp->setPlainText("A AND B");
    const ElemPosn &xic = at(0, 1);
    // The press goes to the contact on rung 0, away from the CPT on rung 2, so the selection check
    // below can tell that it moved on.
    view->MousePress(Qt::LeftButton, QPointF(xic.HitLeft + 4, xic.ElemY), {0, 0});
    EXPECT_FALSE(forms.isLoaded(kCPTFormName));
    // The whole expression is one field after Level, spaces included.
    EXPECT_EQ(cell(2, 1), "CPT,Level,A AND B");
    EXPECT_EQ(sim.Routines.RungSel, 0) << "then the press selects";
}

TEST_F(EntryWindowFixture, TheBrowseButtonPicksAnOperandFromTheTagTree)
{
    // The picker shows tags from the database, not from the tag tables filled in SetUp. Table00
    // has the three top rows, and the Table01 row names Timer1 as its parent in PrevCol0.
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, HasTags0) VALUES "
                                             "('Start', 'Start', 'CONTRFLAGX45BZ', 'BOOL', NULL),"
                                             "('Stop', 'Stop', 'CONTRFLAGX45BZ', 'BOOL', NULL),"
                                             "('Timer1', 'Timer1', 'Main', 'TIMER', '99')")).ok);
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table01 (Col1, PrevCol0, Name1, ProgName1, DataType1) VALUES "
                                             "('Timer1.DN', 'Timer1', 'Timer1.DN', 'Main', 'BOOL')")).ok);
    // Going up 13 from ElemY hits the operand's text above the contact, not its symbol.
    doubleClick(QPoint(int(at(0, 1).ElemX + at(0, 1).HitWidth / 2), int(at(0, 1).ElemY - 13)));
    ASSERT_TRUE(box().isOpen());
    ASSERT_EQ(box().text(), "Start");
    ASSERT_FALSE(box().picLabel->isHidden());
    box().picLabel->click();
    // The picker is a child of the window the entry box is in, so it is looked up there.
    adlg *picker = box().txtLabel->window()->findChild<adlg *>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->MSFlexGrid1->currentIndex().row(), 0) << "the operand's row is preselected";

    // Browsing shows each row's path in the box; a press on the ladder closes
    // the picker and leaves the stored tree as the student left it.
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Down);
    EXPECT_EQ(box().text(), "Stop");
    // A second Down reaches Timer1 and Space expands it. The three tags and the member Timer1.DN
    // make the four rows expected next.
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Down);
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Space);
    ASSERT_EQ(picker->tree().rows().size(), 4u);
    // The closed picker may be deleted or just hidden. The QPointer turns null on deletion, so the
    // check below can accept either without touching a dead object.
    const QPointer<adlg> alive(picker);
    const ElemPosn &ton = at(0, 2);
    view->MousePress(Qt::LeftButton, QPointF(ton.HitLeft + 4, ton.ElemY), {0, 0});
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_TRUE(box().isOpen()) << "the press ends at the closed picker";
    EXPECT_EQ(sim.conn.query(QStringLiteral("SELECT Clicked0 FROM Table00 WHERE Tagname = 'Timer1'")).rows.front()[u"Clicked0"],
              "88");

    // A second opening: Enter on a member row picks it into the box.
    box().picLabel->click();
    picker = box().txtLabel->window()->findChild<adlg *>();
    ASSERT_NE(picker, nullptr);
    // The member can be found at once because Timer1 is still expanded from the first opening.
    // findRow() counts from 1 and the grid's model from 0, hence the member - 1 below.
    const int member = picker->tree().findRow(QStringLiteral("Timer1.DN"));
    ASSERT_GT(member, 0);
    picker->MSFlexGrid1->setCurrentIndex(picker->MSFlexGrid1->model()->index(member - 1, 1));
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(box().text(), "Timer1.DN");
}

// The picker as a live list for the operand box: a press on a row's
// expander picture moves the selection as a press elsewhere does, so the
// box shows that row's path; a box text that no row holds stays as typed and
// nothing is highlighted, also after an Escape and a second opening.
TEST_F(EntryWindowFixture, ThePickerFollowsEveryMoveAndLeavesAnUnlistedOperand)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, HasTags0) VALUES "
                                             "('Start', 'Start', 'CONTRFLAGX45BZ', 'BOOL', NULL),"
                                             "('Stop', 'Stop', 'CONTRFLAGX45BZ', 'BOOL', NULL),"
                                             "('Timer1', 'Timer1', 'Main', 'TIMER', '99')")).ok);
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table01 (Col1, PrevCol0, Name1, ProgName1, DataType1) VALUES "
                                             "('Timer1.DN', 'Timer1', 'Timer1.DN', 'Main', 'BOOL')")).ok);
    doubleClick(QPoint(int(at(0, 1).ElemX + at(0, 1).HitWidth / 2), int(at(0, 1).ElemY - 13)));
    ASSERT_TRUE(box().isOpen());
    ASSERT_EQ(box().text(), "Start");
    // The picker on view (a closed one goes at the next turn of the loop).
    const auto shown = [this]() -> adlg * {
        for (adlg *p : box().txtLabel->window()->findChildren<adlg *>())
            if (p->isVisible())
                return p;
        return nullptr;
    };
    box().picLabel->click();
    adlg *picker = shown();
    ASSERT_NE(picker, nullptr);
    QTableView &grid = *picker->MSFlexGrid1;
    const int timer = picker->tree().findRow(QStringLiteral("Timer1"));
    ASSERT_GT(timer, 0);
    const QRect name = grid.visualRect(grid.model()->index(timer - 1, 1));
    // Four pixels in from the left edge of the name column is the expander picture. One press
    // there has to do both: expand the row and make it the current one.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(name.left() + 4, name.center().y()));
    EXPECT_EQ(grid.currentIndex().row(), timer - 1);
    EXPECT_EQ(picker->tree().rows().size(), 4u) << "the press on the picture expanded the row";
    EXPECT_EQ(box().text(), "Timer1") << "the box follows the press on the picture";
    QTest::keyClick(&grid, Qt::Key_Escape);
    QCoreApplication::processEvents();

    // Parts1.0 is in neither table, so the picker has no row to match it with.
    box().txtLabel->selectAll();
    QTest::keyClicks(box().txtLabel, QStringLiteral("Parts1.0"));
    ASSERT_EQ(box().text(), "Parts1.0");
    // The second pass opens the picker again after an Escape, to catch a row that the first
    // closing might have left current.
    for (const char *opening : {"first opening", "after an Escape"}) {
        SCOPED_TRACE(opening);
        box().picLabel->click();
        QCoreApplication::processEvents();
        picker = shown();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->isVisible());
        EXPECT_FALSE(picker->MSFlexGrid1->currentIndex().isValid()) << "no row holds the operand";
        // Qt keeps the current index and the selection apart, so an invalid current index alone
        // does not prove that no row is highlighted.
        EXPECT_TRUE(picker->MSFlexGrid1->selectionModel()->selectedIndexes().isEmpty());
        EXPECT_EQ(box().text(), "Parts1.0");
        QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(box().text(), "Parts1.0");
    }
    // From the heading row Down goes to the first row.
    box().picLabel->click();
    QCoreApplication::processEvents();
    picker = shown();
    ASSERT_NE(picker, nullptr);
    // With no current row, Down starts at the top. The box follows at once and "Parts1.0" gives
    // way to "Start".
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Down);
    EXPECT_EQ(box().text(), "Start");
}

// On a mnemonic the browse button offers the other instructions (the Add
// Ladder Element pop-up), never the tag picker: before, a tag chosen there
// replaced the mnemonic and Enter made an "Unknown Instruction" box of it.
// A pick and Enter change the instruction and keep its operands.
TEST_F(EntryWindowFixture, OnAMnemonicTheBrowseButtonOffersTheOtherInstructions)
{
    using namespace varnholt::testing;
    // Looks a node up by kind and name in the pop-up's own model, so the test does not depend on
    // where an instruction stands in the tree.
    const auto nodeOf = [](DT2dlg &popup, const char *name) {
        return popup.treeNode(nodeIndex(popup.model().nodes(), ElementNodeKind::Instruction, QLatin1String(name)));
    };
    // Room below the rungs: the list drops down under the element.
    view->resize(800, 600);
    // Drawn again after the resize, so that the positions used for the clicks fit the new size.
    view->DrawLadder();
    // A contact's symbol: a double-click on XIO picks it and closes the list.
    const ElemPosn &xic = at(0, 1);
    doubleClick(QPoint(xic.HitLeft + xic.HitWidth / 2, xic.ElemY + 5));
    ASSERT_TRUE(box().isOpen());
    ASSERT_EQ(box().placement().line, editor::EntryLine::Symbol);
    ASSERT_EQ(box().text(), "XIC");
    ASSERT_FALSE(box().picLabel->isHidden());
    // The pop-up is modal, so the click that opens it returns only after it has closed. The steps
    // to take inside it are therefore registered first and run while that click is still waiting.
    dialogs.expectModal("DT2dlg", [&](QDialog &window) {
        auto *popup = qobject_cast<DT2dlg *>(&window);
        ASSERT_NE(popup, nullptr);
        platform::TreeView &tree = *popup->elementTree();
        EXPECT_EQ(tree.selectedNode(), nodeOf(*popup, "XIC")) << "the current mnemonic selected";
        // The pop-up is a window with screen coordinates, so the entry box is mapped to the screen
        // before the two are compared.
        const QRect entry(box().txtLabel->mapToGlobal(QPoint(0, 0)), box().txtLabel->size());
        EXPECT_GE(window.geometry().top(), entry.top()) << "under the element, not above it";
        save("operand-entry-instruction-popup.png");
        doubleClickNode(tree, nodeOf(*popup, "XIO"));
        EXPECT_FALSE(window.isVisible());
    });
    QTest::mouseClick(box().picLabel, Qt::LeftButton);
    // Fails if the pop-up never came. Without this the checks inside the handler would be skipped
    // in silence.
    dialogs.verifyAllShown();
    EXPECT_EQ(box().txtLabel->window()->findChild<adlg *>(), nullptr) << "no tag picker";
    // The pick has only changed the text; the contact turns into XIO with Return, and Start stays
    // as its operand.
    EXPECT_EQ(box().text(), "XIO");
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_FALSE(box().isOpen());
    EXPECT_EQ(cell(0, 1), "XIO,Start");

    // A box's title: a click writes TOF, Escape closes, Enter applies it.
    view->SplitInstr(1, 1, 0, 2);
    const ElemPosn &ton = at(0, 2);
    doubleClick(QPoint(ton.HitLeft + ton.HitWidth / 2, ton.HitTop + 6));
    ASSERT_TRUE(box().isOpen());
    ASSERT_EQ(box().placement().line, editor::EntryLine::BoxLine);
    ASSERT_EQ(box().placement().ParamSel, 0);
    ASSERT_EQ(box().text(), "TON");
    dialogs.expectModal("DT2dlg", [&](QDialog &window) {
        auto *popup = qobject_cast<DT2dlg *>(&window);
        ASSERT_NE(popup, nullptr);
        platform::TreeView &tree = *popup->elementTree();
        // A single click writes the name and leaves the pop-up open, while the double click above
        // also closed it. Escape then closes the pop-up but does not take TOF back.
        clickNode(tree, nodeOf(*popup, "TOF"));
        EXPECT_EQ(box().text(), "TOF");
        QTest::keyClick(keyTarget(tree), Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    QTest::mouseClick(box().picLabel, Qt::LeftButton);
    dialogs.verifyAllShown();
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_EQ(cell(0, 2), "TOF,Timer1,1000,0");
}

TEST_F(EntryWindowFixture, InAnInstructionsRoutineTheBrowseButtonOpensItsParameters)
{
    // Leaves one blank row at index 0, so the parameter pushed below lands at index 1.
    sim.Types.AOIPars.resize(1);
    AOIParRow p{};
    p[parfield::Owner] = QStringLiteral("Valve");
    p[parfield::Name] = QStringLiteral("Opened");
    p[parfield::DataType] = QStringLiteral("BOOL");
    p[parfield::Usage] = QStringLiteral("Output");
    sim.Types.AOIPars.push_back(p);
    // The browser takes its instruction name from the middle of the routine name:
    // "AOI_Valve_Logic" gives "Valve", which must equal the parameter's Owner. The ladder is not
    // drawn again, so the positions of MainRoutine still hold for the clicks.
    sim.Routines.Organizer.LatestRout = QStringLiteral("AOI_Valve_Logic");
    platform::FormRegistry forms;
    view->operandEditing().setForms(&forms, view.get());
    doubleClick(QPoint(int(at(0, 1).ElemX + at(0, 1).HitWidth / 2), int(at(0, 1).ElemY - 13)));
    ASSERT_TRUE(box().isOpen());
    ASSERT_FALSE(box().picLabel->isHidden()) << "the browse button is offered";
    box().picLabel->click();
    auto *browser = qobject_cast<frmAOITg *>(forms.find(kAOITagBrowserName));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->browser().AOIName, "Valve");
    EXPECT_EQ(box().txtLabel->window()->findChild<adlg *>(), nullptr) << "not the controller's tag tree";
    QTest::keyClick(browser->MSFlexGrid1, Qt::Key_Down);
    EXPECT_EQ(box().text(), "Opened") << "the box previews the row";

    // A press of any button on the ladder closes the browser and gives the
    // box the focus back, caret at the end of what it shows.
    const ElemPosn &ton = at(0, 2);
    QWidget *port = view->picLadder().viewport();
    // Kept for comparison: a press that got through to the ladder would select the TON, which is
    // element 2.
    const int instrBefore = sim.Routines.InstrSel;
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(int(button));
        // In the first pass the browser is still open from above; each press closes it, so the
        // later passes open it again.
        if (!forms.isLoaded(kAOITagBrowserName))
            box().picLabel->click();
        ASSERT_TRUE(forms.isLoaded(kAOITagBrowserName));
        // The caret is put at the start on purpose, so that finding it at the end proves the press
        // moved it.
        box().txtLabel->setCursorPosition(0);
        // Real mouse events go through the viewport here instead of a direct call to MousePress(),
        // so the whole way from widget to browser is covered for each button.
        QTest::mousePress(port, button, Qt::NoModifier, QPoint(int(ton.HitLeft + 4), int(ton.ElemY)));
        QTest::mouseRelease(port, button, Qt::NoModifier, QPoint(int(ton.HitLeft + 4), int(ton.ElemY)));
        QCoreApplication::processEvents();
        EXPECT_FALSE(forms.isLoaded(kAOITagBrowserName));
        ASSERT_TRUE(box().isOpen());
        EXPECT_EQ(box().text(), "Opened");
        EXPECT_EQ(box().txtLabel->cursorPosition(), box().text().size());
        EXPECT_EQ(sim.Routines.InstrSel, instrBefore) << "the press went no further than the browser";
    }

    box().picLabel->click();
    browser = qobject_cast<frmAOITg *>(forms.find(kAOITagBrowserName));
    ASSERT_NE(browser, nullptr);
    // Row 0 of this grid is the heading, so row 1 is the first parameter. Return then picks it and
    // closes the browser.
    browser->MSFlexGrid1->setRow(1);
    QTest::keyClick(browser->MSFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(box().text(), "Opened");
    EXPECT_FALSE(forms.isLoaded(kAOITagBrowserName));
}

} // namespace
