// Ladder editing in the main window as a student meets it: real clicks and
// keys go through the window's key preview to the operand entry box, the
// Edit menu and the toolbar undo and redo, and new rungs and branches show
// selected. Saves the Edit menu and a new rung as PNGs.

#include "tests/simulator/app/mainwindow/ladderwindowfixture.h"

#include "platform/clock/virtualclock.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/toolbar.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/editor/laddermenus.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/organizer/routinedialogs.h"
#include "simulator/editing/windows/palettewindow/palettebar.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using testing::kInvalid;
using testing::LadderEditWindow;

TEST_F(LadderEditWindow, EnterInTheEntryBoxStoresWhatWasTyped)
{
    doubleClick(contactName(0, 1));
    type("Local:1:I.Data.0");
    EXPECT_FALSE(box().isOpen());
    EXPECT_EQ(cell(0, 1), "XIC,Local:1:I.Data.0");
    EXPECT_EQ(rungText(0), "XIC(Local:1:I.Data.0)OTE(Motor);");

    // The timer line makes the TIMER; the box's preset and accumulator,
    // shown as 0 while "?", are stored as shown.
    doubleClick(boxLine(1, 1, 1));
    type("T1");
    EXPECT_FALSE(box().isOpen());
    EXPECT_EQ(cell(1, 1), "TON,T1,0,0");
    doubleClick(boxLine(1, 1, 2));
    type("2000", Qt::Key_Enter);
    EXPECT_EQ(cell(1, 1), "TON,T1,2000,0");
    EXPECT_EQ(rungText(1), "TON(T1,2000,0);");
}

// A resize while the entry box is open over the coil's operand: the coil is
// drawn further left in the narrower window and the box goes with it,
// keeping what was typed and the keys, so Enter still stores it. With no box
// open the ladder takes the keys back after the resize.
TEST_F(LadderEditWindow, AResizeKeepsTheEntryBoxOverItsElementAndTheKeysOnTheLadder)
{
    window->resize(1100, 700);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QApplication::processEvents();
    doubleClick(contactName(0, 2));
    ASSERT_TRUE(box().isOpen());
    QTest::keyClicks(box().txtLabel, QStringLiteral("Pump"));
    const int coilBefore = at(0, 2).HitLeft;
    const QPoint offset = box().txtLabel->pos() + picture().scrollPosition() - QPoint(coilBefore, at(0, 2).ElemY);

    window->resize(900, 600);
    QApplication::processEvents();
    ASSERT_LT(at(0, 2).HitLeft, coilBefore) << "the coil is drawn further left";
    ASSERT_TRUE(box().isOpen());
    EXPECT_EQ(box().text(), QStringLiteral("Pump"));
    EXPECT_EQ(box().txtLabel->pos() + picture().scrollPosition() - QPoint(at(0, 2).HitLeft, at(0, 2).ElemY), offset);
    EXPECT_TRUE(box().txtLabel->hasFocus());
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_EQ(cell(0, 2), "OTE,Pump");

    window->controllerGrid().setFocus();
    ASSERT_FALSE(picture().hasFocus());
    window->resize(1000, 650);
    QApplication::processEvents();
    EXPECT_TRUE(picture().hasFocus());
}

// A press on a palette button starts another edit: the text typed into the
// entry box and never entered goes with the box.
TEST_F(LadderEditWindow, APalettePressDropsTheTextTypedIntoTheEntryBox)
{
    doubleClick(contactName(0, 1));
    ASSERT_TRUE(box().isOpen());
    QTest::keyClicks(box().txtLabel, QStringLiteral("Typed"));
    platform::Toolbar &buttons = window->palette().instructionButtons();
    QTest::mousePress(&buttons, Qt::LeftButton, {}, buttons.buttonRect(buttons.indexOf(QStringLiteral("XIC"))).center());
    EXPECT_FALSE(box().isOpen());
    EXPECT_EQ(cell(0, 1), "XIC,?");
    EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);");
    QTest::mouseRelease(&buttons, Qt::LeftButton, {}, buttons.buttonRect(buttons.indexOf(QStringLiteral("XIC"))).center());
}

