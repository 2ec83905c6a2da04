/*
 * Runs the ladder element popup for real and checks what it writes to the entry box it was opened
 * for. Each test registers a script with expectModal, then calls show(); the script runs while the
 * popup is modal, so its checks come first and those after show() see the state left by the close.
 * Nodes are looked up by kind and name in the popup's model, and input goes to the widgets inside
 * the tree as mouse and key events. The fixture's simulator, fake box and placement must be set
 * before show(), which hands all three to the popup.
 */
#include "platform/controls/treeview.h"
#include "simulator/editing/windows/elementbrowser/dt2dlg.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/editing/windows/elementbrowser/treeclicks.h"
#include "tests/simulator/ladder/search/elementfakes.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QDir>

#include <gtest/gtest.h>

using namespace varnholt;
using testsupport::ScriptedDialogs;
using namespace varnholt::testing;

namespace {

DT2dlg &asPopup(QDialog &window)
{
    auto *popup = qobject_cast<DT2dlg *>(&window);
    EXPECT_NE(popup, nullptr);
    return *popup;
}

// Goes from model to tree in two steps: nodeIndex finds the entry's index in the model's list, and
// treeNode turns that index into the id the tree uses.
platform::NodeId nodeOf(DT2dlg &popup, ElementNodeKind kind, const QString &name)
{
    return popup.treeNode(nodeIndex(popup.model().nodes(), kind, name));
}

class AddLadderElementPopupWindow : public ::testing::Test {
protected:
    AddLadderElementPopupWindow()
    {
        // One Add-On Instruction exists in every test. The flat view does not count it; the
        // grouped view does.
        addAOI(sim.Types, "Mixer", "Mixes two tanks");
        where.X0 = 40;
        where.Y0 = 60;
        where.D = 30;
        where.ladHoldLeft = 10;
        where.hScrollTop = 560;
        where.windowWidth = 800;
        where.screenWidth = 800;
    }
    // Comes back only after the script has closed the popup, so a test can check the box on the
    // next line.
    void show() { showAddLadderElementPopup(sim, box, where); }

