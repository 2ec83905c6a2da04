#include "tests/support/sourcefile.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/frmcontrprops.h"

#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/app/organizer/frmfilen.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/aoi/defeditor.h"
#include "simulator/aoi/windows/aoidialogs/newaoidialog.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/app/program/features.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/mainwindow/workareawindow.h"
#include "simulator/editing/windows/browselogic/frmbrows.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/app/organizer/routinedialogs.h"
#include "simulator/ladder/model/routinetables.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/toolbar.h"
#include "platform/clock/ticktimer.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "platform/controls/treeview.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/state/simulator.h"
#include "tests/support/onscreenmodals.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

class OrganizerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerFeatures(window);
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        window.attach(lifecycle);
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
        ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    }
    QString fixture(const QString &name)
    {
        QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/projects/") + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/") + name, file.readAll());
    }

    // The project opened from the dialog, the window shown at the size given
    // and active, as a student meets it.
    [[nodiscard]] bool openShown(const QString &name, int width, int height)
    {
        dialogs.expectOpenFile(fixture(name));
        lifecycle.openFromDialog();
        window.resize(width, height);
        window.show();
        window.activateWindow();
        const bool active = QTest::qWaitForWindowActive(&window);
        QApplication::processEvents();
        return active;
    }

    // Three stations calling an instruction of their own, MainRoutine on view.
    void openDelayOnPlant()
    {
        QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/aoi/delayon_plant.V5X")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/delayon_plant.V5X"), file.readAll()));
        lifecycle.openFromDialog();
        window.resize(1100, 700);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
        ASSERT_EQ(window.ladderTabs().caption(1), u"MainRoutine - MainProgram");
    }
    // A left click on the ladder picture at a point of the picture.
    void clickLadder(QPointF onPicture)
    {
        platform::SurfaceView &picture = window.ladderView().picLadder();
        QTest::mouseClick(picture.viewport(), Qt::LeftButton, {}, onPicture.toPoint() - picture.scrollPosition());
    }
    void pressOnLadder(Qt::Key key)
    {
        platform::SurfaceView &picture = window.ladderView().picLadder();
        picture.setFocus();
        QTest::keyClick(&picture, key);
    }
    const ElemPosn &at(int r, int e) const { return sim.LadderView.Posns.at(r, e); }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesXml files{sim};
    LifecycleControllerStandIn controller;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    StartUpOptions options;
};

TEST_F(OrganizerWindow, StartsHiddenAndShowsTheOpenedProjectWithItsMainRoutine)
{
    // Before any project the pane is hidden over the fixed skeleton alone,
    // every node expanded and the controller node selected.
    EXPECT_FALSE(window.organizer().isVisibleTo(&window));
    {
        platform::TreeView &skeleton = window.organizer().organizerTree();
        EXPECT_EQ(skeleton.count(), 22);
        EXPECT_EQ(skeleton.text(skeleton.selectedNode()), u"Controller");
        for (int i = 1; i <= skeleton.count(); ++i)
            EXPECT_TRUE(skeleton.isExpanded(skeleton.node(i))) << skeleton.text(skeleton.node(i)).toStdString();
        EXPECT_EQ(skeleton.text(skeleton.node(22)), u"[8] 5120-OF4");
    }
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();

    ASSERT_TRUE(window.organizer().isVisibleTo(&window));
    platform::TreeView &tree = window.organizer().organizerTree();
    EXPECT_EQ(tree.text(tree.node(1)), u"Controller tags");
    const platform::NodeId main = tree.node(QStringLiteral("MainProgram\\MainRoutine"));
    ASSERT_NE(main, 0u);
    EXPECT_EQ(tree.image(main), 8);
    EXPECT_EQ(tree.index(tree.node(QStringLiteral("[1] 5120-IB16"))), 15);
    // The start-up's opening of the main routine went through OpenRout.
    EXPECT_TRUE(window.ladderTabs().isVisibleTo(&window));
    EXPECT_EQ(window.ladderTabs().caption(1), u"MainRoutine - MainProgram");
    EXPECT_EQ(sim.Routines.ProgNo, 1);
    EXPECT_EQ(sim.Routines.RoutNo, 1);
    EXPECT_EQ(sim.ProgTagsVisible, u"MainProgram");
    EXPECT_FALSE(window.editMenu().actions().isEmpty());
    // Undo to Paste, then the ladder's set: each item enabled as the set says.
    std::vector<EditMenuItem> items = editFixedItems();
    for (const EditMenuItem &item : window.workArea().editMenu().items())
        items.push_back(item);
    const QList<QAction *> actions = window.editMenu().actions();
    ASSERT_EQ(actions.size(), qsizetype(items.size()));
    for (qsizetype i = 0; i < actions.size(); ++i)
        EXPECT_EQ(actions[i]->isEnabled(), items[size_t(i)].enabled) << actions[i]->text().toStdString();
}

// Escape pressed in the organizer closes the property windows and editors
// it opened; the key goes no further than the pane.
TEST_F(OrganizerWindow, EscapeInThePaneClosesItsPropertyWindowsAndEditors)
{
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    window.show();
    OrgRequest controllerProps;
    controllerProps.cmd = OrgCommand::ControllerProps;
    window.organizerHooks().show(controllerProps);
    OrgRequest newType;
    newType.cmd = OrgCommand::NewDataType;
    newType.caption = QStringLiteral("New UDT1");
    window.organizerHooks().show(newType);
    OrgRequest newAOI;
    newAOI.cmd = OrgCommand::NewAOI;
    window.organizerHooks().show(newAOI);
    QApplication::processEvents();
    const QStringList names{QStringLiteral("frmContrProps"), QStringLiteral("frmUDT"), QStringLiteral("frmNewAOI")};
    QList<QPointer<QWidget>> opened;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && names.contains(w->objectName()))
            opened.append(w);
    ASSERT_EQ(opened.size(), 3);

    auto *tree = window.organizer().organizerTree().findChild<QTreeWidget *>();
    ASSERT_TRUE(tree);
    tree->setFocus();
    const QString selectedBefore = tree->currentItem() ? tree->currentItem()->text(0) : QString();
    QTest::keyClick(tree, Qt::Key_Escape);
    QApplication::processEvents();
    for (const QPointer<QWidget> &w : opened)
        EXPECT_TRUE(!w || !w->isVisible()) << (w ? w->objectName().toStdString() : std::string());
    EXPECT_EQ(tree->currentItem() ? tree->currentItem()->text(0) : QString(), selectedBefore);
}

