// Find All, the Results window and the routine find dialog in the main
// window: the toolbar's Find All (and its repeat with an empty box), the
// ladder operand menus' Find All, Search > Find... pre-filled from the
// search box, Find Next from the dialog, and Next Result selecting the line
// of the hit the search step shows.

#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"

#include "platform/controls/toolbar.h"
#include "platform/controls/treeview.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/searchview.h"
#include "simulator/app/mainwindow/workarea.h"
#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/simulator/app/mainwindow/plantwindow.h"
#include "simulator/editing/crossref/crossrefgrid.h"
#include "simulator/editing/searchmenu/routinefind.h"
#include "simulator/tags/values/symbols.h"
#include "platform/controls/statusbar.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWindow>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

class SearchDialogsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.open(QStringLiteral("minimal.V5X")));
        LoadLADS(f.sim);
        f.sim.Routines.ProgNo = 1;
        f.sim.Routines.RoutNo = 1;
        f.sim.Routines.Organizer.LatestProg = QStringLiteral("MainProgram");
        f.sim.Routines.Organizer.LatestRout = QStringLiteral("MainRoutine");
        f.sim.ProjectLoaded = true;
        window = std::make_unique<frmVarnholt>(f.sim);
        window->resize(1000, 560);
        window->show();
        window->showControllerGrid();
        window->organizer().show();
        f.sim.Ladder->DrawLadder();
    }
    void toolbar(const QString &key)
    {
        platform::Toolbar *bar = window->findChild<platform::Toolbar *>(QStringLiteral("Toolbar1"));
        ASSERT_TRUE(bar && bar->button(key) && bar->button(key)->enabled) << key.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->buttonRect(bar->indexOf(key)).center());
    }
    QStringList results() const
    {
        const frmFindA *r = window->search().results();
        return r && r->isVisible() ? r->lines() : QStringList{"<closed>"};
    }

    testsupport::ScriptedDialogs dialogs;
    testing::ProjectReadFixture f;
    std::unique_ptr<frmVarnholt> window;
};

const QStringList kFoundB = {"Searching for \"b\" . . .", "Searching through MainProgram - MainRoutine",
                             "Found:  Rung  1,  OTE,  Operand  0:  OTE(b)",
                             "Complete  -  1 occurrence(s) found  -  1 routine(s) searched."};

TEST_F(SearchDialogsWindow, ToolbarAndLadderFindAll)
{
    SearchWiring &search = window->search();
    search.searchBox().setEditText(" b ");
    toolbar("FindAll");
    EXPECT_EQ(results(), kFoundB);
    // An empty box searches the last text again.
    search.results()->clear();
    search.searchBox().setEditText("");
    toolbar("FindAll");
    EXPECT_EQ(results(), kFoundB);

    // The operand menus' Find All: the operand as it stands.
    editor::LadderCommandHooks *hooks = window->ladderHooks();
    ASSERT_TRUE(hooks->available(editor::LadderCommand::FindAll));
    hooks->run(editor::LadderCommand::FindAll, "a");
    EXPECT_EQ(results().value(2), "Found:  Rung  1,  XIC,  Operand  0:  XIC(a)");
    // The right-clicked text is searched as it stands, blanks and all.
    hooks->run(editor::LadderCommand::FindAll, "  ");
    EXPECT_EQ(results(), (QStringList{"Searching for \"  \" . . .",
                                      "Complete  -  0 occurrence(s) found  -  1 routine(s) searched."}));
}

// The toolbar's Find Next and Find Previous run the search step on the
// box's text, as Enter in the box and F3 do.
TEST_F(SearchDialogsWindow, ToolbarFindNextAndPrevious)
{
    SearchWiring &search = window->search();
    search.searchBox().setEditText("b");
    toolbar("FindNext");
    EXPECT_EQ(f.sim.Search.FindRoutText, "b");
    EXPECT_EQ(f.sim.Routines.RungSel, 1);
    EXPECT_EQ(search.currentInstr(), "OTE");
    search.searchBox().setEditText("a");
    toolbar("FindPrev");
    EXPECT_EQ(f.sim.Search.FindRoutText, "a");
    EXPECT_EQ(f.sim.Routines.RungSel, 1);
    EXPECT_EQ(search.currentInstr(), "XIC");
    EXPECT_EQ(f.sim.Search.History.entries(), (QStringList{"a", "b"}));
}

