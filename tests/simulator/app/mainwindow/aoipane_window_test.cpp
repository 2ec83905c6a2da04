// An instruction's "Parameters and Local Tags" pane as the student opens it
// in a project: the Edit menu the pane gives itself as it takes the focus
// and the tag views' one after a tab change, and the scope box above the
// pane, which names the instruction and whose drop-down leaves the pane
// for another scope.

#include "tests/simulator/app/mainwindow/sparewindowfixture.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/imagecombo.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/treeview.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/workareawindow.h"
#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// One Edit menu item as the student sees it.
struct Item {
    QString label; // the caption before its key hint; "-" a separator
    bool enabled = true;
    bool operator==(const Item &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Item &item)
{
    return out << item.label.toStdString() << (item.enabled ? "" : " (off)");
}

class AOIPaneWindow : public testing::SpareProjectWindow {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SpareProjectWindow::SetUp());
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
    }

    void doubleClickNode(const char *key)
    {
        platform::TreeView &tree = window.organizer().organizerTree();
        const platform::NodeId node = tree.node(QString::fromLatin1(key));
        ASSERT_NE(node, 0u) << key;
        tree.ensureVisible(node);
        QApplication::processEvents();
        const QPoint at = tree.mapTo(&window, tree.nodeRect(node).center());
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    static void clickTab(platform::TabStrip &strip, const char *text)
    {
        auto *bar = strip.findChild<QTabBar *>();
        ASSERT_NE(bar, nullptr);
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).remove(u'&') == QLatin1String(text)) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                QApplication::processEvents();
                return;
            }
        FAIL() << "no tab " << text;
    }
    // The scope drop-down opened with its button and a scope picked in it.
    void pickScope(const QString &scope)
    {
        QToolButton &button = window.picScope();
        ASSERT_TRUE(button.isVisible());
        QTest::mouseClick(&button, Qt::LeftButton);
        QApplication::processEvents();
        ScopeDropDown *sdlg = window.scopeDropDown();
        ASSERT_NE(sdlg, nullptr);
        QTreeWidget &tree = sdlg->scopeTree();
        // The current program stands twice, first and among all programs;
        // either entry picks the same scope.
        const QList<QTreeWidgetItem *> found = tree.findItems(scope, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(found.back()).center());
        QApplication::processEvents();
        EXPECT_EQ(window.scopeDropDown(), nullptr);
    }
    QList<Item> editItems()
    {
        QList<Item> items;
        for (QAction *action : window.editMenu().actions()) {
            if (!action->isVisible())
                continue;
            const QString label = action->isSeparator() ? QStringLiteral("-") : action->text().section(u'\t', 0, 0);
            items.push_back({label.trimmed(), action->isEnabled()});
        }
        return items;
    }
    bool editMenuHolds(const char *label)
    {
        for (const Item &item : editItems())
            if (item.label == QLatin1String(label))
                return true;
        return false;
    }
    // The items of the definition window's set, which an instruction's pane
    // takes as it takes the focus.
    static QList<Item> definitionItems(bool cutCopyPaste)
    {
        return {{"&Undo", false},
                {"&Redo", false},
                {"-"},
                {"Cu&t", cutCopyPaste},
                {"&Copy", cutCopyPaste},
                {"&Paste", cutCopyPaste},
                {"-"},
                {"&Delete", false},
                {"&Insert", false},
                {"-"},
                {"Pr&operties", false},
                {"Co&ntroller Properties"},
                {"-"},
                {"&Expand All"},
                {"Collapse &All"},
                {"&Select All"}};
    }
};

// Double-clicked in the organizer, the pane takes the focus and the Edit
// menu its items (the ladder's Delete Ladder Element, Add Ladder Element and
// Import Rungs went on standing there); the Edit Tags tab chosen gives it
// the tag views' items, and the Monitor Tags tab chosen again too.
TEST_F(AOIPaneWindow, TheEditMenuFollowsThePaneAndItsTabs)
{
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    QApplication::processEvents();
    ASSERT_TRUE(editMenuHolds("&Delete Ladder Element"));

    doubleClickNode("Spare_Parameters and Local Tags");
    frmAOIfv *monitor = window.aoiMonitor().pane();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(monitor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(&monitor->grid()));
    EXPECT_EQ(editItems(), definitionItems(true));

    clickTab(monitor->tabs(), "Edit Tags");
    frmAOIet *edit = window.aoiEdit().pane();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    for (const char *label : {"Toggle Bit", "Force On", "Force Off", "Remove Force", "&Delete", "&Insert"})
        EXPECT_TRUE(editMenuHolds(label)) << label;
    EXPECT_FALSE(editMenuHolds("&Delete Ladder Element"));

    clickTab(edit->tabs(), "Monitor Tags");
    ASSERT_TRUE(window.aoiMonitor().isShown());
    EXPECT_TRUE(editMenuHolds("Toggle Bit")) << "a tab change gives the tag views' items";
}