// A new instruction's definition window opens with both change marks set:
// "*" on the window and its tab, Apply offered, and the close box asks
// before it closes, as after any edit.
TEST_F(OrganizerWindow, NewAddOnInstructionsDefinitionOpensMarkedChanged)
{
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    window.show();
    OrgRequest newAOI;
    newAOI.cmd = OrgCommand::NewAOI;
    window.organizerHooks().show(newAOI);
    QApplication::processEvents();
    frmNewAOI *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == u"frmNewAOI")
            dialog = static_cast<frmNewAOI *>(w);
    ASSERT_TRUE(dialog);
    dialog->chkRout->setChecked(false);
    QTest::keyClicks(dialog->txtName, QStringLiteral("Alpha"));
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    QApplication::processEvents();

    QPointer<aoi::frmAOID> definition;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == u"frmAOID")
            definition = static_cast<aoi::frmAOID *>(w);
    ASSERT_TRUE(definition);
    EXPECT_TRUE(definition->windowTitle().contains(u"Alpha")) << definition->windowTitle().toStdString();
    EXPECT_TRUE(definition->windowTitle().endsWith(u'*')) << definition->windowTitle().toStdString();
    EXPECT_TRUE(definition->TabStrip2->caption(1).endsWith(u'*')) << "the tab on view";
    EXPECT_TRUE(definition->session().ChangedPar);
    EXPECT_TRUE(definition->session().ChangedLT);
    EXPECT_TRUE(definition->cmdApply->isEnabled());

    dialogs.expectBox("Varnholt", aoi::kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                      platform::MsgAnswer::Cancel);
    definition->close(); // the close box
    QApplication::processEvents();
    dialogs.verifyAllShown();
    ASSERT_TRUE(definition);
    EXPECT_TRUE(definition->isVisible()) << "Cancel of the question keeps the window";
    QTest::mouseClick(definition->cmdCancel, Qt::LeftButton);
    QApplication::processEvents();
}

// New Add-On Instruction asked for from a modal window (the Add Ladder
// Element browser's button) opens modal to that window, so it takes input
// while the window stays open; from the organizer it stays modeless.
TEST_F(OrganizerWindow, NewAddOnInstructionOverAModalWindowIsModalToIt)
{
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    window.show();
    QDialog browser(&window);
    browser.setObjectName(QStringLiteral("DTdlg"));
    browser.show();
    const auto newAOIWindows = [] {
        QList<QWidget *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == u"frmNewAOI")
                found.append(w);
        return found;
    };
    for (QWidget *over : {static_cast<QWidget *>(&browser), static_cast<QWidget *>(nullptr)}) {
        SCOPED_TRACE(over ? "over the browser" : "from the organizer");
        OrgRequest newAOI;
        newAOI.cmd = OrgCommand::NewAOI;
        newAOI.over = over;
        window.organizerHooks().show(newAOI);
        QApplication::processEvents();
        const QList<QWidget *> opened = newAOIWindows();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0]->windowModality(), over ? Qt::WindowModal : Qt::NonModal);
        EXPECT_EQ(opened[0]->parentWidget(), over ? over : static_cast<QWidget *>(&window));
        EXPECT_TRUE(browser.isVisible());
        opened[0]->close();
        QApplication::processEvents();
    }
}

// The organizer filled again (as a save or a closing window fills it) shows
// each task and program open or folded as the student left it with the keys,
// and the fixed folders open again, as every fill leaves them; Undo opens
// every node, so the routine on view stands in the tree.
TEST_F(OrganizerWindow, ARefillOpensTheFixedFoldersAndFoldsTheTasksAndUndoOpensEveryNode)
{
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    window.show();
    platform::TreeView &tree = window.organizer().organizerTree();
    auto *widget = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(widget);
    const auto expanded = [&](const char *key) { return tree.isExpanded(tree.node(QString::fromLatin1(key))); };
    const auto foldWithTheKeys = [&](const char *key) {
        tree.select(tree.node(QString::fromLatin1(key)));
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Left);
    };
    ASSERT_TRUE(expanded("MainTask")) << "the open of a project opens every node";
    // Inner folders first: a folded parent hides its children from the keys.
    const char *const reopened[] = {"Data Types", "Motion Groups", "Tasks"};
    for (const char *key : reopened) {
        ASSERT_TRUE(expanded(key)) << key;
        foldWithTheKeys(key);
        ASSERT_FALSE(expanded(key)) << key;
    }

    window.FillTreeView();
    for (const char *key : reopened)
        EXPECT_TRUE(expanded(key)) << key << ": every fill opens it";
    EXPECT_FALSE(expanded("MainTask")) << "open before, folded as every fill gives a task";

    SaveUndo(sim); // as an edit of the ladder takes it
    QAction *undo = nullptr;
    for (QAction *a : window.editMenu().actions())
        if (a->text().startsWith(QStringLiteral("&Undo")))
            undo = a;
    ASSERT_TRUE(undo);
    undo->trigger();
    for (int i = 1; i <= tree.count(); ++i)
        if (tree.children(tree.node(i)) > 0)
            EXPECT_TRUE(tree.isExpanded(tree.node(i))) << tree.key(tree.node(i)).toStdString();
}

// Delete and Cut of a data type take its node out and leave the tree as the
// student had it: the task open, the folder folded, the node selected.
TEST_F(OrganizerWindow, DeleteAndCutOfADataTypeLeaveTheRestOfTheTreeAsItWas)
{
    for (int menuItem : {5, 2}) { // Delete, Cut
        SCOPED_TRACE(menuItem == 5 ? "Delete" : "Cut");
        ASSERT_TRUE(openShown(QStringLiteral("kept_sections.V5X"), 1000, 700));
        platform::TreeView &tree = window.organizer().organizerTree();
        auto *widget = tree.findChild<QTreeWidget *>();
        ASSERT_TRUE(widget);
        const auto pointOf = [&](const QString &key) {
            const platform::NodeId node = tree.node(key);
            EXPECT_NE(node, 0u) << key.toStdString();
            tree.ensureVisible(node);
            QApplication::processEvents();
            return widget->viewport()->mapFrom(&tree, tree.nodeRect(node).center());
        };
        const platform::NodeId motion = tree.node(QStringLiteral("Motion Groups"));
        ASSERT_TRUE(tree.isExpanded(motion));
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, pointOf(QStringLiteral("Motion Groups")));
        QTest::keyClick(widget, Qt::Key_Left);
        ASSERT_FALSE(tree.isExpanded(motion));
        ASSERT_TRUE(tree.isExpanded(tree.node(QStringLiteral("MainTask"))));

        platform::ScriptedPopupPresenter popups;
        popups.choose(menuItem);
        QTest::mouseClick(widget->viewport(), Qt::RightButton, {}, pointOf(QStringLiteral("Point")));
        QApplication::processEvents();
        ASSERT_EQ(popups.shown().size(), 1u);
        EXPECT_EQ(tree.node(QStringLiteral("Point")), 0u) << "the data type's node stayed";
        EXPECT_TRUE(tree.isExpanded(tree.node(QStringLiteral("MainTask")))) << "the open task was folded";
        EXPECT_FALSE(tree.isExpanded(tree.node(QStringLiteral("Motion Groups")))) << "the folded folder was opened";
        EXPECT_EQ(tree.key(tree.selectedNode()), u"Motion Groups");
        EXPECT_NE(tree.node(QStringLiteral("AOIValve")), 0u);
        // The tree still answers the mouse by the nodes that moved up.
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, pointOf(QStringLiteral("Trends")));
        EXPECT_EQ(tree.key(tree.selectedNode()), u"Trends");
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, pointOf(QStringLiteral("MainProgram\\MainRoutine")));
        EXPECT_EQ(sim.Routines.Organizer.LatestRout, u"MainRoutine");
        sim.FileChgd = false; // the next open asks nothing
    }
}

