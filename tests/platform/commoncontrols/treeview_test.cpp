/*
 * Tests a TreeView from three sides: its nodes, its row layout, and the events it raises for mouse
 * and keyboard. A node can be found by its key, by its position in order of insertion, or by the
 * NodeId handle returned when it was added, and 0 stands for no node. Insertion order and place in
 * the tree are separate, so a node put first among the roots can still be last by position.
 * Changes made from code raise no expand or nodeClick signal, while the same changes made by user
 * input do. The input tests share a fixture that shows the tree fully expanded.
 */
#include "platform/controls/treeview.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace platform {
namespace {

// The organizer's fixed skeleton: key, parent key (empty for a root).
const std::pair<const char *, const char *> kSkeleton[] = {
    {"Controller", ""},
    {"Controller Tags", "Controller"},
    {"Controller Fault Handler", "Controller"},
    {"Power-Up Handler", "Controller"},
    {"Tasks", ""},
    {"Unscheduled Programs/Phases", "Tasks"},
    {"Motion Groups", ""},
    {"Ungrouped Axes", "Motion Groups"},
    {"Add-On Instructions", ""},
    {"Data Types", ""},
    {"Trends", ""},
    {"I/O Configuration", ""},
    {"5120 Backplane, 5120-A10", "I/O Configuration"},
    {"[0] 5120-L63", "5120 Backplane, 5120-A10"},
    {"[1] 5120-IB16", "5120 Backplane, 5120-A10"},
};

// The rows are added in table order, and a parent has to be in the tree before its child can name
// it, so each parent comes first in the table. The index checks rely on this order too.
void addSkeleton(TreeView &tree)
{
    for (const auto &[key, parent] : kSkeleton) {
        const NodeAdd added = QString(parent).isEmpty()
                                  ? tree.add(key, key, 1)
                                  : tree.add(QString(parent), TreeRelationship::Child, key, key, 1);
        ASSERT_TRUE(added) << key << ": " << added.status.message.toStdString();
    }
}

// Keys of the children of a node (roots for 0), in tree order.
QStringList childKeys(const TreeView &tree, NodeId parent)
{
    QStringList keys;
    // node(1) is the root inserted first, which need not be the first in the tree: once "N" is
    // placed before "A", node 1 is still "A". Hence the walk back through previous() before the
    // siblings are listed.
    NodeId n = parent ? tree.child(parent) : tree.node(1);
    if (!parent) {
        while (tree.previous(n))
            n = tree.previous(n);
    }
    // next() moves among siblings only and gives 0 after the last one, which ends the loop.
    for (; n; n = tree.next(n))
        keys << tree.key(n);
    return keys;
}

TEST(TreeViewNodes, SkeletonIsAddressedByKeyAndInsertionIndex)
{
    TreeView tree;
    addSkeleton(tree);
    ASSERT_EQ(tree.count(), 15);
    for (int i = 1; i <= tree.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tree.key(tree.node(i)), QString(kSkeleton[i - 1].first));
        EXPECT_EQ(tree.index(tree.node(kSkeleton[i - 1].first)), i);
        // A root has no parent, so parent() gives 0 and the key of 0 reads as empty, matching the
        // empty parent in the table.
        EXPECT_EQ(tree.key(tree.parent(tree.node(i))), QString(kSkeleton[i - 1].second));
    }
    EXPECT_EQ(childKeys(tree, 0), QStringList({"Controller", "Tasks", "Motion Groups", "Add-On Instructions",
                                               "Data Types", "Trends", "I/O Configuration"}));
    const NodeId slot1 = tree.node("[1] 5120-IB16");
    // root() climbs all the way, here from the slot through the backplane node to "I/O
    // Configuration", while firstSibling() stays on the slot's own level.
    EXPECT_EQ(tree.key(tree.root(slot1)), "I/O Configuration");
    EXPECT_EQ(tree.key(tree.firstSibling(slot1)), "[0] 5120-L63");
    EXPECT_EQ(tree.lastSibling(slot1), slot1);
    EXPECT_EQ(tree.next(slot1), NodeId(0));
    EXPECT_EQ(tree.children(tree.node("Controller")), 3);
    EXPECT_EQ(tree.node(0), NodeId(0));
    EXPECT_EQ(tree.node(16), NodeId(0));
    // An empty key finds nothing, even though nodes may have empty keys. The placement tests use
    // this result to ask childKeys() for the roots.
    EXPECT_EQ(tree.node(""), NodeId(0));
}