TEST_F(LadderEditWindow, TheEntryRefusesWhatIsNotOneOperandOrHoldsControlCharacters)
{
    const struct {
        const char *name;
        QString typed;
    } refused[] = {
        {"a rung inside the operand", "a)OTE(Zap);XIC(b"},
        {"two operands", "a,b"},
        {"an open subscript", "Arr[1"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        doubleClick(contactName(0, 1));
        dialogs.expectBox("Varnholt", kInvalid);
        type(c.typed);
        EXPECT_TRUE(box().isOpen()) << "the student can mend the entry";
        EXPECT_EQ(box().text(), c.typed);
        EXPECT_EQ(cell(0, 1), "XIC,?");
        EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);");
        QTest::keyClick(box().txtLabel, Qt::Key_Escape);
    }
    EXPECT_FALSE(sim.FileChgd);

    // A title typed over a box is a mnemonic: name characters only.
    doubleClick(QPointF(at(1, 1).ElemX + at(1, 1).HitWidth / 2.0 - 10, at(1, 1).ElemY - 13));
    ASSERT_TRUE(box().isOpen());
    ASSERT_EQ(box().placement().EntrySlot, "Param(0)");
    dialogs.expectBox("Varnholt", kInvalid);
    type("TON(x);XIC");
    EXPECT_EQ(cell(1, 1), "TON,?,?,?");
    QTest::keyClick(box().txtLabel, Qt::Key_Escape);

    // Pasted text: control characters never reach the rung (the entry is
    // refused with the reason, so what is stored is what was shown), a
    // broken surrogate pair is refused, not written as "?".
    doubleClick(contactName(0, 1));
    box().setText(QStringLiteral("Sta") + QChar(0) + QStringLiteral("rt\x1b"));
    dialogs.expectBoxContaining("Varnholt", QStringLiteral("An operand cannot hold control characters"));
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_TRUE(box().isOpen()) << "the student can mend the entry";
    EXPECT_EQ(cell(0, 1), "XIC,?");
    box().setText(QStringLiteral("Start"));
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_EQ(cell(0, 1), "XIC,Start");
    EXPECT_EQ(rungText(0), "XIC(Start)OTE(Motor);");
    doubleClick(contactName(0, 1));
    box().setText(QStringLiteral("Run") + QChar(char16_t(0xD800)));
    dialogs.expectBox("Varnholt", kInvalid);
    QTest::keyClick(box().txtLabel, Qt::Key_Return);
    EXPECT_TRUE(box().isOpen());
    EXPECT_EQ(cell(0, 1), "XIC,Start");
}

TEST_F(LadderEditWindow, EditMenuAndToolbarUndoAndRedo)
{
    QMenu &edit = window->editMenu();
    const QStringList expected{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", ""};
    ASSERT_GE(edit.actions().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QAction *a = edit.actions().at(i);
        EXPECT_EQ(a->isSeparator() ? QString() : a->text(), expected[i]) << i;
        EXPECT_TRUE(a->shortcut().isEmpty()) << "the key is a hint only: " << a->text().toStdString();
        EXPECT_TRUE(a->isEnabled());
    }
    EXPECT_TRUE(editItem("&Delete Ladder Element")) << "the ladder's own items follow";
    edit.popup(window->mapToGlobal(QPoint(40, 20)));
    EXPECT_TRUE(edit.grab().save(QDir::current().filePath(QStringLiteral("editmenu-undo-redo-clipboard.png"))));
    edit.hide();

    // Cut Rung from the rung menu, then the toolbar's Undo and Redo.
    rungMenu(0, editor::items::LHSCutRung);
    EXPECT_EQ(rungText(0), "TON(?,?,?);");
    toolbar("Undo");
    EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);");
    EXPECT_EQ(cell(0, 1), "XIC,?");
    toolbar("Redo");
    EXPECT_EQ(rungText(0), "TON(?,?,?);");
    toolbar("Undo");
    EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);");

    // Add Rung, then the Edit menu's Undo and Redo; Copy and Paste by the
    // toolbar reach the ladder selection too.
    rungMenu(0, 5);
    EXPECT_EQ(sim.Routines.LADS.rungCount(1, 1), 4);
    editItem("&Undo")->trigger();
    EXPECT_EQ(sim.Routines.LADS.rungCount(1, 1), 3);
    editItem("&Redo")->trigger();
    EXPECT_EQ(sim.Routines.LADS.rungCount(1, 1), 4);
    EXPECT_EQ(rungText(1), ";");

    window->SelectAtPoint(contactName(0, 1).x(), contactName(0, 1).y());
    ASSERT_EQ(sim.Routines.InstrSel, 1);
    toolbar("Copy");
    toolbar("Paste");
    EXPECT_EQ(cell(0, 2), "XIC,?");
    editItem("Cu&t")->trigger();
    EXPECT_EQ(rungText(0), "XIC(?)OTE(Motor);");
}