TEST_F(SearchDialogsWindow, FindDialogAndNextResult)
{
    SearchWiring &search = window->search();
    search.searchBox().setEditText("b");
    search.run(0); // Search > Find...
    FindReplaceDialog *d = search.loadedDialog(FindDialogKind::FindRout);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->cmbFind->currentText(), "b") << "the search box's text while the ladder is in front";
    QTest::mouseClick(d->cmdFindAll, Qt::LeftButton);
    EXPECT_EQ(results(), kFoundB);

    // Find Next from the dialog empties the Results list and selects OTE(b).
    QTest::mouseClick(d->cmdFindN, Qt::LeftButton);
    EXPECT_TRUE(results().isEmpty());
    EXPECT_EQ(f.sim.Routines.RungSel, 1);
    EXPECT_EQ(window->ladderView().selectedMnemonic(), "OTE");

    // Next Result (F4) runs the search step and selects the hit's line.
    QTest::mouseClick(d->cmdFindAll, Qt::LeftButton);
    f.sim.Routines.RungSel = 0;
    f.sim.Routines.InstrSel = 0;
    search.run(10);
    EXPECT_EQ(search.results()->resultList->currentRow(), 2);

    // Search > Replace... hides the Find dialog and shows its twin.
    search.run(1);
    EXPECT_FALSE(d->isVisible());
    FindReplaceDialog *r = search.loadedDialog(FindDialogKind::ReplaceRout);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isVisible());

    // Replace All lists its work; a second run that replaces nothing still
    // names the routines it searched.
    r->cmbFind->setEditText("b");
    r->cmbReplace->setEditText("c");
    QTest::mouseClick(r->cmdReplaceAll, Qt::LeftButton);
    EXPECT_EQ(results().value(0), "Replacing  \"b\"  with  \"c\" . . .");
    EXPECT_EQ(results().last(), "Complete  -  1 occurrence(s) found,  1 occurrence(s) replaced - 1 routine(s) searched.");
    QStringList rungs;
    for (const ProgRow &row : f.sim.ProgData)
        if (!row[progfield::RungText].isEmpty())
            rungs << row[progfield::RungText];
    EXPECT_TRUE(rungs.contains("XIC(a)OTE(c);")) << rungs.join('|').toStdString();
    QTest::mouseClick(r->cmdReplaceAll, Qt::LeftButton);
    EXPECT_EQ(results().last(), "Complete  -  0 occurrence(s) found,  0 occurrence(s) replaced - 1 routine(s) searched.");
    EXPECT_EQ(f.sim.Search.Replacements.entries(), QStringList{"c"});
}

// Search > Find over the ladder opens with the operand selected in a box,
// also after a click in the organizer, which names the node it was on.
TEST(SearchDialogsPrefill, FindOpensWithTheSelectedOperandNotTheLastNode)
{
    testsupport::ScriptedDialogs dialogs;
    testing::ProjectReadFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("tags.V5X")));
    LoadLADS(f.sim);
    f.sim.Routines.ProgNo = 1;
    f.sim.Routines.RoutNo = 1;
    f.sim.Routines.Organizer.LatestProg = QStringLiteral("MainProgram");
    f.sim.Routines.Organizer.LatestRout = QStringLiteral("MainRoutine");
    f.sim.ProjectLoaded = true;
    frmVarnholt window(f.sim);
    window.resize(1000, 560);
    window.show();
    window.showControllerGrid();
    window.organizer().show();
    window.FillTreeView();
    window.workArea().ladderShown();
    f.sim.Ladder->DrawLadder();
    QApplication::processEvents();

    // A click on the timer's line of TON(T1,?,?).
    const ElemPosn &ton = f.sim.LadderView.Posns.at(0, 2);
    platform::SurfaceView &picture = window.ladderView().picLadder();
    const QPoint at = QPointF(ton.ElemX + 40.0, ton.ElemY + 10.0).toPoint() - picture.scrollPosition();
    QTest::mousePress(picture.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(picture.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(f.sim.LadderLine.ParamSel, 1);
    ASSERT_EQ(window.ladderView().selectedMnemonic(), "TON");

    // Then a node of the organizer is clicked.
    platform::TreeView &tree = window.organizer().organizerTree();
    const platform::NodeId node = tree.node(QStringLiteral("MainProgram\\MainRoutine"));
    ASSERT_NE(node, 0u);
    tree.ensureVisible(node);
    QApplication::processEvents();
    window.organizer().TreeView1_MouseUp(1, tree.nodeRect(node).center());
    EXPECT_EQ(f.sim.LadderLine.ClickedOnName2, "MainRoutine");

    window.search().searchBox().setEditText(QString());
    window.search().run(0); // Search > Find...
    FindReplaceDialog *d = window.search().loadedDialog(FindDialogKind::FindRout);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cmbFind->currentText(), "T1");
}