// Right after the open a data type's Monitor Tags shows the program of the
// routine on view, and the Scope box names it (it stood empty).
TEST_F(OrganizerWindow, ADataTypesMonitorTagsNamesTheScopeItShows)
{
    ASSERT_TRUE(openShown(QStringLiteral("kept_sections.V5X"), 1000, 700));
    ASSERT_EQ(sim.ProgTagsVisible, u"MainProgram");
    platform::TreeView &tree = window.organizer().organizerTree();
    auto *widget = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(widget);
    const platform::NodeId point = tree.node(QStringLiteral("Point"));
    ASSERT_NE(point, 0u);
    tree.ensureVisible(point);
    QApplication::processEvents();
    platform::ScriptedPopupPresenter popups;
    popups.choose(7); // Monitor Tags
    QTest::mouseClick(widget->viewport(), Qt::RightButton, {}, widget->viewport()->mapFrom(&tree, tree.nodeRect(point).center()));
    QApplication::processEvents();
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_TRUE(window.txtScope().isVisible());
    EXPECT_EQ(window.txtScope().text(), u"MainProgram");
    EXPECT_EQ(sim.ProgTagsVisible, u"MainProgram");
}

// A resize of the window takes the organizer back to its first node; after
// a click on a node, Up and Down move the selection, through the window
// system as the desktop delivers them.
TEST_F(OrganizerWindow, AResizeScrollsTheTreeBackAndArrowsAfterAClickMoveTheSelection)
{
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    window.resize(1000, 420);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    platform::TreeView &tree = window.organizer().organizerTree();
    window.organizer().expandAll();
    auto *widget = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(widget);
    QApplication::processEvents();
    QScrollBar *down = widget->verticalScrollBar();
    ASSERT_GT(down->maximum(), 0) << "the tree is taller than the pane";
    // A taller window resizes the pane; a wider one leaves the pane's size
    // and must take the tree back all the same.
    for (const QSize size : {QSize(1000, 460), QSize(1100, 460)}) {
        down->setValue(down->maximum());
        widget->horizontalScrollBar()->setValue(widget->horizontalScrollBar()->maximum());
        ASSERT_GT(down->value(), 0);
        window.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(down->value(), 0) << "the resize to " << size.width() << " x " << size.height()
                                    << " scrolled the tree back to its top";
        EXPECT_EQ(widget->horizontalScrollBar()->value(), 0);
    }

    // A click on "Tasks", then Down twice and Up once.
    const platform::NodeId tasks = tree.node(QStringLiteral("Tasks"));
    ASSERT_NE(tasks, 0u);
    tree.ensureVisible(tasks);
    QApplication::processEvents();
    testsupport::OnScreenModals::click(*widget->viewport(), widget->viewport()->mapFrom(&tree, tree.nodeRect(tasks).center()));
    ASSERT_EQ(tree.selectedNode(), tasks);
    QTreeWidgetItem *clicked = widget->currentItem();
    ASSERT_TRUE(clicked);
    QTreeWidgetItem *next = widget->itemBelow(clicked);
    QTreeWidgetItem *afterNext = next ? widget->itemBelow(next) : nullptr;
    ASSERT_TRUE(afterNext);
    testsupport::OnScreenModals::key(window, Qt::Key_Down);
    testsupport::OnScreenModals::key(window, Qt::Key_Down);
    EXPECT_EQ(widget->currentItem(), afterNext) << widget->currentItem()->text(0).toStdString();
    testsupport::OnScreenModals::key(window, Qt::Key_Up);
    EXPECT_EQ(widget->currentItem(), next) << widget->currentItem()->text(0).toStdString();
}

TEST(OrganizerPaneRule, TheTreesHeightFollowsItsNodesAndSetsTheVerticalRange)
{
    struct Case {
        int nodes;
        int gridTop;
        int height;
        int range;
    };
    for (const Case c : {Case{25, 600, 480, 288}, Case{1, 600, 96, 58}, Case{0, 420, 415, 249}, Case{0, 3, -2, -1}}) {
        EXPECT_EQ(frmCOTree::treeHeightFor(c.nodes, c.gridTop), c.height) << c.nodes;
        if (c.height >= 0)
            EXPECT_EQ(frmCOTree::scrollRangeOf(c.height), c.range) << c.nodes;
    }
}

// The pane's two bars: the horizontal range fixed, the vertical one six
// tenths of the tree's height; a click on a bar scrolls the tree and leaves
// the focus on it; a resize of the main window sizes the pane (its height
// less 358) and scrolls back to the top left corner, and a window 358
// pixels high or lower leaves the heights as they were.
TEST_F(OrganizerWindow, ThePanesBarsScrollTheTreeAndAResizeSizesThePaneAndScrollsBack)
{
    ASSERT_TRUE(openShown(QStringLiteral("tags.V5X"), 1000, 600));
    frmCOTree &pane = window.organizer();
    platform::TreeView &tree = pane.organizerTree();
    auto *across = pane.findChild<QScrollBar *>(QStringLiteral("HScroll1"));
    auto *down = pane.findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    ASSERT_TRUE(across && down);
    EXPECT_TRUE(across->isVisible());
    EXPECT_TRUE(down->isVisible());
    EXPECT_EQ(across->maximum(), 244);
    EXPECT_EQ(across->singleStep(), 10);
    EXPECT_EQ(across->pageStep(), 100);
    EXPECT_EQ(down->singleStep(), 10);
    EXPECT_EQ(down->pageStep(), 100);
    EXPECT_EQ(pane.treeHeight(), 16 * tree.count() + 80);
    EXPECT_EQ(down->maximum(), frmCOTree::scrollRangeOf(pane.treeHeight()));
    const int firstPane = pane.height();
    // The bars stand at the pane's right and bottom edges.
    EXPECT_EQ(down->geometry().top(), 2);
    EXPECT_EQ(down->height(), pane.height() - 4);
    EXPECT_EQ(across->geometry().bottom(), pane.height() - 3);

    pane.expandAll();
    QApplication::processEvents();
    auto *inner = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(inner);
    inner->setFocus();
    // A click below the slider of VScroll1 moves the tree a page down.
    QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(down->width() / 2, down->height() - down->width() - 4));
    EXPECT_EQ(down->value(), 100);
    EXPECT_EQ(inner->verticalScrollBar()->value(), 100) << "the tree moved with the bar";
    EXPECT_EQ(QApplication::focusWidget(), inner) << "the bar kept no focus";

    window.resize(1000, 640);
    QApplication::processEvents();
    EXPECT_EQ(down->value(), 0);
    EXPECT_EQ(inner->verticalScrollBar()->value(), 0);
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(pane.height(), firstPane + 40) << "the pane follows the window's height";

    // Too low for the pane: its height and the tree's stay, the bars still
    // return to 0.
    const int paneHeight = pane.height();
    const int treeHeight = pane.treeHeight();
    down->setValue(30);
    window.resize(1000, 300);
    QApplication::processEvents();
    ASSERT_LE(window.frameGeometry().height(), 358);
    EXPECT_EQ(pane.height(), paneHeight);
    EXPECT_EQ(pane.treeHeight(), treeHeight);
    EXPECT_EQ(down->value(), 0);
}