TEST_F(LadderEditWindow, NewRungsAndBranchesShowSelected)
{
    rungMenu(0, 5);
    ASSERT_EQ(sim.Routines.RungSel, 1);
    EXPECT_EQ(sim.Routines.InstrSel, 0);
    EXPECT_TRUE(sim.LadderView.Marks.HiRungNo) << "the new rung's number is marked";
    EXPECT_FALSE(sim.LadderView.Marks.drawn.empty());
    EXPECT_EQ(sim.LadderView.Marks.HiRungTop, sim.LadderView.Posns.RungTop(1));
    ASSERT_TRUE(window->grab().save(QDir::current().filePath(QStringLiteral("ladder-new-rung-selected.png"))));

    // The palette's Branch button on the contact: the new branch end shows selected.
    window->SelectAtPoint(contactName(0, 1).x(), contactName(0, 1).y());
    sim.LadderView.Marks.clear();
    platform::Toolbar &palette = window->palette().instructionButtons();
    QTest::mouseClick(&palette, Qt::LeftButton, {}, palette.buttonRect(palette.indexOf("Branch")).center());
    EXPECT_EQ(cell(0, 2), "BST,1");
    EXPECT_EQ(cell(0, 4), "BND,1");
    EXPECT_EQ(sim.Routines.InstrSel, 4);
    EXPECT_FALSE(sim.LadderView.Marks.drawn.empty()) << "the branch end is marked";
    EXPECT_EQ(sim.LadderView.Marks.HiElemX, at(0, 4).ElemX);
}

// What a deletion or a paste leaves selected is shown selected, as after an
// insertion: the element now at the deleted one's place, the pasted element,
// the pasted rung, the rung after a deleted one.
TEST_F(LadderEditWindow, DeletionsAndPastesShowTheirSelection)
{
    LadderViewState &view = sim.LadderView;
    const auto marksElement = [&](int r, int e) {
        EXPECT_EQ(sim.Routines.RungSel, r);
        EXPECT_EQ(sim.Routines.InstrSel, e);
        EXPECT_FALSE(view.Marks.drawn.empty()) << "marked on the picture";
        EXPECT_EQ(view.Marks.HiElemX, at(r, e).ElemX);
    };
    const auto marksRung = [&](int r) {
        EXPECT_EQ(sim.Routines.RungSel, r);
        EXPECT_EQ(sim.Routines.InstrSel, 0);
        EXPECT_TRUE(view.Marks.HiRungNo) << "the rung's number is marked";
        EXPECT_EQ(view.Marks.HiRungTop, view.Posns.RungTop(r));
    };

    window->SelectAtPoint(contactName(0, 1).x(), contactName(0, 1).y());
    ASSERT_EQ(sim.Routines.InstrSel, 1);
    toolbar("Copy");
    view.Marks.clear();
    editItem("&Delete Ladder Element")->trigger();
    ASSERT_EQ(rungText(0), "OTE(Motor);");
    marksElement(0, 1);

    view.Marks.clear();
    toolbar("Paste");
    ASSERT_EQ(rungText(0), "OTE(Motor)XIC(?);");
    marksElement(0, 2);

    rungMenu(0, editor::items::LHSCopyRung);
    view.Marks.clear();
    editItem("&Paste")->trigger();
    ASSERT_EQ(sim.Routines.LADS.rungCount(1, 1), 4);
    ASSERT_EQ(rungText(1), "OTE(Motor)XIC(?);");
    marksRung(1);

    view.Marks.clear();
    rungMenu(1, editor::items::LHSDeleteRung);
    ASSERT_EQ(rungText(1), "TON(?,?,?);");
    marksRung(1);
}

