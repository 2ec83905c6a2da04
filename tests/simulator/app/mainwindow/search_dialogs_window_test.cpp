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

#include <QApplication>
#include <QComboBox>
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
    // A blank text is no search: the window closes.
    hooks->run(editor::LadderCommand::FindAll, "  ");
    EXPECT_EQ(results(), QStringList{"<closed>"});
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

} // namespace
} // namespace varnholt