struct PlacementCase {
    const char *name;
    const char *relative; // empty: no relative
    TreeRelationship relationship;
    const char *parent;   // whose children are checked; empty: the roots
    QStringList expected;
};

class TreeViewPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(TreeViewPlacement, PutsTheNodeWhereTheRelationshipSays)
{
    const PlacementCase &c = GetParam();
    TreeView tree;
    ASSERT_TRUE(tree.add("A", "A"));
    ASSERT_TRUE(tree.add("B", "B"));
    ASSERT_TRUE(tree.add("B", TreeRelationship::Child, "B1", "B1"));
    ASSERT_TRUE(tree.add("B", TreeRelationship::Child, "B2", "B2"));
    ASSERT_TRUE(tree.add("C", "C"));

    // An empty relative is not looked up as a key but means that there is no relative, so First
    // and Last then apply to the roots.
    const NodeAdd added = tree.add(QString(c.relative), c.relationship, "N", "new");
    ASSERT_TRUE(added) << added.status.message.toStdString();
    EXPECT_EQ(childKeys(tree, tree.node(QString(c.parent))), c.expected);
    // Positions in the collection follow insertion, not the place in the tree.
    EXPECT_EQ(tree.index(added.node), 6);
    EXPECT_EQ(tree.text(added.node), "new");
}

