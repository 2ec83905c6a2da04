/*
 * Runs the Add Ladder Element dialog modally and checks which element it hands to the inserter,
 * when OK and Enter work, and that closing clears the highlight. A test registers its script with
 * expectModal before show(), because the dialog runs and closes inside that call; the return value
 * then tells whether an element was placed. The fixture passes a recording inserter and a counting
 * callback through the hooks, so results can be read after the close. Tree ids last only until the
 * view is switched, which is why scripts look nodes up again by kind and name.
 */
#include "platform/controls/treeview.h"
#include "platform/forms/wheelhook.h"
#include "simulator/editing/windows/elementbrowser/dtdlg.h"
#include "simulator/app/mainwindow/routewheel.h"
#include "simulator/ladder/search/elementplacement.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/editing/windows/elementbrowser/treeclicks.h"
#include "tests/simulator/ladder/search/elementfakes.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QWheelEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>

#include <QPointer>
#include <gtest/gtest.h>

using namespace varnholt;
using testsupport::ScriptedDialogs;
using namespace varnholt::testing;

namespace {

DTdlg &asDialog(QDialog &window)
{
    auto *dialog = qobject_cast<DTdlg *>(&window);
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

// The id is valid for the tree as it is now. Switching between grouped and flat view rebuilds the
// nodes, so call this again after a switch.
platform::NodeId nodeOf(DTdlg &dialog, ElementNodeKind kind, const QString &name)
{
    return dialog.treeNode(nodeIndex(dialog.model().nodes(), kind, name));
}

// Clicks an entry in either view. An instruction in the grouped view sits under a group, which is
// opened first so that the row can be reached; a parent of 0 means the entry is at the top level,
// as in the flat view, and nothing needs opening.
void click(DTdlg &dialog, ElementNodeKind kind, const QString &name)
{
    platform::TreeView &tree = *dialog.elementTree();
    const platform::NodeId node = nodeOf(dialog, kind, name);
    const platform::NodeId parent = tree.parent(node);
    if (parent != 0)
        tree.setExpanded(parent, true);
    clickNode(tree, node);
}

const AddLadderElementPlace kPlace{60, 23, 20};

class AddLadderElementWindow : public ::testing::Test {
protected:
    AddLadderElementWindow() { addAOI(sim.Types, "Mixer", "Mixes two tanks"); }

    // With true, Branch Level is grey and cannot be chosen; with false it is an ordinary element.
    // The result is true when an element was placed and false after Cancel.
    bool show(bool DontShow3)
    {
        // The last hook, the opener for a new Add-On Instruction, is left empty here, which keeps
        // cmdNewAOI disabled.
        AddLadderElementHooks hooks{inserter, [this] { ++clears; }, nullptr, kPlace, {}};
        return showAddLadderElement(sim, DontShow3, hooks);
    }

    Simulator sim;
    ScriptedDialogs dialogs;
    RecordingInserter inserter;
    // Counts calls of the clearing hook. One opening must add exactly one, however the dialog is
    // closed.
    int clears = 0;
};

TEST_F(AddLadderElementWindow, OpensGroupedWithRungChosenAndOKDisabled)
{
    dialogs.expectModal("DTdlg", [this](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        EXPECT_EQ(window.windowTitle(), " Add Ladder Element");
        EXPECT_EQ(window.size(), QSize(386, 389));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The expected position comes from the placement function itself, given the real frame
        // size, so this checks that the dialog uses it. The next check tests the outcome on its
        // own: the whole frame is on the screen.
        EXPECT_EQ(window.pos(),
                  placeAddLadderElement(kPlace, window.frameGeometry().size(), screen));
        EXPECT_TRUE(screen.contains(window.frameGeometry())) << "kept on the screen";
        EXPECT_TRUE(dialog.groupsCheck()->isChecked());
        // The box shows "Rung" from the start, but showing is not choosing: OK stays disabled
        // until an element is clicked.
        EXPECT_EQ(dialog.txtInstr()->text(), "Rung");
        EXPECT_FALSE(dialog.OKButton()->isEnabled());
        EXPECT_FALSE(dialog.cmdNewAOI()->isEnabled());
        platform::TreeView &tree = *dialog.elementTree();
        EXPECT_EQ(tree.selectedNode(), tree.node(1));
        // The name is padded with blanks up to the bracketed part: 4 letters and 47 blanks put the
        // bracket after 51 characters.
        EXPECT_EQ(tree.text(tree.node(1)), "Rung" + QString(47, ' ') + "(SOR - EOR)");
        const platform::NodeId branchLevel = tree.node(3);
        EXPECT_EQ(tree.image(branchLevel), 4);
        EXPECT_EQ(tree.foreColor(branchLevel), QColor(0x80, 0x80, 0x80));
        // The hook lasts as long as the dialog is open: it is there now and must be gone right
        // after Cancel below, while the window object still exists.
        EXPECT_TRUE(platform::isMouseWheelHooked(window));
        QTest::keyClick(keyTarget(tree), Qt::Key_Return);
        EXPECT_TRUE(window.isVisible()) << "Enter does nothing before an element is clicked";
        EXPECT_TRUE(inserter.inserted.isEmpty());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(platform::isMouseWheelHooked(window));
    });
    EXPECT_FALSE(show(true));
    // Cancel places nothing but still has to clear the highlight.
    EXPECT_EQ(clears, 1);
}

TEST_F(AddLadderElementWindow, ClicksChooseElementsAndGroupsDisableOK)
{
    dialogs.expectModal("DTdlg", [this](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        click(dialog, ElementNodeKind::Instruction, "XIC");
        EXPECT_EQ(dialog.txtInstr()->text(), "XIC");
        EXPECT_TRUE(dialog.OKButton()->isEnabled());
        // OK follows the last click, not the text: the box keeps "XIC", yet OK goes off because a
        // group cannot be placed. The click on Mixer turns it on again.
        click(dialog, ElementNodeKind::Group, "Bit");
        EXPECT_EQ(dialog.txtInstr()->text(), "XIC");
        EXPECT_FALSE(dialog.OKButton()->isEnabled());
        click(dialog, ElementNodeKind::AddOn, "Mixer");
        EXPECT_EQ(dialog.txtInstr()->text(), "Mixer");
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_TRUE(show(true));
    EXPECT_EQ(inserter.inserted, QStringList{"Mixer"});
    EXPECT_EQ(clears, 1);
}

TEST_F(AddLadderElementWindow, AGreyBranchLevelIsNotSelectable)
{
    dialogs.expectModal("DTdlg", [this](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        platform::TreeView &tree = *dialog.elementTree();
        // Both ids belong to the grouped tree the dialog opens with, so they are used only up to
        // the view switch further down.
        const platform::NodeId branch = nodeOf(dialog, ElementNodeKind::Structural, "Branch");
        const platform::NodeId level = nodeOf(dialog, ElementNodeKind::Structural, "Branch Level");
        click(dialog, ElementNodeKind::Structural, "Branch");
        // Refusing the click must leave the earlier choice whole: selection, text and OK all still
        // belong to Branch.
        click(dialog, ElementNodeKind::Structural, "Branch Level");
        EXPECT_EQ(tree.selectedNode(), branch) << "a click leaves the selection";
        EXPECT_EQ(dialog.txtInstr()->text(), "Branch");
        EXPECT_TRUE(dialog.OKButton()->isEnabled());
        doubleClickNode(tree, level);
        EXPECT_TRUE(window.isVisible()) << "a double-click on it inserts nothing";
        EXPECT_EQ(tree.selectedNode(), branch);
        // Branch Level comes right after Branch, so a plain Down would land on it. The selection
        // moves on to the node after it instead, and Up makes the same jump back.
        QTest::keyClick(keyTarget(tree), Qt::Key_Down);
        EXPECT_EQ(tree.selectedNode(), tree.next(level)) << "the arrow steps over it";
        EXPECT_NE(dialog.txtInstr()->text(), "Branch Level");
        QTest::keyClick(keyTarget(tree), Qt::Key_Up);
        EXPECT_EQ(tree.selectedNode(), branch) << "and back up over it";
        EXPECT_EQ(dialog.txtInstr()->text(), "Branch");
        // Switches to the flat view, where the grey entry must be refused as well. The XIC node is
        // looked up afresh because the old ids are gone.
        dialog.groupsCheck()->click();
        click(dialog, ElementNodeKind::Instruction, "XIC");
        click(dialog, ElementNodeKind::Structural, "Branch Level");
        EXPECT_EQ(tree.selectedNode(), nodeOf(dialog, ElementNodeKind::Instruction, "XIC")) << "flat view";
        // Selects the old text so that the typed letters replace it instead of being added to it.
        dialog.txtInstr()->selectAll();
        QTest::keyClicks(dialog.txtInstr(), "NXB");
        // The message box is modal too, so it has to be announced before the click on OK that
        // raises it.
        dialogs.expectBox(platform::kAppTitle, "\"NXB\" is not a ladder element. Choose an element from the list.");
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible()) << "a typed NXB is still refused";
        dialog.txtInstr()->selectAll();
        QTest::keyClicks(dialog.txtInstr(), "Branch Level");
        // "Branch Level" is a listed name, so it passes the check that refused "NXB" and is
        // stopped by a rule of its own, with its own message.
        dialogs.expectBox(platform::kAppTitle, "A branch level can only be added to a branch.");
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(show(true));
    EXPECT_TRUE(inserter.inserted.isEmpty());
}

TEST_F(AddLadderElementWindow, FromABranchBranchLevelIsChosenLikeAnyElement)
{
    dialogs.expectModal("DTdlg", [](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        platform::TreeView &tree = *dialog.elementTree();
        // Picture 3 marks an entry that can be chosen; the same node has picture 4 when it is
        // grey.
        EXPECT_EQ(tree.image(tree.node(3)), 3);
        click(dialog, ElementNodeKind::Structural, "Branch Level");
        EXPECT_EQ(dialog.txtInstr()->text(), "Branch Level");
        // After a click on an element, Enter in the tree accepts it just as OK does.
        QTest::keyClick(keyTarget(tree), Qt::Key_Return);
    });
    EXPECT_TRUE(show(false));
    EXPECT_EQ(inserter.inserted, QStringList{"Branch Level"});
}

TEST_F(AddLadderElementWindow, DoubleClickOnAnElementInsertsOnceAndCloses)
{
    dialogs.expectModal("DTdlg", [](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        platform::TreeView &tree = *dialog.elementTree();
        const platform::NodeId bit = nodeOf(dialog, ElementNodeKind::Group, "Bit");
        // A double-click begins with an ordinary click, which on a group chooses nothing. The rest
        // opens the group and changes its picture to 2.
        doubleClickNode(tree, bit);
        EXPECT_TRUE(window.isVisible()) << "a double-click on a group only opens it";
        EXPECT_TRUE(tree.isExpanded(bit));
        EXPECT_EQ(tree.image(bit), 2);
        doubleClickNode(tree, nodeOf(dialog, ElementNodeKind::Instruction, "OTE"));
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_TRUE(show(true));
    // A double-click delivers two presses to the same row. The list holds a single "OTE", so the
    // element was placed once and not once for each press.
    EXPECT_EQ(inserter.inserted, QStringList{"OTE"});
    EXPECT_EQ(clears, 1);
}

TEST_F(AddLadderElementWindow, ViewSwitchKeepsTheBoxAndOK)
{
    dialogs.expectModal("DTdlg", [this](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        platform::TreeView &tree = *dialog.elementTree();
        click(dialog, ElementNodeKind::Instruction, "TON");
        QTest::mouseClick(dialog.groupsCheck(), Qt::LeftButton);
        EXPECT_FALSE(dialog.groupsCheck()->isChecked());
        // Back to 3 structural entries and 172 instructions: the 27 groups and the Add-On part
        // disappear in the flat view.
        EXPECT_EQ(tree.count(), 3 + 172);
        // Nodes 1 to 3 are structural, so node 4 is the first instruction. Only its first three
        // letters are compared, as the row's text goes on after the name.
        EXPECT_EQ(tree.text(tree.node(4)).left(3), "ABL");
        // The rebuilt tree has no selection, yet the chosen element lives on in the box and in OK,
        // so the user can still place TON.
        EXPECT_EQ(tree.selectedNode(), 0u);
        EXPECT_EQ(dialog.txtInstr()->text(), "TON");
        EXPECT_TRUE(dialog.OKButton()->isEnabled());
        // Added while the dialog is open: the switch back to groups has to read the types again,
        // not reuse the list from the opening. The count becomes 3 + 27 + 172 + 1 + 2 = 205.
        addAOI(sim.Types, "Heater");
        QTest::mouseClick(dialog.groupsCheck(), Qt::LeftButton);
        EXPECT_EQ(tree.count(), 3 + 27 + 172 + 1 + 2) << "the new Add-On Instruction is listed";
        EXPECT_EQ(dialog.txtInstr()->text(), "TON");
        EXPECT_TRUE(dialog.OKButton()->isEnabled());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(show(true));
    EXPECT_TRUE(inserter.inserted.isEmpty());
}

TEST_F(AddLadderElementWindow, EveryCloseClearsTheHighlightOnce)
{
    // Each entry closes the dialog by another route. Only the first one chooses an element
    // beforehand.
    const std::pair<const char *, std::function<void(DTdlg &)>> closers[] = {
        {"OK",
         [](DTdlg &dialog) {
             click(dialog, ElementNodeKind::Instruction, "XIO");
             QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
         }},
        {"Cancel", [](DTdlg &dialog) { QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton); }},
        {"Escape", [](DTdlg &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"close box", [](DTdlg &dialog) { dialog.close(); }},
    };
    for (const auto &[what, closer] : closers) {
        // The fixture is shared by all four rounds, so the counter starts again at 0 each time.
        // The inserter is not reset, which lets the last check prove that only the OK round placed
        // something.
        clears = 0;
        // Capturing closer by reference is fine because show() runs the script within the same
        // round of the loop.
        dialogs.expectModal("DTdlg", [&closer](QDialog &window) { closer(asDialog(window)); });
        show(true);
        EXPECT_EQ(clears, 1) << what;
    }
    EXPECT_EQ(inserter.inserted, QStringList{"XIO"});
}

// The box is only read by OK: typed text is handed on as typed once a
// click has enabled OK; a text spelled otherwise than listed is refused.
TEST_F(AddLadderElementWindow, ATypedTextGoesOnAsTypedOrIsRefused)
{
    dialogs.expectModal("DTdlg", [this](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        // This click enables OK; the typing that follows neither disables it nor changes the
        // tree's choice.
        click(dialog, ElementNodeKind::Instruction, "TON");
        dialog.txtInstr()->selectAll();
        QTest::keyClicks(dialog.txtInstr(), "TOM");
        dialogs.expectBox(platform::kAppTitle, "\"TOM\" is not a ladder element. Choose an element from the list.");
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        // A refused text stays in the box, so it can be corrected instead of typed again.
        EXPECT_EQ(dialog.txtInstr()->text(), "TOM");
        dialog.txtInstr()->selectAll();
        // "tof" differs from a listed name only in case. It is not corrected silently: the message
        // names the listed spelling and the dialog waits for it.
        QTest::keyClicks(dialog.txtInstr(), "tof");
        dialogs.expectBox(platform::kAppTitle,
                          "\"tof\" is not a ladder element as typed. Type it as listed: \"TOF\".");
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        dialog.txtInstr()->selectAll();
        QTest::keyClicks(dialog.txtInstr(), "TOF");
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_TRUE(show(true));
    EXPECT_EQ(inserter.inserted, QStringList{"TOF"});
    // The two refusals do not clear the highlight; only the close does.
    EXPECT_EQ(clears, 1);
}

// The keys start in the tree on "Rung". Typing in the box chooses nothing
// and Enter does nothing until an element has been clicked.
TEST_F(AddLadderElementWindow, OpensWithTheKeysInTheTreeAndEnterWaitsForAClick)
{
    dialogs.expectModal("DTdlg", [](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        ASSERT_NE(dialog.elementTree()->focusProxy(), nullptr);
        // The tree control passes the focus on to a widget inside it, so the focus is compared
        // with its proxy and not with the tree itself.
        EXPECT_EQ(window.focusWidget(), dialog.elementTree()->focusProxy()) << "the keys start in the tree";
        const platform::NodeId rung = dialog.elementTree()->selectedNode();
        // treeNode takes the model's index, which counts from 0, while the tree's own node()
        // counts from 1. Both lead to "Rung" here.
        EXPECT_EQ(rung, dialog.treeNode(0));
        QTest::mouseClick(dialog.txtInstr(), Qt::LeftButton);
        dialog.txtInstr()->selectAll();
        QTest::keyClicks(dialog.txtInstr(), "XIO");
        EXPECT_FALSE(dialog.OKButton()->isEnabled()) << "typing chooses nothing";
        EXPECT_EQ(dialog.elementTree()->selectedNode(), rung);
        // The key goes to the box and not the tree, so this also covers Enter pressed while
        // typing.
        QTest::keyClick(dialog.txtInstr(), Qt::Key_Return);
        EXPECT_TRUE(window.isVisible()) << "Enter waits for a click";
        click(dialog, ElementNodeKind::Instruction, "OTL");
        EXPECT_TRUE(dialog.OKButton()->isEnabled());
        // The click has moved the focus, so the key is sent to whichever widget holds it now, as a
        // real keyboard would do.
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(window.isVisible()) << "Enter placed it";
    });
    EXPECT_TRUE(show(true));
    EXPECT_EQ(inserter.inserted, QStringList{QStringLiteral("OTL")});
}

// The wheel over the list scrolls it, as the main window routes every wheel
// turn over a hooked window.
TEST_F(AddLadderElementWindow, TheWheelScrollsTheList)
{
    // The wheel handler is global, so the previous one is kept and put back at the end; otherwise
    // later tests would run with this one. Empty panes are enough, because the hooked dialog is
    // the only target.
    const platform::WheelHandler previous =
        platform::setWheelHandler([](const platform::WheelMessage &m) { RouteWheel(m, WheelPanes{}); });
    dialogs.expectModal("DTdlg", [](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        QTest::mouseClick(dialog.groupsCheck(), Qt::LeftButton); // the long flat list
        auto *list = dialog.elementTree()->findChild<QAbstractScrollArea *>();
        ASSERT_TRUE(list);
        QScrollBar *bar = list->verticalScrollBar();
        // Without rows outside the view there would be nothing to scroll and the checks below
        // would prove nothing.
        ASSERT_GT(bar->maximum(), 0);
        ASSERT_TRUE(platform::isMouseWheelHooked(window));
        QWidget *port = list->viewport();
        const QPoint at = port->rect().center();
        // Sends one wheel event to the middle of the list. Qt counts 120 units for one notch of an
        // ordinary wheel, and a negative value turns towards the user.
        const auto turn = [&](int delta) {
            QWheelEvent wheel(QPointF(at), QPointF(port->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(port, &wheel);
        };
        turn(-120);
        const int down = bar->value();
        EXPECT_GT(down, 0) << "a turn towards the student scrolls down";
        turn(-120);
        EXPECT_GT(bar->value(), down);
        // Two notches down and two up must end exactly at 0, so a notch has the same size in both
        // directions.
        turn(120);
        turn(120);
        EXPECT_EQ(bar->value(), 0);
        turn(120);
        EXPECT_EQ(bar->value(), 0) << "never past the top";
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    show(true);
    platform::setWheelHandler(previous);
}

TEST_F(AddLadderElementWindow, HelpOpensItsTopicAndTheDialogStays)
{
    dialogs.expectModal("DTdlg", [](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        QTest::mouseClick(dialog.cmdHelp(), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        QTest::mouseClick(dialog.cmdInstrH(), Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    show(true);
    // Both help buttons were clicked, but one request is expected in all.
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests().at(0).topic, "/ru5000/HIDD_AF_ELEMENTBROWSERDLG.htm");
}

TEST_F(AddLadderElementWindow, Screenshot)
{
    dialogs.expectModal("DTdlg", [](QDialog &window) {
        DTdlg &dialog = asDialog(window);
        platform::TreeView &tree = *dialog.elementTree();
        const platform::NodeId bit = nodeOf(dialog, ElementNodeKind::Group, "Bit");
        // Two switches lead back to the grouped view, but with new nodes. The id taken for "Bit"
        // before them therefore no longer exists, while "Timer/Counter" is looked up afterwards
        // and can be used.
        QTest::mouseClick(dialog.groupsCheck(), Qt::LeftButton);
        QTest::mouseClick(dialog.groupsCheck(), Qt::LeftButton);
        const platform::NodeId timers = nodeOf(dialog, ElementNodeKind::Group, "Timer/Counter");
        EXPECT_FALSE(tree.exists(bit)) << "a switch rebuilds the tree";
        doubleClickNode(tree, timers);
        clickNode(tree, nodeOf(dialog, ElementNodeKind::Instruction, "TON"));
        EXPECT_EQ(tree.image(timers), 2);
        EXPECT_TRUE(saveShot(window, QDir::current().filePath("add-ladder-element.png")));
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    show(true);
}

} // namespace

namespace {

// "New Add-On Instruction..." opens the New Add-On Instruction dialog over
// the browser, which stays open for the element to be placed; without an
// opener the button is disabled.
TEST_F(AddLadderElementWindow, NewAddOnInstructionButtonKeepsTheBrowserOpen)
{
    int opened = 0;
    QString openedOver; // the object name of the window it opens over
    bool browserOpenAfter = false;
    QPointer<QDialog> browser;
    dialogs.expectModal("DTdlg", [&](QDialog &window) {
        browser = &window;
        DTdlg &dialog = asDialog(window);
        ASSERT_TRUE(dialog.cmdNewAOI()->isEnabled());
        QTest::mouseClick(dialog.cmdNewAOI(), Qt::LeftButton);
        // Lets anything the click has queued run first, so the visibility read next is the settled
        // state.
        QApplication::processEvents();
        browserOpenAfter = window.isVisible();
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    // Built here instead of through show(), because this test needs the opener hook that the
    // fixture leaves empty. The opener only records its call, so no second dialog has to be
    // scripted.
    AddLadderElementHooks hooks{inserter, [this] { ++clears; }, nullptr, kPlace,
                                [&](QWidget *over) {
                                    ++opened;
                                    openedOver = over ? over->objectName() : QString();
                                }};
    // Cancel still returns false: opening the other dialog does not count as placing an element.
    EXPECT_FALSE(showAddLadderElement(sim, true, hooks));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(browserOpenAfter);
    // The opener is handed the browser window itself, so the new dialog can be placed over it.
    EXPECT_EQ(openedOver, u"DTdlg");
}

} // namespace