// Ctrl+F and Ctrl+H over the ladder open with the operand clicked: a line
// of a box, or the name over a contact, also after a click in the
// organizer; a click on a contact's symbol selects no operand.
TEST(SearchDialogsPrefill, FindAndReplaceKeysOpenWithTheClickedOperandOfABoxOrAContact)
{
    testsupport::ScriptedDialogs dialogs;
    testing::ProjectReadFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("tags.V5X")));
    LoadLADS(f.sim);
    f.sim.Routines.ProgNo = 1;
    f.sim.Routines.RoutNo = 1;
    f.sim.Routines.Organizer.LatestProg = QStringLiteral("MainProgram");
    f.sim.Routines.Organizer.LatestRout = QStringLiteral("MainRoutine");
    f.sim.ProjectLoaded = true;
    frmVarnholt window(f.sim);
    window.resize(1000, 560);
    window.show();
    window.showControllerGrid();
    window.organizer().show();
    window.FillTreeView();
    window.workArea().ladderShown();
    f.sim.Ladder->DrawLadder();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Rung 0 is XIC(Run)TON(T1,?,?): points relative to each element's wire.
    struct Case {
        const char *name;
        int elem;
        QPointF fromWire;
        Qt::Key key;
        FindDialogKind kind;
        const char *findWhat;
    };
    const Case cases[] = {
        {"contact name, Find", 1, {35, -17}, Qt::Key_F, FindDialogKind::FindRout, "Run"},
        {"contact name, Replace", 1, {35, -17}, Qt::Key_H, FindDialogKind::ReplaceRout, "Run"},
        {"box line, Find", 2, {40, 10}, Qt::Key_F, FindDialogKind::FindRout, "T1"},
        {"box line, Replace", 2, {40, 10}, Qt::Key_H, FindDialogKind::ReplaceRout, "T1"},
        {"contact symbol, Find", 1, {35, 0}, Qt::Key_F, FindDialogKind::FindRout, ""},
    };
    platform::SurfaceView &picture = window.ladderView().picLadder();
    platform::TreeView &tree = window.organizer().organizerTree();
    const platform::NodeId node = tree.node(QStringLiteral("MainProgram\\MainRoutine"));
    ASSERT_NE(node, 0u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.search().searchBox().setEditText(QString());
        const ElemPosn &e = f.sim.LadderView.Posns.at(0, c.elem);
        const QPoint at = (QPointF(e.ElemX, e.ElemY) + c.fromWire).toPoint() - picture.scrollPosition();
        QTest::mousePress(picture.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(picture.viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(f.sim.Routines.InstrSel, c.elem);
        // A node of the organizer clicked next names itself, not the operand.
        tree.ensureVisible(node);
        QApplication::processEvents();
        window.organizer().TreeView1_MouseUp(1, tree.nodeRect(node).center());
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, c.key, Qt::ControlModifier);
        FindReplaceDialog *d = window.search().loadedDialog(c.kind);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->cmbFind->currentText(), c.findWhat);
        d->close(); // loaded afresh, and so filled afresh, at its next use
        QApplication::processEvents();
    }
}


// The delay-on plant, opened as the student opens it, searched and replaced
// through the dialogs with the keyboard and the mouse.
class SearchPlantWindow : public testing::PlantWindow {
protected:
    FindReplaceDialog &dialog(int command, FindDialogKind kind)
    {
        window.search().run(command);
        FindReplaceDialog *d = window.search().loadedDialog(kind);
        EXPECT_TRUE(d && d->isVisible());
        return *d;
    }
    // Selects the box's text and types over it.
    static void typeInto(QComboBox *box, const QString &text)
    {
        box->lineEdit()->setFocus();
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(box->lineEdit(), text);
    }
    QStringList results() const
    {
        const frmFindA *r = const_cast<frmVarnholt &>(window).search().results();
        return r && r->isVisible() ? r->lines() : QStringList{"<closed>"};
    }
    QStringList byTagNames(const QString &tag) const
    {
        QStringList names;
        for (const crossref::GridRow &row : crossref::byTagGrid(sim, tag).rows)
            names << row.tag;
        return names;
    }
};