    Simulator sim;
    ScriptedDialogs dialogs;
    // The popup takes its opening selection from this text, so "TON" has to be spelled as listed.
    FakeEntryBox box{QStringLiteral("TON")};
    PopupPlacementInput where;
};

TEST_F(AddLadderElementPopupWindow, OpensFlatWithTheCurrentMnemonicSelectedAndInView)
{
    dialogs.expectModal("DT2dlg", [this](QDialog &window) {
        DT2dlg &popup = asPopup(window);
        EXPECT_EQ(window.size(), QSize(386, 254));
        EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(window.pos(), QPoint(48, 77)) << "under the element: 40 + 10 - 2, 60 + 30 - 13";
        EXPECT_FALSE(popup.groupsCheck()->isChecked());
        platform::TreeView &tree = *popup.elementTree();
        // 3 structural entries and 172 instructions make 175 rows; Mixer and the groups are absent
        // from the flat view.
        EXPECT_EQ(tree.count(), 3 + 172);
        const platform::NodeId ton = nodeOf(popup, ElementNodeKind::Instruction, "TON");
        EXPECT_EQ(tree.selectedNode(), ton);
        const QRect row = tree.nodeRect(ton);
        EXPECT_FALSE(row.isEmpty());
        EXPECT_TRUE(tree.rect().contains(row.center())) << "scrolled into view";
        // node() counts from 1, so 1 to 3 are the structural entries. In this popup all three are
        // grey with picture 4.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(tree.image(tree.node(i)), 4) << i;
            EXPECT_EQ(tree.foreColor(tree.node(i)), QColor(0x80, 0x80, 0x80)) << i;
        }
        EXPECT_TRUE(saveShot(window, QDir::current().filePath("add-ladder-element-popup.png")));
        QTest::keyClick(keyTarget(tree), Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    show();
    // Selecting the current mnemonic on opening must not count as a choice, so the box sees no
    // write at all.
    EXPECT_EQ(box.writes, 0);
}

TEST_F(AddLadderElementPopupWindow, ALowerCaseMnemonicSelectsNothing)
{
    box.text = QStringLiteral("ton");
    dialogs.expectModal("DT2dlg", [](QDialog &window) {
        // Id 0 stands for no node. The match is case-sensitive, so "ton" does not find "TON".
        EXPECT_EQ(asPopup(window).elementTree()->selectedNode(), 0u);
        window.reject();
    });
    show();
}

TEST_F(AddLadderElementPopupWindow, ClicksWriteTheBoxAndEscapeKeepsTheLastOne)
{
    dialogs.expectModal("DT2dlg", [this](QDialog &window) {
        DT2dlg &popup = asPopup(window);
        platform::TreeView &tree = *popup.elementTree();
        clickNode(tree, tree.node(1));
        clickNode(tree, tree.node(3));
        EXPECT_EQ(box.text, "TON") << "structural nodes change nothing";
        // A single click writes to the box at once and leaves the popup open, so Escape afterwards
        // has nothing to undo and XIO stays.
        clickNode(tree, nodeOf(popup, ElementNodeKind::Instruction, "XIO"));
        EXPECT_EQ(box.text, "XIO");
        EXPECT_TRUE(window.isVisible());
        QTest::keyClick(keyTarget(tree), Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    show();
    EXPECT_EQ(box.text, "XIO");
    EXPECT_FALSE(box.focused) << "a key closes without setting the focus";
}

TEST_F(AddLadderElementPopupWindow, DoubleClickClosesWithTheCaretAfterTheMnemonic)
{
    dialogs.expectModal("DT2dlg", [this](QDialog &window) {
        DT2dlg &popup = asPopup(window);
        doubleClickNode(*popup.elementTree(), nodeOf(popup, ElementNodeKind::Instruction, "OTE"));
        EXPECT_FALSE(window.isVisible());
    });
    show();
    EXPECT_EQ(box.text, "OTE");
    EXPECT_TRUE(box.focused);
    // The position is far past the three letters of "OTE"; the fake box keeps the number as it was
    // given.
    EXPECT_EQ(box.selStart, 32000);
}

TEST_F(AddLadderElementPopupWindow, LettersAndArrowsAreEaten)
{
    dialogs.expectModal("DT2dlg", [this](QDialog &window) {
        DT2dlg &popup = asPopup(window);
        platform::TreeView &tree = *popup.elementTree();
        const platform::NodeId ton = tree.selectedNode();
        // Down, Right or End would normally move a tree's selection, X would search for a row, and
        // Space could toggle something. None of them may reach the tree, the check box or the
        // entry box.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_X, Qt::Key_Space, Qt::Key_End})
            QTest::keyClick(keyTarget(tree), key);
        EXPECT_EQ(tree.selectedNode(), ton);
        EXPECT_FALSE(popup.groupsCheck()->isChecked());
        EXPECT_EQ(box.text, "TON");
        EXPECT_TRUE(window.isVisible());
        // Return does get through, but it only closes: the box still holds "TON" afterwards.
        QTest::keyClick(keyTarget(tree), Qt::Key_Return);
        EXPECT_FALSE(window.isVisible());
    });
    show();
    EXPECT_EQ(box.text, "TON");
}

TEST_F(AddLadderElementPopupWindow, GroupedViewListsAddOnInstructionsAndTheNextOpeningIsFlat)
{
    dialogs.expectModal("DT2dlg", [this](QDialog &window) {
        DT2dlg &popup = asPopup(window);
        platform::TreeView &tree = *popup.elementTree();
        QTest::mouseClick(popup.groupsCheck(), Qt::LeftButton);
        // 3 structural entries, 27 groups, 172 instructions, the Add-On group and Mixer: 204
        // nodes, counted whether or not their group is open.
        EXPECT_EQ(tree.count(), 3 + 27 + 172 + 1 + 1);
        const platform::NodeId addOn = nodeOf(popup, ElementNodeKind::Group, "Add-On");
        // A group is no element, so clicking it leaves "TON" in the box.
        clickNode(tree, addOn);
        EXPECT_EQ(box.text, "TON");
        tree.setExpanded(addOn, true);
        clickNode(tree, nodeOf(popup, ElementNodeKind::AddOn, "Mixer"));
        EXPECT_EQ(box.text, "Mixer");
        window.reject();
    });
    // Scripts are used up in the order they were registered, so this one belongs to the second
    // show() below. It proves that the grouped view is not remembered between openings.
    dialogs.expectModal("DT2dlg", [](QDialog &window) {
        DT2dlg &popup = asPopup(window);
        EXPECT_FALSE(popup.groupsCheck()->isChecked());
        EXPECT_EQ(popup.elementTree()->count(), 3 + 172);
        window.reject();
    });
    show();
    show();
}

} // namespace