// Paste with nothing cut or copied, from the Edit menu or by Ctrl+V: the
// status line says why, and the element stays marked as selected.
TEST_F(LadderEditWindow, PasteWithAnEmptyClipboardSaysWhy)
{
    ASSERT_EQ(sim.Edits.Clip.kind, ClipKind::Empty);
    const QString rung0 = rungText(0);
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+V" : "Edit > Paste");
        window->SelectAtPoint(contactName(0, 1).x(), contactName(0, 1).y());
        ASSERT_EQ(sim.Routines.InstrSel, 1);
        const std::vector<DrawnMark> marks = sim.LadderView.Marks.drawn;
        ASSERT_FALSE(marks.empty());
        (void)window->mainStatusBar().setText(QStringLiteral("LHSPanel"), QString());
        if (byKey) {
            window->ladderView().picLadder().setFocus();
            QTest::keyClick(&window->ladderView().picLadder(), Qt::Key_V, Qt::ControlModifier);
        } else {
            editItem("&Paste")->trigger();
        }
        QApplication::processEvents();
        EXPECT_EQ(window->mainStatusBar().text(QStringLiteral("LHSPanel")), editor::kNothingToPaste);
        EXPECT_EQ(rungText(0), rung0);
        EXPECT_EQ(sim.LadderView.Marks.drawn, marks) << "the selection stays marked";
    }
    // The rung menu's Paste.
    (void)window->mainStatusBar().setText(QStringLiteral("LHSPanel"), QString());
    rungMenu(0, 2);
    EXPECT_EQ(window->mainStatusBar().text(QStringLiteral("LHSPanel")), editor::kNothingToPaste);
    EXPECT_EQ(rungText(0), rung0);
    EXPECT_TRUE(sim.LadderView.Marks.HiRungNo) << "the rung stays marked";
}

// The operand menu over a tag's name offers Edit "<tag>" Properties, and
// choosing it opens that tag's Tag Properties.
TEST_F(LadderEditWindow, TheOperandMenusPropertiesItemOpensTagProperties)
{
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0, Style0, Value0) "
                                             "VALUES ('Motor', 'Main', 'BOOL', 'Decimal', '0')")));
    AddToListOfDTs(sim.Tags, QStringLiteral("Motor"), QStringLiteral("BOOL"));
    window->DrawLadder();

    platform::ScriptedPopupPresenter popups;
    popups.choose(editor::items::EditProps);
    QString shown;
    dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
        shown = w.windowTitle();
        w.reject();
    });
    const QPoint p = inView(contactName(0, 2));
    mouse(QEvent::MouseButtonPress, p, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, p, Qt::RightButton);
    ASSERT_EQ(popups.shown().size(), 1u);
    const auto &menu = popups.shown().front();
    EXPECT_EQ(menu.menu, u"mnuInstrL1");
    ASSERT_GT(menu.captions.size(), std::size_t(editor::items::EditProps));
    EXPECT_EQ(menu.captions[editor::items::EditProps], u"Edit \"Motor\" Properties");
    EXPECT_TRUE(menu.enabled[editor::items::EditProps]);
    EXPECT_EQ(shown, u"Tag Properties - Motor");
}

// The branch menus' Delete items and the clipboard: Delete branch level
// puts the level on it as Cut does, so Paste puts it back; Delete Branch
// leaves it empty, so Paste pastes nothing.
struct BranchMenuWindow : LadderEditWindow {
    void build(laddertest::ProgBuilder &b) override
    {
        b.program("Main")
            .routine("MainRoutine")
            .rung("XIC(a)[XIC(b),XIC(c),XIC(e)]OTE(d);")
            .rung("XIC(a)[XIC(b),XIC(c)]OTE(d);");
    }
    // Right-clicks element e of rung r (a branch mark) and chooses item.
    void branchMenu(int r, int e, int item, const char16_t *menu)
    {
        platform::ScriptedPopupPresenter popups;
        popups.choose(item);
        const ElemPosn &c = at(r, e);
        const QPoint p = inView(QPointF(c.HitLeft + c.HitWidth / 2.0, c.HitTop + c.HitHeight / 2.0));
        mouse(QEvent::MouseButtonPress, p, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::RightButton);
        ASSERT_EQ(popups.shown().size(), 1u);
        EXPECT_EQ(popups.shown().front().menu, QStringView(menu));
    }
    void paste()
    {
        picture().setFocus();
        QTest::keyClick(&picture(), Qt::Key_V, Qt::ControlModifier);
    }
    // The last element of rung r whose text begins with prefix.
    int elementOf(int r, const QString &prefix) const
    {
        int found = -1;
        for (int e = 1; !cell(r, e).isEmpty(); ++e)
            if (cell(r, e).startsWith(prefix))
                found = e;
        return found;
    }
    static constexpr int kDelete = 4; // both menus' fixed item
};