// Ctrl+W on a program's Program Tags node, clicked and never right-clicked,
// proposes the new tag in that program, as the node's New Tag says; on
// Controller Tags, in the controller.
TEST_F(OrganizerWindow, CtrlWOnATagsNodeProposesTheNodesScope)
{
    dialogs.expectOpenFile(fixture(QStringLiteral("minimal.V5X")));
    lifecycle.openFromDialog();
    window.resize(1000, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.organizer().expandAll();
    platform::TreeView &tree = window.organizer().organizerTree();
    auto *widget = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(widget);
    QApplication::processEvents();
    const struct {
        const char *node;
        const char *parent;
        QString scope;
    } cases[] = {
        {"Program Tags", "MainProgram", QStringLiteral("MainProgram")},
        {"Controller Tags", nullptr, sim.ProjectName},
        {"Program Tags", "MainProgram", QStringLiteral("MainProgram")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.node);
        QTreeWidgetItem *item = nullptr;
        for (QTreeWidgetItem *found : widget->findItems(QString::fromLatin1(c.node), Qt::MatchExactly | Qt::MatchRecursive))
            if (!c.parent || (found->parent() && found->parent()->text(0) == QLatin1String(c.parent)))
                item = found;
        ASSERT_TRUE(item);
        widget->scrollToItem(item);
        QApplication::processEvents();
        testsupport::OnScreenModals::click(*widget->viewport(), widget->visualItemRect(item).center());
        ASSERT_EQ(widget->currentItem(), item);
        QString scope;
        dialogs.expectModal(QStringLiteral("ndlg"), [&](QDialog &w) {
            if (auto *box = w.findChild<QComboBox *>(QStringLiteral("cmbScope")))
                scope = box->currentText();
            w.reject();
        });
        testsupport::OnScreenModals::key(*widget, Qt::Key_W, Qt::ControlModifier);
        dialogs.verifyAllShown();
        EXPECT_EQ(scope, c.scope);
    }
}

// A project whose every program is unscheduled opens with no routine shown:
// the status line names no rung, and a click on the program shows the main
// routine its file gives it.
TEST_F(OrganizerWindow, AllProgramsUnscheduledNoRungNamedAndTheMainRoutineShown)
{
    ASSERT_TRUE(openShown(QStringLiteral("unscheduled.V5X"), 1000, 600));
    EXPECT_EQ(window.mainStatusBar().text(QStringLiteral("RungNo")), QString()) << "no routine, no rung to name";

    platform::TreeView &tree = window.organizer().organizerTree();
    auto *widget = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(widget);
    const platform::NodeId loose = tree.node(QStringLiteral("Unscheduled Programs/Phases\\Loose"));
    ASSERT_NE(loose, 0u);
    tree.ensureVisible(loose);
    QApplication::processEvents();
    testsupport::OnScreenModals::click(*widget->viewport(), widget->viewport()->mapFrom(&tree, tree.nodeRect(loose).center()));
    const platform::FlexGrid &grid = window.controllerGrid();
    EXPECT_EQ(grid.TextMatrix(1, 0), u"Status");
    EXPECT_EQ(grid.TextMatrix(1, 1), u"Unscheduled");
    EXPECT_EQ(grid.TextMatrix(2, 0), u"Main Routine");
    EXPECT_EQ(grid.TextMatrix(2, 1), u"Start");
}

// The event task and the program it runs share the name Trigger: a click on
// either node shows the program's list and makes the task current; Slow
// names its main routine in other letters than the routine's, which the
// scan does not run first, so no "(Main)" marks it.
TEST_F(OrganizerWindow, AClickOnATaskNamedLikeAProgramShowsTheProgramAndMakesTheTaskCurrent)
{
    QFile source(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/projects/tasks.L5X")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll().replace("OnEvent", "Trigger");
    text.replace("<program Name=\"Slow\" MainRoutineName=\"Main\"", "<program Name=\"Slow\" MainRoutineName=\"MAIN\"");
    dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/same.L5X"), text));
    lifecycle.openFromDialog();
    window.resize(1000, 700);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();

    platform::TreeView &tree = window.organizer().organizerTree();
    auto *widget = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(widget);
    const platform::FlexGrid &grid = window.controllerGrid();
    const auto clickNode = [&](const QString &key) {
        const platform::NodeId node = tree.node(key);
        ASSERT_NE(node, 0u) << key.toStdString();
        tree.ensureVisible(node);
        QApplication::processEvents();
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->viewport()->mapFrom(&tree, tree.nodeRect(node).center()));
        QApplication::processEvents();
    };
    const auto shown = [&] {
        QStringList rows;
        for (int row = 0; row < grid.Rows(); ++row)
            rows << grid.TextMatrix(row, 0) + u'=' + grid.TextMatrix(row, 1);
        return rows.join(u'|').toStdString();
    };
    const std::string triggerProgram = "Description=|Status=Scheduled|Main Routine=|Fault Routine=";
    for (const QString key : {QStringLiteral("Trigger"), QStringLiteral("Trigger\\Trigger")}) {
        clickNode(QStringLiteral("MainTask"));
        ASSERT_EQ(sim.COTree.CurrentTask, u"MainTask");
        clickNode(key);
        EXPECT_EQ(shown(), triggerProgram) << key.toStdString();
        EXPECT_EQ(sim.COTree.CurrentTask, u"Trigger") << key.toStdString();
        EXPECT_EQ(sim.COTree.ClickedTaskType, u"EVENT") << key.toStdString();
    }

    clickNode(QStringLiteral("Fast\\Main"));
    EXPECT_EQ(grid.TextMatrix(0, 1), u"Ladder Diagram (Main)");
    clickNode(QStringLiteral("Slow\\Main"));
    EXPECT_EQ(grid.TextMatrix(0, 1), u"Ladder Diagram");
}

TEST_F(OrganizerWindow, OpeningARoutineFromTheTreeDrawsItAndSavesAPicture)
{
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    window.resize(1100, 700);
    window.show();
    QApplication::processEvents();
    platform::TreeView &tree = window.organizer().organizerTree();
    for (int i = 1; i <= tree.count(); ++i)
        tree.setExpanded(tree.node(i), true);
    sim.Routines.ProgNo = 0;
    sim.Routines.RoutNo = 0;
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    EXPECT_EQ(sim.Routines.ProgNo, 1);
    EXPECT_EQ(sim.Routines.RoutNo, 1);
    QApplication::processEvents();
    const QString png = QDir::current().filePath(QStringLiteral("mainwindow-organizer.png"));
    ASSERT_TRUE(window.grab().save(png)) << png.toStdString();
}

// A routine of the student's own whose name holds "AOI_" after its start
// is a routine like any other: it is listed under its program and opens.
TEST_F(OrganizerWindow, ARoutineWithAOIInsideItsNameIsListedAndOpens)
{
    ASSERT_TRUE(openShown(QStringLiteral("routinenamedaoi.V5X"), 1100, 700));
    ASSERT_EQ(sim.ProjFilePath.isEmpty(), false);
    platform::TreeView &tree = window.organizer().organizerTree();
    const platform::NodeId own = tree.node(QStringLiteral("Conveyor\\Old_AOI_Test"));
    ASSERT_NE(own, 0u) << "the routine is listed under its program";
    EXPECT_EQ(tree.text(own), u"Old_AOI_Test");
    EXPECT_EQ(tree.text(tree.parent(own)), u"Conveyor");
    // The instruction's own logic stays under the instruction.
    EXPECT_EQ(tree.node(QStringLiteral("Conveyor\\AOI_My_Valve_Logic")), 0u);

    tree.ensureVisible(own);
    QApplication::processEvents();
    const QPoint at = tree.mapTo(&window, tree.nodeRect(own).center());
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(window.ladderTabs().caption(1), u"Old_AOI_Test - Conveyor");
}

// A trend opens in front of the main window that owns it (a plain window
// got no owner from the desktop and opened behind the main window), and a
// trend named like a routine opens that routine as well.
TEST_F(OrganizerWindow, DoubleClickOnATrendShowsItOverTheMainWindowAndOpensTheRoutineOfItsName)
{
    QFile source(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../fixtures/projects/kept_sections.V5X")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    ASSERT_TRUE(text.contains("<Trend Name=\"Level\""));
    text.replace("<Trend Name=\"Level\"", "<Trend Name=\"MainRoutine\"");
    dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/samename.V5X"), text));
    lifecycle.openFromDialog();
    window.resize(1100, 700);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    platform::TreeView &tree = window.organizer().organizerTree();
    const auto doubleClick = [&](const QString &key) {
        const platform::NodeId node = tree.node(key);
        ASSERT_NE(node, 0u) << key.toStdString();
        tree.ensureVisible(node);
        QApplication::processEvents();
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, tree.mapTo(&window, tree.nodeRect(node).center()));
        QApplication::processEvents();
    };
    // Another routine on view first, so that the trend's routine has to open.
    doubleClick(QStringLiteral("Valve Logic"));
    ASSERT_EQ(window.ladderTabs().caption(1), u"Logic - Valve");

    doubleClick(QStringLiteral("TrendMainRoutine"));
    auto *trend = qobject_cast<QWidget *>(window.forms().find(QStringLiteral("frmTrend")));
    ASSERT_NE(trend, nullptr);
    EXPECT_TRUE(trend->isVisible());
    EXPECT_EQ(trend->windowTitle(), u"Trend - MainRoutine");
    EXPECT_EQ(trend->parentWidget(), &window);
    EXPECT_EQ(trend->windowType(), Qt::Dialog) << "a plain window: the desktop does not keep it above its owner";
    ASSERT_NE(trend->windowHandle(), nullptr);
    EXPECT_EQ(trend->windowHandle()->transientParent(), window.windowHandle());
    EXPECT_EQ(window.ladderTabs().caption(1), u"MainRoutine - MainProgram") << "the routine of the trend's name";
    trend->close();
    QApplication::processEvents();
}