// A row of the pane's grid clicked, then its "Monitor Tags" tab, the tab
// already shown: the Edit menu takes the tag views' items, Toggle Bit
// greyed and the forces on. Before, the click on the tab shown raised
// nothing and the menu kept the items the grid had left there.
TEST_F(AOIPaneWindow, TheMonitorTagsTabClickedWhereItIsGivesTheTagItems)
{
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    QApplication::processEvents();
    doubleClickNode("Spare_Parameters and Local Tags");
    frmAOIfv *monitor = window.aoiMonitor().pane();
    ASSERT_NE(monitor, nullptr);
    platform::FlexGrid &grid = monitor->grid();
    ASSERT_GT(grid.Rows(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const QPoint cell(platform::FlexGrid::toPixels(grid.ColPos(1)) + 40, platform::FlexGrid::toPixels(grid.RowPos(1)) + 5);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QApplication::processEvents();
        ASSERT_FALSE(editMenuHolds("Toggle Bit")) << "the grid gives its own items first";
        clickTab(monitor->tabs(), "Monitor Tags");
        ASSERT_EQ(window.aoiMonitor().pane(), monitor) << "the view stays";
        const QList<Item> items = editItems();
        for (const Item &expected : {Item{"Toggle Bit", false}, Item{"Force On"}, Item{"Force Off"}, Item{"Remove Force"},
                                     Item{"Pr&operties"}, Item{"&Expand All"}, Item{"&Select All"}})
            EXPECT_NE(std::find(items.begin(), items.end(), expected), items.end()) << expected;
        EXPECT_FALSE(editMenuHolds("&Delete Ladder Element"));
        EXPECT_FALSE(editMenuHolds("&Edit Ladder Element"));
    }
}

// Search > Cross Reference on an instruction's Parameters and Local Tags
// node has nothing to list: the status line says so, and the pane stays
// closed.
TEST_F(AOIPaneWindow, CrossReferenceOnTheParametersNodeSaysWhyItShowsNothing)
{
    doubleClickNode("Spare_Parameters and Local Tags");
    ASSERT_TRUE(window.aoiMonitor().isShown());
    window.search().run(5);
    QApplication::processEvents();
    EXPECT_EQ(window.crossRef().pane(), nullptr);
    EXPECT_TRUE(window.mainStatusBar().simpleText().startsWith(
        "Cross Reference has nothing to show for \"Parameters and Local Tags\":"))
        << window.mainStatusBar().simpleText().toStdString();
    EXPECT_TRUE(window.aoiMonitor().isShown()) << "the view stays as it was";
}

// Over the pane the scope box names the instruction, and its drop-down
// reaches the other scopes: a program picked while the instruction's Edit
// Tags pane is open closes it and shows that program's Edit Tags view.
TEST_F(AOIPaneWindow, TheScopeBoxStandsOverThePaneAndLeavesItForAProgram)
{
    doubleClickNode("Spare_Parameters and Local Tags");
    ASSERT_TRUE(window.aoiMonitor().isShown());
    EXPECT_TRUE(window.txtScope().isVisible());
    EXPECT_EQ(window.txtScope().text(), u"Spare");
    const QRect box = window.txtScope().geometry();
    const QWidget &selector = window.aoiMonitor().selector();
    const QRect selectorAt(selector.mapTo(window.txtScope().parentWidget(), QPoint(0, 0)), selector.size());
    EXPECT_FALSE(box.intersects(selectorAt)) << "the data-context selector lies below the box";
    // Its picture stands left of it, three pixels lower, as the selector's
    // place above the pane puts them.
    const QLabel &picture = window.aoiMonitor().selectorPicture();
    EXPECT_TRUE(picture.isVisible());
    EXPECT_FALSE(picture.pixmap().isNull());
    EXPECT_EQ(picture.pos(), selector.pos() + QPoint(-100, 3));
    EXPECT_LE(picture.x() + picture.width(), selector.x());

    clickTab(window.aoiMonitor().pane()->tabs(), "Edit Tags");
    ASSERT_TRUE(window.aoiEdit().isShown());
    EXPECT_TRUE(window.txtScope().isVisible());
    EXPECT_EQ(window.txtScope().text(), u"Spare");

    EXPECT_TRUE(picture.isVisible()) << "the Edit Tags pane greys the selector and keeps its picture";

    pickScope(QStringLiteral("MainProgram"));
    EXPECT_FALSE(window.aoiEdit().isOpen());
    EXPECT_FALSE(window.aoiMonitor().isOpen());
    EXPECT_FALSE(picture.isVisible()) << "it goes with the selector";
    EXPECT_TRUE(window.ETVisible);
    EXPECT_TRUE(window.editTagsShown());
    EXPECT_EQ(sim.ProgTagsVisible, u"MainProgram");
    EXPECT_EQ(window.txtScope().text(), u"MainProgram");
}

// The instruction picked in the scope drop-down over either tag view: its
// pane of that kind opens, named in the scope box, and takes the focus with
// the Edit menu's items (the tag views' stayed, their Toggle Bit and forces
// reaching no row of the pane).
TEST_F(AOIPaneWindow, AnInstructionPickedOverATagViewTakesTheEditMenuAsItsPaneOpens)
{
    for (const char *tab : {"Monitor Tags", "Edit Tags"}) {
        SCOPED_TRACE(tab);
        const bool edit = QLatin1String(tab) == u"Edit Tags";
        doubleClickNode("Controller Tags");
        ASSERT_TRUE(window.monitorShown());
        if (edit) {
            clickTab(window.tagTabs(), "Edit Tags");
            ASSERT_TRUE(window.editTagsShown());
        }
        ASSERT_TRUE(editMenuHolds("Toggle Bit"));

        pickScope(QStringLiteral("Spare"));
        EXPECT_EQ(window.aoiEdit().isShown(), edit);
        EXPECT_EQ(window.aoiMonitor().isShown(), !edit);
        EXPECT_EQ(window.txtScope().text(), u"Spare");
        EXPECT_TRUE(window.txtScope().isVisible());
        EXPECT_EQ(editItems(), definitionItems(true));

        // A program picked over the pane: the tag view of its kind, named.
        pickScope(QStringLiteral("MainProgram"));
        EXPECT_EQ(window.editTagsShown(), edit);
        EXPECT_EQ(window.monitorShown(), !edit);
        EXPECT_EQ(window.txtScope().text(), u"MainProgram");
        EXPECT_TRUE(editMenuHolds("Toggle Bit"));
    }
}

} // namespace
} // namespace varnholt