TEST_F(BranchMenuWindow, DeleteBranchLevelCanBePastedBackAndDeleteBranchLeavesNothingToPaste)
{
    // The last level (XIC(e)) starts at the last NXB of the rung.
    const int level = elementOf(0, QStringLiteral("NXB"));
    ASSERT_EQ(cell(0, level + 1), "XIC,e");
    branchMenu(0, level, kDelete, u"mnuLHSBranch");
    ASSERT_EQ(rungText(0), "XIC(a)[XIC(b),XIC(c)]OTE(d);");
    EXPECT_EQ(sim.Edits.Clip.kind, ClipKind::BranchLevel);
    paste();
    EXPECT_EQ(rungText(0).count(QStringLiteral("XIC(e)")), 1) << rungText(0).toStdString();

    // The whole branch of rung 1, from its end: the clipboard, holding the
    // level still, is empty afterwards.
    ASSERT_EQ(sim.Edits.Clip.kind, ClipKind::BranchLevel);
    const int end = elementOf(1, QStringLiteral("BND"));
    ASSERT_GT(end, 0);
    branchMenu(1, end, kDelete, u"mnuRHSBranch");
    ASSERT_EQ(rungText(1), "XIC(a)OTE(d);");
    EXPECT_EQ(sim.Edits.Clip.kind, ClipKind::Empty);
    const QString rung0 = rungText(0);
    paste();
    EXPECT_EQ(rungText(1), "XIC(a)OTE(d);") << "nothing is pasted";
    EXPECT_EQ(rungText(0), rung0);
}

// The Edit menu's Delete Ladder Element on a branch end cuts the branch,
// and the Del key it shows beside it does the same: Ctrl+V puts the branch
// back. Only the branch menu's Delete Branch, chosen there, empties the
// clipboard (above).
TEST_F(BranchMenuWindow, DeleteLadderElementAndItsDelKeyOnABranchEndCutTheBranch)
{
    const struct {
        const char *name;
        bool byKey;
    } cases[] = {{"Edit > Delete Ladder Element", false}, {"the Del key", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sim.Edits.Clip = {};
        const int end = elementOf(1, QStringLiteral("BND"));
        ASSERT_GT(end, 0);
        const ElemPosn &at1 = at(1, end);
        const QPoint p = inView(QPointF(at1.HitLeft + at1.HitWidth / 2.0, at1.HitTop + at1.HitHeight / 2.0));
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton);
        ASSERT_EQ(sim.Routines.InstrSel, end);
        const auto del = [&] {
            if (c.byKey) {
                picture().setFocus();
                QTest::keyClick(&picture(), Qt::Key_Delete);
            } else {
                QAction *item = editItem(QStringLiteral("&Delete Ladder Element"));
                ASSERT_TRUE(item);
                item->trigger();
            }
        };
        // While the program runs the branch stays, and the status line says why.
        const QString before = rungText(1);
        (void)window->mainStatusBar().setText(QStringLiteral("LHSPanel"), QString());
        sim.ScanningIsOn = true;
        del();
        sim.ScanningIsOn = false;
        EXPECT_EQ(window->mainStatusBar().text(QStringLiteral("LHSPanel")), editor::kGoOfflineToEdit);
        ASSERT_EQ(rungText(1), before);
        del();
        ASSERT_FALSE(rungText(1).contains(u'[')) << rungText(1).toStdString();
        EXPECT_EQ(sim.Edits.Clip.kind, ClipKind::Branch);
        paste();
        EXPECT_EQ(rungText(1).count(QStringLiteral("[XIC(b),XIC(c)]")), 1) << rungText(1).toStdString();
    }
}

// Add Input Parameter, Add Return Parameter and Remove Instruction Parameter
// from Edit > Edit Ladder Element: the new or neighbouring line shows
// selected on the box, and none is an undo step of its own (Undo takes the
// box back to what the last edit left).
struct JSRParameterWindow : LadderEditWindow {
    void build(laddertest::ProgBuilder &b) override
    {
        b.program("Main").routine("MainRoutine").rung("JSR(Sub1,0);").routine("Sub1").rung("OTE(q);");
    }
    void elementItem(const QString &prefix)
    {
        QAction *submenu = editItem(QStringLiteral("&Edit Lad"));
        ASSERT_TRUE(submenu && submenu->menu());
        for (QAction *a : submenu->menu()->actions())
            if (a->text().startsWith(prefix)) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << prefix.toStdString();
    }
    void expectLineShown(int line)
    {
        const LadderMarks &m = sim.LadderView.Marks;
        EXPECT_EQ(sim.LadderLine.ParamSel, line);
        EXPECT_EQ(m.HiElemX, at(0, 1).ElemX) << "the box is marked";
        EXPECT_GT(m.ParamRectLeft, 0) << "and the line on it";
        EXPECT_EQ(m.ParamRectTop, at(0, 1).ElemY + 13 * line - 9);
    }
};