// First and Last with a relative work among its siblings, not its children: First with "B2" gives
// N, B1, B2. Next after "B1" and Previous before "B2" both give B1, N, B2. GoogleTest builds test
// names from the name field, so the names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Relationships, TreeViewPlacement,
    ::testing::Values(
        PlacementCase{"LastRoot", "", TreeRelationship::Last, "", {"A", "B", "C", "N"}},
        PlacementCase{"FirstRoot", "", TreeRelationship::First, "", {"N", "A", "B", "C"}},
        PlacementCase{"ChildIsLast", "B", TreeRelationship::Child, "B", {"B1", "B2", "N"}},
        PlacementCase{"ChildOfLeaf", "C", TreeRelationship::Child, "C", {"N"}},
        PlacementCase{"PreviousSibling", "B2", TreeRelationship::Previous, "B", {"B1", "N", "B2"}},
        PlacementCase{"NextSibling", "B1", TreeRelationship::Next, "B", {"B1", "N", "B2"}},
        PlacementCase{"NextOfLast", "B2", TreeRelationship::Next, "B", {"B1", "B2", "N"}},
        PlacementCase{"FirstSibling", "B2", TreeRelationship::First, "B", {"N", "B1", "B2"}},
        PlacementCase{"LastSibling", "B1", TreeRelationship::Last, "B", {"B1", "B2", "N"}},
        PlacementCase{"PreviousOfRoot", "A", TreeRelationship::Previous, "", {"N", "A", "B", "C"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusalCase {
    const char *name;
    const char *relative;
    const char *key;
    ControlError error;
};

class TreeViewRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TreeViewRefusal, LeavesTheTreeUnchangedAndSaysWhy)
{
    const RefusalCase &c = GetParam();
    TreeView tree;
    addSkeleton(tree);
    // The handle is taken before the refused add, so the test can see that the node itself was
    // kept and not replaced by another with the same key.
    const NodeId trends = tree.node("Trends");
    // The text "x" and image 3 differ from what the skeleton holds. A duplicate add that updated
    // the existing node would show up in the text check below.
    const NodeAdd added = tree.add(QString(c.relative), TreeRelationship::Child, QString(c.key), "x", 3);
    EXPECT_FALSE(added);
    EXPECT_EQ(added.status.error, c.error);
    EXPECT_FALSE(added.status.message.isEmpty());
    EXPECT_EQ(added.node, NodeId(0));
    EXPECT_EQ(tree.count(), 15);
    EXPECT_EQ(tree.node("Trends"), trends);
    EXPECT_EQ(tree.text(trends), "Trends");
    // "Tasks" must still have its single child, so the refused node was not attached first and
    // rejected later.
    EXPECT_EQ(tree.children(tree.node("Tasks")), 1);
}

// Keys are unique over the whole tree, not per parent: "Trends" is a root, and the key is refused
// under "Tasks" as well.
INSTANTIATE_TEST_SUITE_P(
    Keys, TreeViewRefusal,
    ::testing::Values(RefusalCase{"TaskNamedLikeASkeletonKey", "Tasks", "Trends", ControlError::DuplicateKey},
                      RefusalCase{"SameKeyUnderItsOwnParent", "Tasks", "Unscheduled Programs/Phases",
                                  ControlError::DuplicateKey},
                      RefusalCase{"MissingRelative", "NoSuchNode", "Fresh", ControlError::NoSuchKey}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TreeViewNodes, KeysAreExactAndEmptyKeysNeverCollide)
{
    TreeView tree;
    ASSERT_TRUE(tree.add("Trends", "Trends"));
    // Keys that differ only in case are two keys, and both nodes stay reachable. Nodes with empty
    // keys can be added repeatedly but are reached only by handle or position.
    EXPECT_TRUE(tree.add("trends", "lower case is another key"));
    EXPECT_TRUE(tree.add("", "no key"));
    EXPECT_TRUE(tree.add("", "no key either"));
    EXPECT_EQ(tree.count(), 4);
    EXPECT_EQ(tree.text(tree.node("trends")), "lower case is another key");
}

TEST(TreeViewNodes, StaleRelativeIsRefused)
{
    TreeView tree;
    const NodeId gone = tree.add("A", "A").node;
    ASSERT_TRUE(tree.remove(gone));
    // A stale handle gives InvalidArgument, whereas a missing relative key gives NoSuchKey. The
    // empty count below shows that "B" was not quietly added as a root instead.
    const NodeAdd added = tree.add(gone, TreeRelationship::Child, "B", "B");
    EXPECT_EQ(added.status.error, ControlError::InvalidArgument);
    EXPECT_EQ(tree.count(), 0);
}

TEST(TreeViewNodes, RemovingANodeTakesItsSubtreeAndRenumbers)
{
    TreeView tree;
    addSkeleton(tree);
    const NodeId controller = tree.node("Controller");
    const NodeId handler = tree.node("Power-Up Handler");
    ASSERT_TRUE(tree.remove("Controller"));
    // "Controller" goes together with its three children, so 15 nodes become 11.
    EXPECT_EQ(tree.count(), 11);
    EXPECT_FALSE(tree.exists(controller));
    EXPECT_FALSE(tree.exists(handler));
    EXPECT_EQ(tree.text(handler), QString());
    EXPECT_EQ(tree.node("Controller Tags"), NodeId(0));
    EXPECT_EQ(tree.key(tree.node(1)), "Tasks");
    // The four removed nodes stood at positions 1 to 4, so each later node moves down by four:
    // "Tasks" from 5 to 1 and the last slot from 15 to 11.
    EXPECT_EQ(tree.index(tree.node("[1] 5120-IB16")), 11);
    // The keys are free again.
    EXPECT_TRUE(tree.add("Controller Tags", "again"));

    EXPECT_EQ(tree.remove("Controller").error, ControlError::NoSuchKey);
    EXPECT_EQ(tree.removeAt(99).error, ControlError::IndexOutOfRange);
    // Position 1 is "Tasks" by now, and its child goes with it, so removal by position takes the
    // subtree just as removal by key does.
    EXPECT_TRUE(tree.removeAt(1));
    EXPECT_EQ(tree.node("Unscheduled Programs/Phases"), NodeId(0));
}

TEST(TreeViewNodes, ClearForgetsEveryNodeAndNeverReusesHandles)
{
    TreeView tree;
    addSkeleton(tree);
    const NodeId old = tree.node(1);
    tree.clear();
    EXPECT_EQ(tree.count(), 0);
    EXPECT_FALSE(tree.exists(old));
    addSkeleton(tree);
    EXPECT_EQ(tree.count(), 15);
    // The rebuilt tree has the same keys and positions but new handles. A handle kept from before
    // clear() therefore cannot point at an unrelated new node.
    EXPECT_NE(tree.node(1), old);
    EXPECT_FALSE(tree.exists(old));
}

TEST(TreeViewNodes, RenamingAKeyKeepsItUnique)
{
    TreeView tree;
    const NodeId routine = tree.add("MainProgram\\Old", "Old").node;
    tree.add("MainProgram\\Other", "Other");
    // The refused rename must leave the old key in force. The accepted one below has to update the
    // lookup as well: the new key finds the same handle, the old key finds nothing and is free for
    // another node.
    EXPECT_EQ(tree.setKey(routine, "MainProgram\\Other").error, ControlError::DuplicateKey);
    EXPECT_EQ(tree.key(routine), "MainProgram\\Old");
    ASSERT_TRUE(tree.setKey(routine, "MainProgram\\New"));
    // Key and text are independent, so a rename that should be visible to the user needs both
    // calls.
    tree.setText(routine, "New");
    EXPECT_EQ(tree.node("MainProgram\\New"), routine);
    EXPECT_EQ(tree.node("MainProgram\\Old"), NodeId(0));
    EXPECT_TRUE(tree.add("MainProgram\\Old", "reused"));
}

TEST(TreeViewNodes, PropertiesRoundTripAndMissingNodesReadEmpty)
{
    TreeView tree;
    const NodeId n = tree.add("Branch Level", "Branch Level", 4).node;
    tree.setForeColor(n, QColor(0x80, 0x80, 0x80));
    tree.setExpandedImage(n, 2);
    tree.setTag(n, "17");
    tree.setBold(n, true);
    EXPECT_EQ(tree.foreColor(n), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(tree.image(n), 4);
    EXPECT_EQ(tree.expandedImage(n), 2);
    EXPECT_EQ(tree.tag(n), "17");
    EXPECT_TRUE(tree.isBold(n));
    // No node has this handle. Writing to it does nothing, and reading from it gives an empty
    // text, image 0, not expanded or no parent, so callers get no error to act on.
    const NodeId missing = 12345;
    tree.setText(missing, "ignored");
    EXPECT_EQ(tree.text(missing), QString());
    EXPECT_EQ(tree.image(missing), 0);
    EXPECT_FALSE(tree.isExpanded(missing));
    EXPECT_EQ(tree.parent(missing), NodeId(0));
}

TEST(TreeViewNodes, ExpandedStateIsKeptForChildlessNodesAndSilentFromCode)
{
    TreeView tree;
    QSignalSpy expands(&tree, &TreeView::expand);
    QSignalSpy clicks(&tree, &TreeView::nodeClick);
    const NodeId tasks = tree.add("Tasks", "Tasks").node;
    // The node has no children yet, so the tree must remember the flag itself and apply it when
    // the first child arrives.
    tree.setExpanded(tasks, true);
    EXPECT_TRUE(tree.isExpanded(tasks));
    const NodeId child = tree.add(tasks, TreeRelationship::Child, "MainTask", "MainTask").node;
    tree.show();
    // The child of a node marked expanded is shown at once.
    EXPECT_FALSE(tree.nodeRect(child).isEmpty());
    tree.select(child);
    EXPECT_EQ(tree.selectedNode(), child);
    // Selecting 0 clears the selection. The spies confirm that neither this nor the earlier
    // setExpanded() and select() calls raised a signal.
    tree.select(0);
    EXPECT_EQ(tree.selectedNode(), NodeId(0));
    EXPECT_EQ(expands.count(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(TreeViewLayout, AFixedRowHeightSpacesTheRowsEvenly)
{
    TreeView tree;
    tree.resize(300, 400);
    addSkeleton(tree);
    // With every node open, each one has a row. The skeleton lists each parent directly before its
    // whole subtree, so row i shows node i.
    for (int i = 1; i <= tree.count(); ++i)
        tree.setExpanded(tree.node(i), true);
    tree.setRowHeight(18);
    tree.show();
    // Rows are measured from the first one, which leaves any frame or margin above it out of the
    // sums. Row 4, for example, must start 54 pixels below row 1.
    const QRect first = tree.nodeRect(tree.node(1));
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const QRect r = tree.nodeRect(tree.node(i));
        EXPECT_EQ(r.height(), 18);
        EXPECT_EQ(r.top(), first.top() + 18 * (i - 1)); // all expanded: tree order is insertion order
    }
}

class TreeViewInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.resize(300, 300);
        addSkeleton(tree);
        // Keeps every node on a row of its own, so that centreOf() has a rectangle to work with.
        // It also means that the first toggle in a test is a collapse.
        for (int i = 1; i <= tree.count(); ++i)
            tree.setExpanded(tree.node(i), true);
        tree.show();
        // The keyboard tests need the focus inside the tree; they fall back to the widget under a
        // node if the application reports no focus widget.
        tree.activateWindow();
        tree.setFocus();
    }

    // Mouse events have to go to the widget that actually lies at the point, not to the tree
    // around it, so callers also map the point into that widget's coordinates.
    QWidget *surfaceAt(QPoint point) { return tree.childAt(point); }
    QPoint centreOf(const char *key) { return tree.nodeRect(tree.node(key)).center(); }

    TreeView tree;
    QStringList events;
};

TEST_F(TreeViewInput, LeftClickRaisesMouseDownThenNodeClickAndSelects)
{
    // The three handlers write to one shared list because separate signal spies could count the
    // signals but not show their order.
    QObject::connect(&tree, &TreeView::mouseDown, [&](int b, int, QPoint) { events << QStringLiteral("down %1").arg(b); });
    QObject::connect(&tree, &TreeView::nodeClick, [&](NodeId n) { events << "click " + tree.key(n); });
    QObject::connect(&tree, &TreeView::mouseUp, [&](int b, int, QPoint) { events << QStringLiteral("up %1").arg(b); });
    const QPoint at = centreOf("Trends");
    QWidget *surface = surfaceAt(at);
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&tree, at));
    EXPECT_EQ(events, QStringList({"down 1", "click Trends", "up 1"}));
    EXPECT_EQ(tree.key(tree.selectedNode()), "Trends");
    EXPECT_EQ(tree.key(tree.hitTest(at)), "Trends");
}

TEST_F(TreeViewInput, RightClickReportsThePointButSelectsNothing)
{
    tree.select(tree.node("Controller"));
    QPoint upAt;
    QObject::connect(&tree, &TreeView::mouseUp, [&](int b, int, QPoint p) {
        events << QStringLiteral("up %1").arg(b);
        // The point is kept as reported and passed to hitTest() below, which proves that mouseUp
        // gives it in the tree's own coordinates. A handler can thus find the node under a right
        // click although the selection stays on "Controller".
        upAt = p;
    });
    QObject::connect(&tree, &TreeView::nodeClick, [&](NodeId) { events << "click"; });
    const QPoint at = centreOf("Data Types");
    QWidget *surface = surfaceAt(at);
    QTest::mouseClick(surface, Qt::RightButton, {}, surface->mapFrom(&tree, at));
    // The right button is reported as 2 and raises no nodeClick; a single click entry in the list
    // would fail the comparison.
    EXPECT_EQ(events, QStringList({"up 2"}));
    EXPECT_EQ(tree.key(tree.selectedNode()), "Controller");
    EXPECT_EQ(tree.key(tree.hitTest(upAt)), "Data Types");
}

TEST_F(TreeViewInput, KeyDownMaySwallowTheKeyBeforeItMovesTheSelection)
{
    tree.select(tree.node("Controller"));
    QSignalSpy clicks(&tree, &TreeView::nodeClick);
    bool swallow = true;
    // The key code is passed by reference, and a handler that sets it to 0 stops the key before it
    // moves the selection. Both presses appear in events as 40, since the signal comes first
    // whether or not the key is then dropped.
    QObject::connect(&tree, &TreeView::keyDown, [&](int &code, int) {
        events << QString::number(code);
        if (swallow)
            code = 0;
    });
    // The focus widget can be null when the window system did not activate the test window; the
    // key then goes to the widget at the node's centre.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : surfaceAt(centreOf("Controller"));
    QTest::keyClick(focus, Qt::Key_Down);
    EXPECT_EQ(tree.key(tree.selectedNode()), "Controller");
    EXPECT_EQ(clicks.count(), 0);
    swallow = false;
    QTest::keyClick(focus, Qt::Key_Down);
    EXPECT_EQ(tree.key(tree.selectedNode()), "Controller Tags");
    // Moving the selection with an arrow key raises nodeClick once, so handlers cannot assume that
    // a mouse was used. ImageCombo differs here and stays silent.
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(events, QStringList({"40", "40"}));
}

TEST_F(TreeViewInput, StudentCollapseAndExpandRaiseTheirEvents)
{
    const NodeId controller = tree.node("Controller");
    tree.select(controller);
    QStringList seen;
    QObject::connect(&tree, &TreeView::collapse, [&](NodeId n) { seen << "collapse " + tree.key(n); });
    QObject::connect(&tree, &TreeView::expand, [&](NodeId n) { seen << "expand " + tree.key(n); });
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : surfaceAt(centreOf("Controller"));
    // Left closes the open node and Right opens it again. Unlike setExpanded(), these keys raise
    // collapse and expand, once each and in that order.
    QTest::keyClick(focus, Qt::Key_Left);
    EXPECT_FALSE(tree.isExpanded(controller));
    QTest::keyClick(focus, Qt::Key_Right);
    EXPECT_TRUE(tree.isExpanded(controller));
    EXPECT_EQ(seen, QStringList({"collapse Controller", "expand Controller"}));
}

TEST_F(TreeViewInput, DoubleClickTogglesTheNodeAndRaisesDblClickAfterNodeClick)
{
    const NodeId tasks = tree.node("Tasks");
    QObject::connect(&tree, &TreeView::nodeClick, [&](NodeId n) { events << "click " + tree.key(n); });
    QObject::connect(&tree, &TreeView::dblClick, [&] { events << "dblclick"; });
    QObject::connect(&tree, &TreeView::collapse, [&](NodeId n) { events << "collapse " + tree.key(n); });
    const QPoint at = centreOf("Tasks");
    QWidget *surface = surfaceAt(at);
    const QPoint local = surface->mapFrom(&tree, at);
    QTest::mouseClick(surface, Qt::LeftButton, {}, local);
    // The single click before this gives the first "click Tasks". The exact number of nodeClick
    // signals is left open: the test fixes only the first event, the last one, and that a collapse
    // is among them.
    QTest::mouseDClick(surface, Qt::LeftButton, {}, local);
    // SetUp left "Tasks" open, so one toggle must leave it closed; a second toggle from the same
    // double click would open it again.
    EXPECT_FALSE(tree.isExpanded(tasks));
    ASSERT_GE(events.size(), 3);
    EXPECT_EQ(events.first(), "click Tasks");
    EXPECT_TRUE(events.contains("collapse Tasks"));
    EXPECT_EQ(events.last(), "dblclick");
}

} // namespace
} // namespace platform