// Browse Logic, the Results window, the find dialog and the scope list show
// the project of the moment. Closing the project, or opening another, closes
// them: left open they showed the programs of a project that was gone, and
// Browse Logic's Go To drew its rung over the empty work area.
TEST_F(OrganizerWindow, CloseAndOpenTakeTheSearchWindowsOfTheProjectThatGoes)
{
    const struct {
        const char *how;
        bool openAnother;
    } cases[] = {{"File > Close", false}, {"File > Open of another project", true}};
    FileCommands commands{sim, lifecycle, controller, window};
    window.attach(commands);
    window.resize(1100, 700);
    window.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        dialogs.expectOpenFile(fixture(QStringLiteral("tworoutines.V5X")));
        lifecycle.openFromDialog();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();

        QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
        QApplication::processEvents();
        const QPointer<frmBrows> browse = window.search().browseLogic();
        ASSERT_TRUE(browse && browse->isVisible()) << "Ctrl+L shows Browse Logic";
        window.search().menu().actions().at(0)->trigger(); // Search > Find...
        QApplication::processEvents();
        const QPointer<FindReplaceDialog> find = window.search().loadedDialog(FindDialogKind::FindRout);
        ASSERT_TRUE(find && find->isVisible()) << "Find... shows Find in Routines";
        window.search().findAllRoutines(QStringLiteral("XIC"));
        QApplication::processEvents();
        const QPointer<frmFindA> results = window.search().results();
        ASSERT_TRUE(results && results->isVisible());
        // The scope list of the tag views, dropped down from its box.
        window.picScopeClick();
        QApplication::processEvents();
        const QPointer<ScopeDropDown> scopes = window.scopeDropDown();
        ASSERT_TRUE(scopes && scopes->isVisible());

        if (c.openAnother) {
            dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
            lifecycle.openFromDialog();
        } else {
            window.fileItem(2)->trigger();
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!browse || !browse->isVisible()) << "Browse Logic closed";
        EXPECT_TRUE(!find || !find->isVisible()) << "Find in Routines closed";
        EXPECT_TRUE(!results || !results->isVisible()) << "Results closed";
        EXPECT_EQ(window.search().browseLogic(), nullptr);
        EXPECT_TRUE(!scopes || !scopes->isVisible()) << "the scope list closed";
        dialogs.verifyAllShown();
    }
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

// Which areas show without a project, in ladder mode, with a tag view and
// with an Add-On Instruction pane, at two sizes; panes stay loaded throughout.
TEST_F(OrganizerWindow, AreasFollowTheModeAtEverySize)
{
    const QList<QSize> sizes = {QSize(800, 600), QSize(1280, 900)};
    for (const QSize size : sizes) {
        window.resize(size);
        window.show();
        QApplication::processEvents();
        EXPECT_FALSE(window.organizer().isVisible());
        EXPECT_FALSE(window.ladderTabs().isVisible());
    }
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    QPointer<QWidget> pane = &window.organizer();
    QPointer<QWidget> fv = &window.fv();
    auto inWorkArea = [&](const QWidget &w) {
        const QRect r(w.mapTo(&window, QPoint(0, 0)), w.size());
        const QRect grid(window.controllerGrid().mapTo(&window, QPoint(0, 0)), window.controllerGrid().size());
        const QRect status(window.mainStatusBar().mapTo(&window, QPoint(0, 0)), window.mainStatusBar().size());
        EXPECT_GT(r.left(), QRect(window.organizer().mapTo(&window, QPoint(0, 0)), window.organizer().size()).right());
        EXPECT_LE(r.right(), window.width());
        EXPECT_LT(r.bottom(), status.top());
        EXPECT_LT(grid.bottom(), status.top());
        EXPECT_GT(w.width(), window.width() / 2);
    };
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        QApplication::processEvents();
        ASSERT_TRUE(pane && fv);
        // Ladder mode.
        EXPECT_TRUE(window.organizer().isVisible());
        EXPECT_TRUE(window.ladderTabs().isVisible());
        EXPECT_FALSE(window.tagTabs().isVisible());
        EXPECT_TRUE(window.ladderView().isVisible());
        EXPECT_FALSE(window.fv().isVisible());
        EXPECT_TRUE(window.controllerGrid().isVisible());
        EXPECT_TRUE(window.mainStatusBar().isVisible());
        EXPECT_EQ(window.layout().picLadHold.top(), kLadderHolderTop);
        inWorkArea(window.ladderView());

        // Monitor Tags: the view over the work area, its tabs under it.
        window.ResizeFV();
        QApplication::processEvents();
        EXPECT_TRUE(window.FVVisible);
        EXPECT_TRUE(window.fv().isVisible());
        EXPECT_TRUE(window.tagTabs().isVisible());
        EXPECT_FALSE(window.ladderTabs().isVisible());
        EXPECT_FALSE(window.ladderView().isVisible());
        EXPECT_EQ(window.layout().picLadHold.top(), kTagViewHolderTop);
        inWorkArea(window.fv());
        EXPECT_LT(window.fv().mapTo(&window, QPoint(0, window.fv().height())).y(),
                  window.tagTabs().mapTo(&window, QPoint(0, 0)).y());
        if (size == sizes.last()) {
            EXPECT_TRUE(window.grab().save(QDir::current().filePath(QStringLiteral("mainwindow-tagview.png"))));
        }

        // An Add-On Instruction pane loaded over the ladder.
        window.forms().form(QStringLiteral("frmAOIfv"), [] { return std::make_unique<QWidget>(); });
        window.Form_Resize();
        EXPECT_EQ(window.layout().picLadHold.top(), kAOIPaneHolderTop);
        EXPECT_TRUE(window.forms().isLoaded(QStringLiteral("frmAOIfv"))); // a pass never unloads a pane

        // Opening a routine closes the pane and the tag view: ladder mode again.
        window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
        EXPECT_FALSE(window.forms().isLoaded(QStringLiteral("frmAOIfv")));
        EXPECT_FALSE(window.FVVisible);
        EXPECT_FALSE(window.fv().isVisible());
        EXPECT_FALSE(window.tagTabs().isVisible());
        EXPECT_TRUE(window.ladderTabs().isVisible());
        EXPECT_EQ(window.layout().picLadHold.top(), kLadderHolderTop);
    }
}