TEST_F(JSRParameterWindow, TheNewOrNeighbouringLineShowsSelectedAndNoUndoStepIsTaken)
{
    const QPoint routineLine = inView(boxLine(0, 1, 1));
    mouse(QEvent::MouseButtonPress, routineLine);
    mouse(QEvent::MouseButtonRelease, routineLine);
    ASSERT_EQ(sim.Routines.InstrSel, 1);

    elementItem(QStringLiteral("Add I&nput Parameter"));
    ASSERT_EQ(cell(0, 1), "JSR,Sub1,1,?");
    expectLineShown(2);
    elementItem(QStringLiteral("Add Re&turn Parameter"));
    ASSERT_EQ(cell(0, 1), "JSR,Sub1,1,?,?");
    expectLineShown(3);
    elementItem(QStringLiteral("&Remove Instruction Parameter"));
    ASSERT_EQ(cell(0, 1), "JSR,Sub1,1,?");
    expectLineShown(2);

    toolbar("Undo");
    EXPECT_EQ(cell(0, 1), "JSR,Sub1,0") << "the box as the last edit (the load) left it";
}

// A parameter command refused from Edit > Edit Ladder Element, or an item of
// it that carries out nothing, clicked as the student clicks it, says why in
// the status line and changes nothing.
TEST_F(JSRParameterWindow, ARefusedCommandSaysWhyInTheStatusLine)
{
    const auto clickElementItem = [this](const QString &prefix) {
        QAction *submenu = editItem(QStringLiteral("&Edit Lad"));
        ASSERT_TRUE(submenu && submenu->menu());
        QMenu *menu = submenu->menu();
        QAction *item = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().startsWith(prefix))
                item = a;
        ASSERT_NE(item, nullptr) << prefix.toStdString();
        window->mainStatusBar().setSimpleText(QString());
        menu->popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        menu->close();
    };
    const struct {
        const char *name;
        bool onRoutineLine; // else the rung's left rail
        bool scanning;
        const char *item;
        const char *told;
    } cases[] = {
        {"the routine line", true, false, "&Remove Instruction Parameter",
         "The routine line names the routine this JSR calls: it can't be removed."},
        {"while the controller runs", true, true, "Add I&nput Parameter",
         "Parameters can't be added or removed while the controller runs: go Offline first."},
        {"no instruction selected", false, false, "Add Re&turn Parameter",
         "Select a JSR, SBR or RET instruction first"},
        {"the items without a command", true, false, "Remove All Unknown Parameters",
         "Remove All Unknown Parameters is not part of this simulator: select a parameter of a JSR, SBR or RET and "
         "choose Remove Instruction Parameter."},
        {"Edit Element Comment", true, false, "Edit Element &Comment",
         "Edit Element Comment is not part of this simulator: give an operand's description in Edit Tags"},
        {"Move Branch Rail", true, false, "&Move Branch Rail",
         "Move Branch Rail... is not part of this simulator: cut the branch and paste it where it should start."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint p = c.onRoutineLine ? inView(boxLine(0, 1, 1)) : inView(QPointF(10, at(0, 0).HitTop + 4));
        mouse(QEvent::MouseButtonPress, p);
        mouse(QEvent::MouseButtonRelease, p);
        ASSERT_EQ(sim.Routines.InstrSel >= 1, c.onRoutineLine);
        sim.ScanningIsOn = c.scanning;
        clickElementItem(QString::fromLatin1(c.item));
        sim.ScanningIsOn = false;
        EXPECT_TRUE(window->mainStatusBar().simpleText().startsWith(QLatin1String(c.told)))
            << window->mainStatusBar().simpleText().toStdString();
        EXPECT_EQ(cell(0, 1), "JSR,Sub1,0");
        EXPECT_FALSE(sim.FileChgd);
    }
}

// A JSR's routine operand: its menu's Edit "<routine>" opens that routine
// and Edit "<routine>" Properties its Routine Properties window.
struct JSRMenuWindow : LadderEditWindow {
    void build(laddertest::ProgBuilder &b) override
    {
        b.program("Main").routine("MainRoutine").rung("JSR(Fill_Sub,0);").routine("Fill_Sub").rung("OTE(Motor);");
    }
    // Right-clicks the routine name on the JSR's box and chooses item.
    static constexpr int kEditProperties = 0, kEditRoutine = 2; // the menu's fixed items
    platform::ScriptedPopupPresenter::Shown chooseOnRoutine(platform::ScriptedPopupPresenter &popups, int item)
    {
        popups.choose(item);
        const QPoint p = inView(boxLine(0, 1, 1));
        mouse(QEvent::MouseButtonPress, p, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::RightButton);
        EXPECT_EQ(popups.shown().size(), 1u);
        return popups.shown().empty() ? platform::ScriptedPopupPresenter::Shown{} : popups.shown().back();
    }
};

