// Deleting an instruction from the organizer while its Logic routine is on
// view: the routine's tab closes and the controller's tags take the work
// area, and the routine is neither in the program nor in the saved file.

#include "tests/simulator/app/mainwindow/sparewindowfixture.h"

#include "platform/controls/popupmenu.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/treeview.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using AOIDeleteWindow = testing::SpareProjectWindow;

TEST_F(AOIDeleteWindow, TheLogicOnViewClosesAndLeavesTheProgram)
{
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("AOI_Spare_Logic"));
    QApplication::processEvents();
    ASSERT_TRUE(window.ladderTabs().isVisible());
    ASSERT_EQ(window.ladderTabs().caption(1), u"Logic - Spare");

    platform::TreeView &tree = window.organizer().organizerTree();
    const platform::NodeId node = tree.node(QStringLiteral("AOISpare"));
    ASSERT_NE(node, 0u);
    tree.ensureVisible(node);
    QApplication::processEvents();
    popups.choose(5); // Delete
    window.organizer().TreeView1_MouseUp(2, tree.nodeRect(node).center());
    QApplication::processEvents();
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].menu, QStringLiteral("menu_AOIRout"));

    EXPECT_EQ(tree.node(QStringLiteral("AOISpare")), 0u);
    EXPECT_EQ(RoutNo4Name(sim, 1, QStringLiteral("AOI_Spare_Logic")), 0);
    EXPECT_FALSE(window.ladderTabs().isVisible()) << "the deleted routine's tab";
    EXPECT_TRUE(window.fv().isVisible()) << "the controller's tags instead";
    EXPECT_EQ(sim.ProgTagsVisible, kControllerScope);

    sim.Lifecycle.SaveToCurrentPath = true;
    ASSERT_TRUE(lifecycle.SaveProjectAs());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_FALSE(text.contains("AOI_Spare_Logic"));
    EXPECT_TRUE(text.contains("<Routine Name=\"MainRoutine\""));
}

// Delete on an instruction nobody uses takes its two nodes out of the
// organizer and leaves the rest as the student had it: a program opened,
// the node selected. The project is marked changed, so closing asks to save.
TEST_F(AOIDeleteWindow, DeleteTakesTheInstructionsNodesOutAndLeavesTheRestAsItWas)
{
    platform::TreeView &tree = window.organizer().organizerTree();
    const int programAt = window.organizer().model().find(OrgKind::Program, QStringLiteral("MainTask"),
                                                          QStringLiteral("MainProgram"));
    ASSERT_GE(programAt, 0);
    const QString programKey = window.organizer().model().nodes()[std::size_t(programAt)].key;
    const platform::NodeId program = tree.node(programKey);
    ASSERT_NE(program, 0u);
    tree.setExpanded(program, true);
    const platform::NodeId tags = tree.node(QStringLiteral("Controller Tags"));
    ASSERT_NE(tags, 0u);
    tree.select(tags);
    ASSERT_NE(tree.node(QStringLiteral("Spare")), 0u) << "under Add-On-Defined";
    sim.FileChgd = false;

    const platform::NodeId node = tree.node(QStringLiteral("AOISpare"));
    ASSERT_NE(node, 0u);
    tree.ensureVisible(node);
    QApplication::processEvents();
    popups.choose(5); // Delete
    window.organizer().TreeView1_MouseUp(2, tree.nodeRect(node).center());
    QApplication::processEvents();
    ASSERT_EQ(popups.shown().size(), 1u);

    EXPECT_EQ(tree.node(QStringLiteral("AOISpare")), 0u);
    EXPECT_EQ(tree.node(QStringLiteral("Spare")), 0u);
    EXPECT_EQ(tree.node(QStringLiteral("Spare Logic")), 0u) << "its routines went with it";
    EXPECT_TRUE(tree.isExpanded(tree.node(programKey)));
    EXPECT_EQ(tree.selectedNode(), tree.node(QStringLiteral("Controller Tags")));
    EXPECT_TRUE(sim.FileChgd);
    // What the organizer's clicks read follows the nodes left.
    const OrganizerTree &model = window.organizer().model();
    ASSERT_EQ(model.count(), tree.count());
    for (int i = 1; i <= tree.count(); ++i) {
        const platform::NodeId n = tree.node(i);
        const int index = window.organizer().modelIndex(n);
        ASSERT_GE(index, 0) << tree.key(n).toStdString();
        EXPECT_EQ(model.nodes()[std::size_t(index)].key, tree.key(n));
    }
}

// An instruction's Logic opened by a double click on its node in the
// organizer: the ladder tab names the routine and the instruction (it read
// "AOI_Spare_Logic - ", the name the program holds it under and no program).
TEST_F(AOIDeleteWindow, AnInstructionsLogicTabNamesTheRoutineAndTheInstruction)
{
    platform::TreeView &tree = window.organizer().organizerTree();
    const platform::NodeId logic = tree.node(QStringLiteral("Spare Logic"));
    ASSERT_NE(logic, 0u);
    tree.ensureVisible(logic);
    QApplication::processEvents();
    const QPoint at = tree.mapTo(&window, tree.nodeRect(logic).center());
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_TRUE(window.ladderTabs().isVisible());
    EXPECT_EQ(window.ladderTabs().caption(1), u"Logic - Spare");
}

} // namespace
} // namespace varnholt