TEST_F(OrganizerWindow, CloseRequestRunsExitAndStaysOpenWhenDeclined)
{
    FileCommands commands(sim, lifecycle, controller, window);
    window.attach(commands);
    window.show();
    dialogs.expectBox(QStringLiteral("Quit Varnholt?"), QStringLiteral("Do you want to quit?"), platform::MsgAnswer::No);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    dialogs.expectBox(QStringLiteral("Quit Varnholt?"), QStringLiteral("Do you want to quit?"), platform::MsgAnswer::Yes);
    EXPECT_TRUE(window.close());
}

// The Properties of an instruction's routine only show its dialog: the rung
// the student then deletes in the routine on view goes from that routine,
// and the view goes on showing it under its own tab after a resize.
TEST_F(OrganizerWindow, AnInstructionRoutinesPropertiesLeaveTheRoutineOnView)
{
    ASSERT_NO_FATAL_FAILURE(openDelayOnPlant());
    const LadderState &lad = sim.Routines;
    const int prog = lad.ProgNo;
    const int main = RoutNo4Name(sim, prog, QStringLiteral("MainRoutine"));
    const int logic = RoutNo4Name(sim, prog, QStringLiteral("AOI_DelayOn_Logic"));
    ASSERT_GT(main, 0);
    ASSERT_GT(logic, 0);
    ASSERT_EQ(lad.RoutNo, main);
    const int mainRungs = lad.LADS.rungCount(prog, main);
    const int logicRungs = lad.LADS.rungCount(prog, logic);

    // Right-click DelayOn > Logic, Properties, Cancel.
    platform::TreeView &tree = window.organizer().organizerTree();
    auto *widget = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(widget);
    const platform::NodeId node = tree.node(QStringLiteral("DelayOn Logic"));
    ASSERT_NE(node, 0u);
    tree.ensureVisible(node);
    QApplication::processEvents();
    platform::ScriptedPopupPresenter popups;
    popups.choose(10);
    QTest::mouseClick(widget->viewport(), Qt::RightButton, {}, widget->viewport()->mapFrom(&tree, tree.nodeRect(node).center()));
    ASSERT_EQ(popups.shown().size(), 1u);
    frmRoutPr *props = window.findChild<frmRoutPr *>(QStringLiteral("frmRoutPr"));
    ASSERT_NE(props, nullptr);
    ASSERT_TRUE(props->isVisible());
    EXPECT_EQ(props->windowTitle(), u"Routine Properties - Logic");
    QTest::mouseClick(props->cmdRoutPrCxl, Qt::LeftButton);
    EXPECT_FALSE(props->isVisible());
    EXPECT_EQ(lad.RoutNo, main) << "the Properties changed the routine the ladder's edits act on";

    // Rung 2's number clicked and Delete pressed in the routine on view.
    clickLadder(QPointF(10, at(2, 0).HitTop + 4));
    ASSERT_EQ(lad.RungSel, 2);
    pressOnLadder(Qt::Key_Delete);
    EXPECT_EQ(lad.LADS.rungCount(prog, main), mainRungs - 1) << "the rung went from the routine on view";
    EXPECT_EQ(lad.LADS.rungCount(prog, logic), logicRungs) << "the instruction's logic lost a rung";

    // A resize draws the same routine under the same tab.
    window.resize(1000, 650);
    QApplication::processEvents();
    EXPECT_EQ(window.ladderTabs().caption(1), u"MainRoutine - MainProgram");
    EXPECT_EQ(lad.RoutNo, main);
    EXPECT_EQ(sim.LadderView.RungCount, lad.LADS.rungCount(prog, main));
}

