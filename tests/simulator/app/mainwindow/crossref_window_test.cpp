// The Cross Reference pane and Go To in the main window: the openers reach
// them (organizer, ladder menus, Search menu), the pane lies over the
// ladder area with the caption suffix added once, and a row's Goto
// Location opens the routine on the rung, closing the pane and its suffix.

#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/simulator/app/mainwindow/plantwindow.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

class CrossRefWindow : public ::testing::Test {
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
        f.sim.ProjectName = QStringLiteral("Minimal");
        window = std::make_unique<frmVarnholt>(f.sim);
        window->resize(1000, 600);
        window->show();
        window->updateCaption(QStringLiteral("  Varnholt  -  Minimal"));
    }

    testsupport::ScriptedDialogs dialogs;
    testing::ProjectReadFixture f;
    std::unique_ptr<frmVarnholt> window;
};

TEST_F(CrossRefWindow, EveryOpenerReachesThePaneOverTheLadderArea)
{
    CrossRefWiring &cross = window->crossRef();
    EXPECT_TRUE(window->organizerCommands().available(OrgCommand::CrossReference));
    for (auto cmd : {editor::LadderCommand::CrossRef, editor::LadderCommand::RoutineCrossRef,
                     editor::LadderCommand::ModuleCrossRef, editor::LadderCommand::GoTo})
        EXPECT_TRUE(window->ladderHooks()->available(cmd)) << int(cmd);

    window->ladderHooks()->run(editor::LadderCommand::CrossRef, QStringLiteral("a"));
    ASSERT_TRUE(cross.pane());
    EXPECT_EQ(cross.pane()->request().TypeToShow, 0);
    EXPECT_EQ(cross.pane()->rows().rows.size(), 1u);
    const QRect ladder = window->ladderView().geometry();
    EXPECT_EQ(cross.pane()->geometry().topLeft(), ladder.topLeft());
    EXPECT_TRUE(cross.pane()->isVisible());

    // Reopened for a routine: one pane, one suffix.
    window->ladderHooks()->run(editor::LadderCommand::RoutineCrossRef, QStringLiteral("MainRoutine"));
    ASSERT_TRUE(cross.pane());
    EXPECT_EQ(cross.pane()->request().TypeToShow, 2);
    EXPECT_EQ(window->windowTitle(), "  Varnholt  -  Minimal - [Cross Reference]");
    EXPECT_EQ(window->findChildren<frmCross *>().size(), 2) << "the old pane goes at the next turn of the loop";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChildren<frmCross *>().size(), 1);

    // The Search menu over the ladder: the tag clicked last, its By Logic rows.
    f.sim.LadderLine.ClickedOnName2 = QStringLiteral("b");
    cross.showCrossRef(0, QStringLiteral("b"), QStringLiteral("Minimal"));
    window->resize(1100, 640);
    window->Form_Resize();
    EXPECT_EQ(cross.pane()->geometry().topLeft(), window->ladderView().geometry().topLeft());
    const QString path = QDir::current().filePath("crossref-mainwindow.png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();

    // Goto Location: the routine opens on the row's rung; pane and suffix go.
    cross.pane()->MSFlexGrid1().setRow(1);
    cross.pane()->mnuCross_Click(0);
    EXPECT_FALSE(cross.pane());
    EXPECT_EQ(f.sim.Routines.Organizer.LatestRout, "MainRoutine");
    EXPECT_EQ(f.sim.Routines.RungSel, 1);
    EXPECT_EQ(window->windowTitle(), "  Varnholt  -  Minimal");
}