TEST_F(JSRMenuWindow, EditRoutineAndItsPropertiesOpenTheRoutineTheJSRCalls)
{
    {
        platform::ScriptedPopupPresenter popups;
        const auto menu = chooseOnRoutine(popups, kEditRoutine);
        EXPECT_EQ(menu.menu, u"menu_JSRRout");
        ASSERT_GT(menu.captions.size(), std::size_t(kEditRoutine));
        EXPECT_EQ(menu.captions[kEditRoutine], u"Edit \"Fill_Sub\"");
        EXPECT_TRUE(menu.enabled[kEditRoutine]);
        EXPECT_TRUE(menu.enabled[kEditProperties]);
    }
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, "Fill_Sub");
    EXPECT_EQ(sim.Routines.RoutNo, 2);

    window->openRoutine(QStringLiteral("Main"), QStringLiteral("MainRoutine"));
    window->DrawLadder();
    platform::ScriptedPopupPresenter popups;
    (void)chooseOnRoutine(popups, kEditProperties);
    frmRoutPr *properties = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<frmRoutPr *>(w); p && p->isVisible())
            properties = p;
    ASSERT_TRUE(properties) << "the Routine Properties window did not open";
    EXPECT_EQ(properties->txtRoutPRName->text(), "Fill_Sub");
    // The whole name is selected, so what the student types replaces it.
    EXPECT_EQ(properties->txtRoutPRName->selectedText(), "Fill_Sub");
    properties->activateWindow();
    QTest::keyClicks(properties->txtRoutPRName, "Pump_Sub");
    EXPECT_EQ(properties->txtRoutPRName->text(), "Pump_Sub");
}

// Add Input Parameter, Add Return Parameter and Remove Instruction
// Parameter, chosen from the box's menus as the student clicks them and from
// the Edit menu, redraw the rung with the JSR box still shown selected.
TEST_F(JSRMenuWindow, TheParameterCommandsLeaveTheBoxSelected)
{
    const auto chooseOnBox = [this](QPointF onPicture, const QString &label) {
        platform::QtPopupPresenter real;
        platform::PopupPresenter *scripted = platform::setPopupPresenter(&real);
        QString clicked;
        QTimer::singleShot(100, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *a : menu->actions())
                if (QString(a->text()).remove(u'&').startsWith(label)) {
                    clicked = a->text();
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    return;
                }
            menu->close();
        });
        const QPoint p = inView(onPicture);
        mouse(QEvent::MouseButtonPress, p, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, p, Qt::RightButton);
        QApplication::processEvents();
        platform::setPopupPresenter(scripted);
        EXPECT_FALSE(clicked.isEmpty()) << "no item " << label.toStdString();
    };
    const auto boxShownSelected = [this](const char *after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(sim.Routines.RungSel, 0);
        EXPECT_EQ(sim.Routines.InstrSel, 1);
        const auto &drawn = sim.LadderView.Marks.drawn;
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const DrawnMark &m) { return m.kind == MarkKind::Frame; }))
            << "the box is drawn without its selection frame";
        EXPECT_EQ(sim.LadderView.Marks.HiElemX, at(0, 1).ElemX);
    };
    const QPointF title(at(0, 1).ElemX + 40.0, at(0, 1).HitTop + 4.0);

    chooseOnBox(title, QStringLiteral("Add Input Parameter"));
    ASSERT_EQ(cell(0, 1), "JSR,Fill_Sub,1,?");
    boxShownSelected("Add Input Parameter");

    chooseOnBox(title, QStringLiteral("Add Return Parameter"));
    ASSERT_EQ(cell(0, 1), "JSR,Fill_Sub,1,?,?");
    boxShownSelected("Add Return Parameter");

    // The input line selected, then removed from its own menu.
    const QPoint input = inView(boxLine(0, 1, 2));
    mouse(QEvent::MouseButtonPress, input);
    mouse(QEvent::MouseButtonRelease, input);
    ASSERT_EQ(sim.LadderLine.ParamSel, 2);
    chooseOnBox(boxLine(0, 1, 2), QStringLiteral("Remove Instruction Parameter"));
    ASSERT_EQ(cell(0, 1), "JSR,Fill_Sub,0,?");
    boxShownSelected("Remove Instruction Parameter");

    // Edit > Edit Ladder Element > Add Input Parameter.
    QAction *parent = editItem(QStringLiteral("&Edit Ladder Element"));
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->menu(), nullptr);
    QAction *addInput = nullptr;
    for (QAction *a : parent->menu()->actions())
        if (QString(a->text()).remove(u'&').startsWith(u"Add Input Parameter"))
            addInput = a;
    ASSERT_NE(addInput, nullptr);
    addInput->trigger();
    ASSERT_EQ(cell(0, 1), "JSR,Fill_Sub,1,?,?");
    boxShownSelected("Edit menu's Add Input Parameter");
}