// The properties button of an instruction call opens the instance's dialog
// and selects nothing: after Cancel the rung selected before is still
// selected and marked, and Delete takes that rung, not the call's.
TEST_F(OrganizerWindow, TheInstanceButtonLeavesTheRungSelectedBefore)
{
    ASSERT_NO_FATAL_FAILURE(openDelayOnPlant());
    const LadderState &lad = sim.Routines;
    const int rungs = lad.LADS.rungCount(lad.ProgNo, lad.RoutNo);
    clickLadder(QPointF(10, at(2, 0).HitTop + 4));
    ASSERT_EQ(lad.RungSel, 2);
    ASSERT_TRUE(sim.LadderView.Marks.HiRungNo);
    const auto marks = sim.LadderView.Marks.drawn;

    ASSERT_TRUE(lad.LADS.cell(lad.ProgNo, lad.RoutNo, 0, 1).startsWith(u"DelayOn,DelayOn_1"));
    QString title;
    dialogs.expectModal(QStringLiteral("frmAOIP"), [&](QDialog &d) {
        title = d.windowTitle();
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    const ElemPosn &call = at(0, 1);
    clickLadder(QPointF(call.ElemX + call.HitWidth + 5, call.ElemY + 8));
    dialogs.verifyAllShown();
    EXPECT_EQ(title, u"DelayOn Properties - DelayOn_1 (Rung 0)");
    EXPECT_EQ(lad.RungSel, 2);
    EXPECT_EQ(lad.InstrSel, 0);
    EXPECT_TRUE(sim.LadderView.Marks.HiRungNo) << "the rung's mark went with the dialog";
    EXPECT_EQ(sim.LadderView.Marks.drawn, marks);
    EXPECT_EQ(window.mainStatusBar().text(QStringLiteral("RungNo")), u"Rung 2 of 7") << "the status line lost the rung";

    pressOnLadder(Qt::Key_Delete);
    EXPECT_EQ(lad.LADS.rungCount(lad.ProgNo, lad.RoutNo), rungs - 1);
    EXPECT_TRUE(lad.LADS.cell(lad.ProgNo, lad.RoutNo, 0, 1).startsWith(u"DelayOn,DelayOn_1")) << "the call's rung went";
    EXPECT_TRUE(lad.LADS.cell(lad.ProgNo, lad.RoutNo, 2, 1).startsWith(u"XIC,DelayOn_2.Done")) << "rung 2 stayed";
}

TEST_F(OrganizerWindow, AClosedWorldIsNoticedOnTheTimerWithoutTheMouse)
{
    int checks = 0;
    window.setWorldClosedCheck([&checks] {
        ++checks;
        return false;
    });
    window.timerEnd().timeout();
    EXPECT_EQ(checks, 1);
}

// Saved under another name, the project is called after its file: the
// controller node shows the new name, as the caption does.
TEST_F(OrganizerWindow, SaveAsRenamesTheControllerNode)
{
    FileCommands commands(sim, lifecycle, controller, window);
    window.attach(commands);
    window.show();
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    platform::TreeView &tree = window.organizer().organizerTree();
    ASSERT_EQ(tree.text(tree.node(1)), u"Controller tags");
    const QString target = tmp.filePath(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Renamed.V5X"));
    dialogs.expectSaveFile(target);
    QMenu &file = window.fileMenu();
    QAction *saveAs = nullptr;
    for (QAction *action : file.actions())
        if (action->text() == u"Save &As...")
            saveAs = action;
    ASSERT_NE(saveAs, nullptr);
    file.popup(window.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    QTest::mouseClick(&file, Qt::LeftButton, {}, file.actionGeometry(saveAs).center());
    QApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(window.windowTitle(), u"  Varnholt  -  Renamed in Renamed.V5X");
    EXPECT_EQ(tree.text(tree.node(1)), u"Controller Renamed");
    EXPECT_EQ(window.organizer().model().caption(), window.windowTitle());
}

TEST_F(OrganizerWindow, CloseLeavesTheNoProjectLook)
{
    FileCommands commands(sim, lifecycle, controller, window);
    window.attach(commands);
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    EXPECT_TRUE(window.mainToolbar().button(QStringLiteral("Save"))->enabled);
    commands.Close();
    EXPECT_FALSE(window.organizer().isVisibleTo(&window));
    EXPECT_FALSE(window.ladderTabs().isVisibleTo(&window));
    EXPECT_EQ(window.windowTitle(), u"  Varnholt");
    EXPECT_FALSE(window.fileItem(2)->isEnabled());
    EXPECT_FALSE(window.mainToolbar().button(QStringLiteral("Save"))->enabled);
    EXPECT_TRUE(window.mainToolbar().button(QStringLiteral("New"))->enabled);
    EXPECT_TRUE(window.mainToolbar().button(QStringLiteral("Cut"))->enabled) << "the edit buttons stay enabled";
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

// File > New through New Controller to an open, named project.
TEST_F(OrganizerWindow, NewControllerMakesTheProjectAndEnablesItsCommands)
{
    FileCommands commands(sim, lifecycle, controller, window);
    window.attach(commands);
    window.attach(controller);
    EXPECT_FALSE(window.cmdPLC().isEnabled());
    const int worldsBefore = controller.worldsStarted;
    commands.New();
    auto *form = static_cast<frmFileN *>(window.forms().find(QStringLiteral("frmFileN")));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    const QString folder = tmp.filePath(QStringLiteral("Projects"));
    QDir().mkpath(folder);
    form->txtBrowse->setText(folder);
    QTest::keyClicks(form->txtName, QStringLiteral("Line 1"));
    form->txtContrDesc->setPlainText(QStringLiteral("First line\nSecond line"));
    form->cmdContrOK->click();

    EXPECT_FALSE(window.forms().isLoaded(QStringLiteral("frmFileN")));
    EXPECT_EQ(sim.ProjectName, u"Line_1");
    EXPECT_EQ(sim.ProjFilePath, folder + QStringLiteral("/Line_1.V5X"));
    EXPECT_EQ(window.windowTitle(), frmVarnholt::captionFor(QStringLiteral("Line_1"), QStringLiteral("Line_1.V5X")));
    EXPECT_EQ(sim.ProjectHeader.Description, u"First line\nSecond line");
    EXPECT_EQ(sim.ProgTagsVisible, kControllerScope);
    EXPECT_EQ(window.ladderTabs().caption(1), u"MainRoutine - MainProgram");
    EXPECT_FALSE(sim.Lifecycle.Skip4FileNew);
    EXPECT_EQ(controller.worldsStarted, worldsBefore); // New leaves the panel and the world to itself
    const struct {
        int item;
        bool enabled;
    } items[] = {{0, true}, {1, true}, {2, true}, {4, true}, {5, true}, {7, true}, {8, true},
                 {10, false}, {12, true}, {13, false}, {14, true}, {15, true}};
    for (const auto &i : items)
        EXPECT_EQ(window.fileItem(i.item)->isEnabled(), i.enabled) << i.item;
    EXPECT_TRUE(window.mainToolbar().button(QStringLiteral("Save"))->enabled);
    EXPECT_TRUE(window.cmdPLC().isEnabled());
    // The controller list below the organizer shows the description typed.
    platform::FlexGrid &grid = window.controllerGrid();
    ASSERT_EQ(grid.TextMatrix(1, 0), u"Description");
    EXPECT_EQ(grid.TextMatrix(1, 1), u"First line\nSecond line");

    // The controller button opens Controller Properties of the new project;
    // a description changed there shows in the list at once, and so it does
    // when the controller node is clicked.
    window.cmdPLC().click();
    auto *props = static_cast<frmContrProps *>(window.forms().find(QStringLiteral("frmContrProps")));
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->findChild<QLabel *>(QStringLiteral("lblContrName"))->text(), u"Line_1");
    props->txtContrDesc->setPlainText(QStringLiteral("Bottling cell"));
    QTest::mouseClick(props->cmdContrPrOK, Qt::LeftButton);
    EXPECT_EQ(grid.TextMatrix(1, 1), u"Bottling cell");
    platform::TreeView &tree = window.organizer().organizerTree();
    QTest::mouseClick(tree.findChild<QTreeWidget *>()->viewport(), Qt::LeftButton, {},
                      tree.nodeRect(tree.node(QStringLiteral("Tasks"))).center());
    ASSERT_NE(grid.TextMatrix(1, 1), u"Bottling cell");
    const platform::NodeId controllerNode = tree.node(1);
    QTest::mouseClick(tree.findChild<QTreeWidget *>()->viewport(), Qt::LeftButton, {},
                      tree.nodeRect(controllerNode).center());
    EXPECT_EQ(grid.TextMatrix(1, 0), u"Description");
    EXPECT_EQ(grid.TextMatrix(1, 1), u"Bottling cell");

    // Page Setup and Print Options open their dialogs.
    window.fileItem(12)->trigger();
    window.fileItem(15)->trigger();
    EXPECT_TRUE(window.forms().isLoaded(QStringLiteral("frmPageS")));
    EXPECT_TRUE(window.forms().isLoaded(QStringLiteral("frmPrOpt")));
}

// A new controller made while a project is open is a project of its own:
// Controller Properties shows the time it was made, never the dates of the
// project open before it, and its description is the one just typed.
TEST_F(OrganizerWindow, NewControllerAfterAnOpenProjectTakesNothingOfItsHeader)
{
    dialogs.expectOpenFile(fixture(QStringLiteral("minimal.V5X")));
    lifecycle.openFromDialog();
    ASSERT_EQ(sim.ProjectHeader.ProjectCreationDate, u"Wed Dec 16 09:30:05 2026");
    FileCommands commands(sim, lifecycle, controller, window);
    window.attach(commands);
    window.attach(controller);
    commands.New();
    auto *form = static_cast<frmFileN *>(window.forms().find(QStringLiteral("frmFileN")));
    ASSERT_NE(form, nullptr);
    const QString folder = tmp.filePath(QStringLiteral("Projects"));
    QDir().mkpath(folder);
    form->txtBrowse->setText(folder);
    QTest::keyClicks(form->txtName, QStringLiteral("Fresh"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QTest::keyClick(form->txtName, Qt::Key_Return);
    ASSERT_EQ(sim.ProjectName, u"Fresh");

    const QString fmt = QStringLiteral("ddd MMM dd HH:mm:ss yyyy");
    for (const QString *date : {&sim.ProjectHeader.ProjectCreationDate, &sim.ProjectHeader.LastModifiedDate}) {
        const QDateTime made = QLocale::c().toDateTime(*date, fmt);
        ASSERT_TRUE(made.isValid()) << date->toStdString();
        EXPECT_GE(made, before) << date->toStdString();
        EXPECT_LE(made, QDateTime::currentDateTime().addSecs(1)) << date->toStdString();
    }
    EXPECT_EQ(sim.ProjectHeader.Description, u"");
    window.cmdPLC().click();
    QWidget *props = window.forms().find(QStringLiteral("frmContrProps"));
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->findChild<QLabel *>(QStringLiteral("lblContrName"))->text(), u"Fresh");
    EXPECT_EQ(props->findChild<QLabel *>(QStringLiteral("lblFileCr"))->text(), sim.ProjectHeader.ProjectCreationDate);
}

// The tag views switched from the organizer and by the tab strip, the
// scope row shown with them, the Edit menu's tag set, and the scope
// drop-down opened under the scope box.
TEST_F(OrganizerWindow, TagViewsTabsAndScopeDropDown)
{
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    QApplication::processEvents();
    EXPECT_FALSE(window.txtScope().isVisible());
    ASSERT_TRUE(window.organizerHooks().available(OrgCommand::MonitorTags));
    sim.ProgTagsVisible = kControllerScope;
    sim.COTree.TagScopeText = sim.ProjectName;
    window.organizerHooks().monitorClick();
    QApplication::processEvents();
    EXPECT_TRUE(window.FVVisible);
    EXPECT_TRUE(window.fv().isVisible());
    EXPECT_TRUE(window.tagTabs().isVisible());
    EXPECT_EQ(window.tagTabs().selectedIndex(), 1); // the strip counts from 1
    EXPECT_FALSE(window.ladderTabs().isVisible());
    for (QWidget *w : {static_cast<QWidget *>(&window.txtScope()), static_cast<QWidget *>(&window.picScope()),
                       static_cast<QWidget *>(&window.cmdShow()), static_cast<QWidget *>(&window.picShow())})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(window.txtScope().text(), sim.ProjectName);
    EXPECT_EQ(window.picShow().text(), u"Show All");
    // Items 7 to 24 below Undo to Paste, item 9 hidden; a second switch adds none.
    auto menuShape = [&] {
        QStringList out;
        for (QAction *a : window.editMenu().actions().mid(kEditSetFirst))
            out << (a->isSeparator() ? QStringLiteral("-") : a->text().section(u'\t', 0, 0)) +
                       (a->isVisible() ? QString() : QStringLiteral("(hidden)"));
        return out;
    };
    const QStringList tagMenu = {"&Delete", "&Insert", "&Edit Ladder Element(hidden)", "-", "Toggle Bit", "-",
                                 "Force On", "-", "Force Off", "-", "Remove Force", "-", "Pr&operties",
                                 "Co&ntroller Properties", "-", "&Expand All", "Collapse &All", "&Select All"};
    EXPECT_EQ(menuShape(), tagMenu);
    window.organizerHooks().monitorClick();
    EXPECT_EQ(menuShape(), tagMenu);

    // The tab strip: Edit Tags, then back; without an Edit Tags view docked
    // the work area shows neither view.
    EXPECT_TRUE(window.tagTabs().select(2));
    QApplication::processEvents();
    EXPECT_TRUE(window.ETVisible);
    EXPECT_FALSE(window.FVVisible);
    EXPECT_FALSE(window.fv().isVisible());
    EXPECT_TRUE(window.tagTabs().select(1));
    QApplication::processEvents();
    EXPECT_TRUE(window.FVVisible);
    EXPECT_TRUE(window.fv().isVisible());
    EXPECT_EQ(menuShape(), tagMenu);

    // The drop-down opens on the scope box's lower-left corner, the
    // controller selected.
    window.picScopeClick();
    QApplication::processEvents();
    ScopeDropDown *sdlg = window.scopeDropDown();
    ASSERT_NE(sdlg, nullptr);
    EXPECT_TRUE(sdlg->isVisible());
    EXPECT_EQ(sdlg->pos(), window.txtScope().mapToGlobal(QPoint(0, window.txtScope().height())));
    QTreeWidget &tree = sdlg->scopeTree();
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), sim.ProjectName);
    {
        QImage shot = window.grab().toImage();
        QPainter p(&shot);
        p.drawPixmap(window.mapFromGlobal(sdlg->pos()), sdlg->grab());
        p.end();
        const QString png = QDir::current().filePath(QStringLiteral("mainwindow-monitortags-scope.png"));
        EXPECT_TRUE(shot.save(png)) << png.toStdString();
    }
    // A right click closes it unchanged; a group entry keeps it open.
    QTreeWidgetItem *programs = tree.topLevelItem(1);
    ASSERT_NE(programs, nullptr);
    sdlg->TreeView1_MouseUp(Qt::LeftButton, tree.visualItemRect(programs).center());
    EXPECT_TRUE(sdlg->isVisible());
    ASSERT_GT(programs->childCount(), 0);
    QTreeWidgetItem *program = programs->child(0);
    sdlg->TreeView1_MouseUp(Qt::RightButton, tree.visualItemRect(program).center());
    QApplication::processEvents();
    EXPECT_EQ(window.scopeDropDown(), nullptr);
    EXPECT_EQ(sim.ProgTagsVisible, kControllerScope);

    // A program picked: the scope box names it and the grid on view lists its tags.
    window.picScopeClick();
    sdlg = window.scopeDropDown();
    ASSERT_NE(sdlg, nullptr);
    QTreeWidgetItem *first = sdlg->scopeTree().topLevelItem(1)->child(0);
    const QString name = first->text(0);
    sdlg->TreeView1_MouseUp(Qt::LeftButton, sdlg->scopeTree().visualItemRect(first).center());
    QApplication::processEvents();
    EXPECT_EQ(window.scopeDropDown(), nullptr);
    EXPECT_EQ(sim.ProgTagsVisible, name);
    EXPECT_EQ(window.txtScope().text(), name);
    EXPECT_TRUE(window.FVVisible);

    // Opening a routine: the ladder and its own Edit menu set again.
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    QApplication::processEvents();
    EXPECT_FALSE(window.txtScope().isVisible());
    EXPECT_FALSE(window.tagTabs().isVisible());
    EXPECT_EQ(window.workArea().editMenu().current(), EditSet::Ladder);
    EXPECT_EQ(window.editMenu().actions().size(), kEditSetFirst + 14);
}

} // namespace
} // namespace varnholt