TEST_F(SearchPlantWindow, FindAllOfBlanksListsEveryOperandInAWindowKeptAboveTheMainWindow)
{
    FindReplaceDialog &d = dialog(0, FindDialogKind::FindRout);
    typeInto(d.cmbFind, "   ");
    ASSERT_TRUE(d.cmdFindAll->isEnabled()) << "blanks are a text";
    QTest::mouseClick(d.cmdFindAll, Qt::LeftButton);
    const QStringList lines = results();
    ASSERT_GE(lines.size(), 3) << lines.join('|').toStdString();
    EXPECT_EQ(lines.first(), "Searching for \"\" . . .") << "the text trimmed: every operand";
    EXPECT_TRUE(lines.contains("Searching through DelayOn - Logic"));
    EXPECT_TRUE(lines.contains("Found:  Rung  1,  XIC,  Operand  0:  XIC(Tmr.DN)"));
    EXPECT_TRUE(lines.contains("Found:  Rung  0,  DelayOn,  Operand  3:  DelayOn(DelayOn_1,Local:1:I.Data.0,Level1,Parts1)"));
    EXPECT_TRUE(lines.last().startsWith(
        QString("Complete  -  %1 occurrence(s) found  -  ").arg(lines.filter("Found:  Rung").size())));

    // A click on the main window leaves the list in front of it, as it
    // leaves the search dialog: both are dialogs of the main window.
    frmFindA *r = window.search().results();
    QTest::mouseClick(window.ladderView().picLadder().viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->windowType(), d.windowType());
    ASSERT_TRUE(r->windowHandle());
    EXPECT_EQ(r->windowHandle()->transientParent(), window.windowHandle());
    EXPECT_TRUE(r->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(r->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(r->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(SearchPlantWindow, ReplaceAllOverACallRebindsItsParameterAndSaysWhatItDid)
{
    ASSERT_TRUE(byTagNames("Parts1").contains("DelayOn_1.Parts"));
    FindReplaceDialog &r = dialog(1, FindDialogKind::ReplaceRout);
    typeInto(r.cmbFind, "Parts1");
    typeInto(r.cmbReplace, "Parts2");
    platform::StatusBar &status = window.mainStatusBar();

    sim.ScanningIsOn = true;
    QTest::mouseClick(r.cmdReplaceAll, Qt::LeftButton);
    EXPECT_EQ(status.simpleText(), kReplaceWhileScanningText);
    // The list says the same, not a count of routines never searched.
    EXPECT_EQ(results().last(), kReplaceWhileScanningText) << results().join('|').toStdString();
    sim.ScanningIsOn = false;
    QTest::mouseClick(r.cmdReplaceAll, Qt::LeftButton);
    EXPECT_EQ(status.simpleText(), "Replaced 1 occurrence(s) of \"Parts1\" with \"Parts2\" in 1 routine(s).")
        << "the earlier refusal is gone";
    EXPECT_TRUE(results().contains(
        "Replaced:  Rung 0,  DelayOn,  Operand 4:  DelayOn(DelayOn_1,Local:1:I.Data.0,Level1,Parts1)"))
        << results().join('|').toStdString();

    // The parameter now stands for the new tag, at once.
    EXPECT_FALSE(byTagNames("Parts1").contains("DelayOn_1.Parts"));
    EXPECT_TRUE(byTagNames("Parts2").contains("DelayOn_1.Parts"));
    EXPECT_TRUE(byTagNames("Parts2").contains("DelayOn_2.Parts"));
    EXPECT_EQ(FindBaseTag(sim.Tags.Symbols, "DelayOn_1.Parts"), "Parts2");

    // Find All numbers the operand as Replace All did.
    typeInto(r.cmbFind, "Parts2");
    QTest::mouseClick(r.cmdFindAll, Qt::LeftButton);
    EXPECT_TRUE(results().contains(
        "Found:  Rung  0,  DelayOn,  Operand  3:  DelayOn(DelayOn_1,Local:1:I.Data.0,Level1,Parts2)"))
        << results().join('|').toStdString();

    // A Replace All that finds nothing says so.
    typeInto(r.cmbFind, "Nowhere");
    QTest::mouseClick(r.cmdReplaceAll, Qt::LeftButton);
    EXPECT_EQ(status.simpleText(), "Nothing was replaced: \"Nowhere\" was not found.");
}

} // namespace
} // namespace varnholt