// A rung whose text could not be read, copied and pasted with the keys:
// the copy is pasted as that text and the student told why it shows empty.
struct UnreadableRungWindow : LadderEditWindow {
    void build(laddertest::ProgBuilder &b) override
    {
        b.program("Main").routine("MainRoutine").rung("XIC(a)OTE(b);").rung("no rung text (((");
    }
};

TEST_F(UnreadableRungWindow, APastedUnreadableRungIsToldNotSilent)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto clickRungNumber = [&](int r) {
        const QPoint p = inView(QPointF(10, at(r, 0).HitTop + 4));
        mouse(QEvent::MouseButtonPress, p);
        mouse(QEvent::MouseButtonRelease, p);
        ASSERT_EQ(sim.Routines.RungSel, r);
    };
    // The keys go where the student's click left the focus: the ladder.
    clickRungNumber(1);
    picture().setFocus();
    QTest::keyClick(&picture(), Qt::Key_C, Qt::ControlModifier);
    clickRungNumber(0);
    dialogs.expectBoxContaining(u"Varnholt"_qs, u"Rung 1 is pasted as the text it was copied with"_qs);
    QTest::keyClick(&picture(), Qt::Key_V, Qt::ControlModifier);
    dialogs.verifyAllShown();
    ASSERT_EQ(sim.Routines.LADS.rungCount(1, 1), 4);
    EXPECT_EQ(rungText(0), "XIC(a)OTE(b);");
    EXPECT_EQ(rungText(1), "no rung text (((") << "pasted after the rung selected, as copied";
    EXPECT_EQ(sim.Routines.RungSel, 1);
    EXPECT_TRUE(dialogs.boxes().last().text.contains(u"\"no rung text (((\""_qs)) << dialogs.boxes().last().text.toStdString();
}

} // namespace
} // namespace varnholt

#include <QScrollBar>

namespace varnholt {
namespace {

// A routine taller and wider than the ladder's place: both scroll bars show.
struct LadderScrollBarsWindow : testing::LadderEditWindow {
    void build(laddertest::ProgBuilder &b) override
    {
        laddertest::ProgBuilder &r = b.program("Main").routine("MainRoutine");
        const QString wide = QStringLiteral("XIC(A)XIC(B)XIC(C)XIC(D)XIC(E)XIC(F)XIC(G)XIC(H)XIC(I)XIC(J)XIC(K)OTE(Q);");
        for (int i = 0; i < 30; ++i)
            r.rung(wide);
    }
};

// Beside a simulator that is not maximised, the main window names where its
// ladder's vertical scroll bar stands on the screen, which the Valve world
// and a world started from I/O Worlds keep off as they open; the horizontal
// bar, under the whole ladder, is not named.
TEST_F(LadderScrollBarsWindow, TheMainWindowNamesWhereItsLadderScrollBarStands)
{
    window->move(0, 0);
    window->resize(780, 560);
    QApplication::processEvents();
    window->DrawLadder();
    QApplication::processEvents();
    QScrollBar *vertical = picture().verticalScrollBar();
    QScrollBar *horizontal = picture().horizontalScrollBar();
    ASSERT_TRUE(vertical->isVisible() && horizontal->isVisible()) << "the routine needs both bars";
    const QList<QRect> bars = window->ladderScrollBarOnScreen();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_TRUE(bars[0].contains(QRect(vertical->mapToGlobal(QPoint(0, 0)), vertical->size())));
    EXPECT_FALSE(bars[0].intersects(QRect(horizontal->mapToGlobal(QPoint(0, 0)), horizontal->size())));
}

} // namespace
} // namespace varnholt