// Escape in the pane closes its scope tree and nothing more: the pane, its
// search and the caption's suffix stay, with a tree open or none.
TEST_F(CrossRefWindow, EscapeInThePaneClosesItsTreeAndKeepsThePane)
{
    CrossRefWiring &cross = window->crossRef();
    window->ladderHooks()->run(editor::LadderCommand::CrossRef, QStringLiteral("a"));
    ASSERT_TRUE(cross.pane());
    frmCross *pane = cross.pane();
    QTest::mouseClick(&pane->scopeBox(), Qt::LeftButton);
    QTreeWidget &tree = pane->TreeView1();
    ASSERT_TRUE(tree.isVisible());
    QTest::keyClick(&tree, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(cross.pane(), pane) << "Escape closed the pane";
    EXPECT_FALSE(tree.isVisible());
    EXPECT_TRUE(pane->isVisible());
    QTest::keyClick(&pane->cmbType(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(cross.pane(), pane);
    EXPECT_EQ(pane->rows().rows.size(), 1u);
    EXPECT_EQ(window->windowTitle(), "  Varnholt  -  Minimal - [Cross Reference]");
}

TEST_F(CrossRefWindow, SearchMenuGoToPlacesTheCaretOrKeepsTheDialogOnABadRung)
{
    f.sim.Ladder->DrawLadder();
    dialogs.expectModal(QStringLiteral("frmGoTo"), [](QDialog &d) {
        auto &dlg = static_cast<frmGoTo &>(d);
        EXPECT_EQ(dlg.List1().currentItem()->text(), "Rung");
        dlg.txtSet().setText(QStringLiteral("end"));
        dlg.cmdGoto_Click();
    });
    window->search().run(2);
    EXPECT_EQ(f.sim.Routines.RungSel, 2); // the END rung
    dialogs.expectModal(QStringLiteral("frmGoTo"), [this](QDialog &d) {
        auto &dlg = static_cast<frmGoTo &>(d);
        dialogs.expectBox("Varnholt", "Enter a rung number from 0 to 2 or the word 'End'.", platform::MsgButtons::OK,
                          platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        dlg.txtSet().setText(QStringLiteral("7"));
        dlg.cmdGoto_Click();
        EXPECT_EQ(dlg.result(), 0) << "still open";
        dlg.txtSet().setText(QStringLiteral("1"));
        dlg.cmdGoto_Click();
    });
    window->search().run(2);
    EXPECT_EQ(f.sim.Routines.RungSel, 1);
    dialogs.verifyAllShown();
}

// Go To from the Search menu with an operand of the ladder highlighted (a
// press on a contact's name) starts from that tag.
TEST_F(CrossRefWindow, SearchMenuGoToStartsFromTheHighlightedOperand)
{
    window->showControllerGrid();
    f.sim.Ladder->DrawLadder();
    QApplication::processEvents();
    platform::SurfaceView &picture = window->ladderView().picLadder();
    const ElemPosn &at = f.sim.LadderView.Posns.at(1, 1);
    const QPoint p = QPointF(at.HitLeft + at.HitWidth / 2.0, at.HitTop + 2.0).toPoint() - picture.scrollPosition();
    QTest::mouseClick(picture.viewport(), Qt::LeftButton, {}, p);
    ASSERT_EQ(f.sim.LadderLine.ClickedOnName2, u"a");
    QStringList list;
    QString start;
    dialogs.expectModal(QStringLiteral("frmGoTo"), [&](QDialog &d) {
        auto &dlg = static_cast<frmGoTo &>(d);
        for (int i = 0; i < dlg.List1().count(); ++i)
            list << dlg.List1().item(i)->text();
        start = dlg.txtSet().text();
        d.reject();
    });
    window->search().run(2);
    dialogs.verifyAllShown();
    EXPECT_EQ(list, (QStringList{"Cross Reference", "Edit", "Monitor", "Properties", "Tag"}));
    EXPECT_EQ(start, u"a");
}

// Go To's rung and a By Logic row's Goto Location select the rung as a
// click on it does, with its number in the status bar; while the scan
// runs they go to the rung and mark nothing, as every selection made from
// outside the picture's own clicks.
TEST_F(CrossRefWindow, GoToAndGotoLocationSelectTheRungOfflineOnly)
{
    struct Case {
        const char *what;
        bool online;
        bool fromCrossRef;
    };
    const Case cases[] = {
        {"Go To rung, offline", false, false},
        {"Go To rung, online", true, false},
        {"Goto Location, offline", false, true},
        {"Goto Location, online", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f.sim.ScanningIsOn = false;
        window->showControllerGrid();
        window->workArea().ladderShown();
        f.sim.Ladder->DrawLadder();
        window->ladderView().forgetSelection();
        platform::StatusBar &bar = window->mainStatusBar();
        ASSERT_TRUE(bar.setText(QStringLiteral("RungNo"), QStringLiteral("stale")).ok());
        f.sim.ScanningIsOn = c.online;
        if (c.fromCrossRef) {
            window->crossRef().showCrossRef(0, QStringLiteral("b"), QStringLiteral("Minimal"));
            ASSERT_TRUE(window->crossRef().pane());
            window->crossRef().pane()->MSFlexGrid1().setRow(1);
            window->crossRef().pane()->mnuCross_Click(0);
        } else {
            dialogs.expectModal(QStringLiteral("frmGoTo"), [](QDialog &d) {
                auto &dlg = static_cast<frmGoTo &>(d);
                dlg.txtSet().setText(QStringLiteral("1"));
                dlg.cmdGoto_Click();
            });
            window->search().run(2);
            dialogs.verifyAllShown();
        }
        EXPECT_EQ(f.sim.Routines.RungSel, 1);
        EXPECT_EQ(f.sim.Routines.InstrSel, 0);
        EXPECT_EQ(f.sim.LadderView.Marks.drawn.empty(), c.online) << "the rung is marked on the picture offline";
        EXPECT_EQ(bar.text(QStringLiteral("RungNo")) == u"Rung 1 of 2", !c.online);
    }
    f.sim.ScanningIsOn = false;
}

// Go To "End" in a routine taller than the ladder area scrolls the end
// rung into view, as the student types it.
TEST_F(CrossRefWindow, GoToEndScrollsTheLastRungIntoView)
{
    // Forty rungs more in MainRoutine, before the table's spare row.
    auto at = f.sim.ProgData.end() - 1;
    for (int i = 0; i < 40; ++i) {
        ProgRow rung{};
        rung[progfield::RungText] = QStringLiteral("XIC(a)OTE(b);");
        rung[progfield::RungNumber] = QString::number(2 + i);
        rung[progfield::RungType] = QStringLiteral("N");
        at = f.sim.ProgData.insert(at, rung) + 1;
    }
    LoadLADS(f.sim);
    window->showControllerGrid();
    window->workArea().ladderShown();
    f.sim.Ladder->DrawLadder();
    platform::SurfaceView &picture = window->ladderView().picLadder();
    QScrollBar &scroll = *picture.verticalScrollBar();
    ASSERT_GT(scroll.maximum(), 0) << "the routine is taller than the view";
    scroll.setValue(0);
    dialogs.expectModal(QStringLiteral("frmGoTo"), [](QDialog &d) {
        auto &dlg = static_cast<frmGoTo &>(d);
        dlg.txtSet().selectAll();
        QTest::keyClicks(&dlg.txtSet(), QStringLiteral("End"));
        QTest::keyClick(&dlg, Qt::Key_Return);
    });
    window->search().run(2);
    dialogs.verifyAllShown();
    const int end = f.sim.Routines.RungSel;
    EXPECT_GE(end, 40);
    const int top = f.sim.LadderView.Posns.RungTop(end);
    EXPECT_GT(scroll.value(), 0) << "the view moved";
    EXPECT_GE(top, scroll.value());
    EXPECT_LE(top, scroll.value() + picture.viewport()->height()) << "the end rung is in view";
}


using PlantCrossRef = testing::PlantWindow;

// A By Tag row's Edit Tag opens the tag's own scope, named in the scope
// box, with the tag's row current, whatever scope the tag views last showed.
TEST_F(PlantCrossRef, EditTagOpensTheTagsOwnScopeOnItsRow)
{
    sim.ProgTagsVisible = QStringLiteral("MainProgram"); // the program's tags were the last shown
    CrossRefWiring &cross = window.crossRef();
    cross.showCrossRef(0, QStringLiteral("Parts1"), sim.ProjectName);
    ASSERT_TRUE(cross.pane());
    cross.pane()->chooseTab(1);
    const crossref::RefGrid &rows = cross.pane()->rows();
    ASSERT_FALSE(rows.rows.empty());
    EXPECT_EQ(rows.rows.front().tag, "Parts1");
    cross.pane()->MSFlexGrid1().setRow(1);
    cross.pane()->mnuCross_Click(1);

    EXPECT_TRUE(window.workArea().ETVisible());
    EXPECT_EQ(sim.ProgTagsVisible, kControllerScope);
    EXPECT_EQ(window.txtScope().text(), sim.ProjectName);
    ASSERT_TRUE(window.editTagsView());
    EXPECT_EQ(window.editTagsView()->currentTag().trimmed(), "Parts1");
}

} // namespace
} // namespace varnholt
