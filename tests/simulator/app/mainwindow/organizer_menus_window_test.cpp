// The organizer pane's right-click in the main window: the node's menu shown
// through the pop-up presenter, the chosen item run on that node, and
// pictures of three menus over the organizer.

#include "tests/support/sourcefile.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/mainwindow/frmcontrprops.h"
#include "simulator/app/organizer/frmmotio.h"
#include "platform/dialogs/qtdialogs.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/controls/treeview.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/files/windows/importwindow/importconfigwindow.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/organizerdialogs.h"
#include "simulator/app/program/features.h"
#include "simulator/state/simulator.h"
#include "tests/support/onscreenmodals.h"
#include "tests/support/pictures.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

class OrganizerMenusWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        registerFeatures(window);
        window.attach(lifecycle);
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
        ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
        QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/projects/tags.V5X")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/tags.V5X"), file.readAll()));
        lifecycle.openFromDialog();
        window.resize(1100, 700);
        window.show();
        QApplication::processEvents();
    }
    platform::TreeView &tree() { return window.organizer().organizerTree(); }
    QPoint pointOf(const QString &key)
    {
        const platform::NodeId node = tree().node(key);
        EXPECT_NE(node, 0u) << key.toStdString();
        tree().ensureVisible(node);
        QApplication::processEvents();
        return tree().nodeRect(node).center();
    }
    // The pane's menu over the organizer, as the student sees it.
    void saveMenuPicture(const QString &key, const QString &file)
    {
        const QPoint at = pointOf(key);
        window.organizer().TreeView1_MouseUp(2, at);
        ASSERT_FALSE(popups.shown().empty());
        const auto menu = window.organizerCommands().shownMenu(*menuFor(sim, window.organizerCommands().NodeClicked()));
        std::unique_ptr<QMenu> qmenu = platform::buildMenu(menu, &window);
        qmenu->adjustSize();
        QImage shot = window.grab().toImage();
        QPainter painter(&shot);
        const QImage menuShot = qmenu->grab().toImage();
        // Placed as a pop-up would be: moved up when it would leave the window.
        QPoint place = tree().mapTo(&window, at);
        place.setY(std::max(0, std::min(place.y(), shot.height() - menuShot.height())));
        painter.drawImage(place, menuShot);
        painter.end();
        // The picture holds the window at its size with the menu as built:
        // each item's caption drawn in its row, the menu laid over the tree.
        EXPECT_EQ(shot.size(), window.size() * window.devicePixelRatio()) << file.toStdString();
        int captions = 0;
        for (QAction *action : qmenu->actions()) {
            if (action->isSeparator() || action->text().isEmpty())
                continue;
            const QRect row = qmenu->actionGeometry(action).translated(place);
            EXPECT_TRUE(testsupport::holdsDrawing(shot, row))
                << file.toStdString() << ": \"" << action->text().toStdString() << "\" is not drawn";
            ++captions;
        }
        EXPECT_GT(captions, 0) << file.toStdString();
        const QRect treePlace(tree().mapTo(&window, QPoint(0, 0)), tree().size());
        EXPECT_TRUE(testsupport::holdsDrawing(shot, treePlace)) << file.toStdString() << ": the tree is blank";
        const QString png = QDir::current().filePath(file);
        ASSERT_TRUE(shot.save(png)) << png.toStdString();
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter popups;
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesXml files{sim};
    LifecycleControllerStandIn controller;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    StartUpOptions options;
};

// Properties on a routine that is not the current one opens its own dialog,
// Apply disabled, the name box focused.
TEST_F(OrganizerMenusWindow, RoutinePropertiesOfTheNodeRightClicked)
{
    sim.Routines.Organizer.LatestRout = QStringLiteral("Other");
    popups.choose(16);
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("MainProgram\\MainRoutine")));
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].menu, QStringLiteral("mnuEachRoutine"));
    frmRoutPr *dlg = window.findChild<frmRoutPr *>(QStringLiteral("frmRoutPr"));
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->txtRoutPRName->text(), QStringLiteral("MainRoutine"));
    EXPECT_FALSE(dlg->cmdApply->isEnabled());
    EXPECT_TRUE(popups.shown()[0].enabled[8]); // Cross Reference
    EXPECT_TRUE(popups.shown()[0].enabled[7]);
}

TEST_F(OrganizerMenusWindow, ProgramPropertiesAndEmptySpace)
{
    popups.choose(26);
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("MainProgram\\MainProgram")));
    frmProgPr *dlg = window.findChild<frmProgPr *>(QStringLiteral("frmProgPr"));
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->txtProgPrName->text(), QStringLiteral("MainProgram"));

    // Below the last node: no menu, the controller node is the node clicked.
    window.organizer().TreeView1_MouseUp(2, QPoint(5, tree().height() - 2));
    EXPECT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(window.organizer().NodeClicked(), tree().node(1));
}

// Controller Properties and the picture dialogs open from the organizer.
TEST_F(OrganizerMenusWindow, ControllerPropertiesAndPictureDialogs)
{
    popups.choose(5);
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("Controller")));
    ASSERT_NE(window.findChild<QDialog *>(QStringLiteral("frmContrProps")), nullptr);
    EXPECT_TRUE(window.findChild<QDialog *>(QStringLiteral("frmContrProps"))->isVisible());

    popups.choose(2, QStringLiteral("mnuAxisC"));
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("Ungrouped Axes")));
    QWidget *axis = window.findChild<QWidget *>(QStringLiteral("frmNewASD"));
    ASSERT_NE(axis, nullptr);
    EXPECT_TRUE(axis->isVisible());
}

TEST_F(OrganizerMenusWindow, MenuPictures)
{
    saveMenuPicture(QStringLiteral("MainProgram\\MainRoutine"), QStringLiteral("organizer-menu-routine.png"));
    saveMenuPicture(QStringLiteral("MainProgram\\MainProgram"), QStringLiteral("organizer-menu-program.png"));
    TrendRow flow;
    flow[trendfield::Name] = QStringLiteral("Flow");
    flow[trendfield::penTag(0)] = QStringLiteral("Tank_Level");
    sim.COTree.TrendData.push_back(flow);
    sim.COTree.ListofTrends.push_back({QString(), QStringLiteral("Flow"), QStringLiteral("Tank_Level")});
    window.FillTreeView();
    saveMenuPicture(QStringLiteral("TrendFlow"), QStringLiteral("organizer-menu-trend.png"));
}

// Copy on a routine and Paste on its program: the copy joins that program
// under the next free name and shows in the tree at once.
TEST_F(OrganizerMenusWindow, RoutineCopyAndPasteThroughTheMenus)
{
    popups.choose(3);
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("MainProgram\\MainRoutine")));
    popups.choose(5);
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("MainProgram\\MainProgram")));
    QApplication::processEvents();
    EXPECT_NE(tree().node(QStringLiteral("MainProgram\\MainRoutine1")), 0u);
    EXPECT_TRUE(sim.FileChgd);
    saveMenuPicture(QStringLiteral("MainProgram\\MainRoutine1"), QStringLiteral("organizer-routine-pasted.png"));
}

// Cut on a routine right-clicked takes its node out of the tree at once: a
// node left behind named a routine the project no longer had.
TEST_F(OrganizerMenusWindow, RoutineCutTakesItsNodeOutOfTheTree)
{
    popups.choose(3);
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("MainProgram\\MainRoutine")));
    popups.choose(5);
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("MainProgram\\MainProgram")));
    QApplication::processEvents();
    const QString copy = QStringLiteral("MainProgram\\MainRoutine1");
    ASSERT_NE(tree().node(copy), 0u);
    QWidget *viewport = tree().findChild<QTreeWidget *>()->viewport();
    const QPoint at = pointOf(copy);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    popups.choose(2); // Cut
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    ASSERT_TRUE(testsupport::waitUntil("the cut routine's node leaves the tree",
                                       [&] { return tree().node(copy) == 0u; }));
    EXPECT_NE(tree().node(QStringLiteral("MainProgram\\MainRoutine")), 0u);
    EXPECT_TRUE(sim.FileChgd);
}

// Import Data Type... on the User-Defined folder reads the chosen component
// into the import tables and hands it to the import window.
TEST_F(OrganizerMenusWindow, ImportDataTypeFromTheUserDefinedFolder)
{
    const QString file = tmp.writeFile(
        QStringLiteral("Pos.L5X"),
        R"(<REZuzer5000Content TargetName="Pos" TargetType="DataType"><Controller Use="Context" Name="X"><DataTypes>
<DataType Name="Pos"><Members><Member Name="X" DataType="DINT" Dimension="0"/></Members></DataType>
</DataTypes></Controller></REZuzer5000Content>)");
    dialogs.expectOpenFile(file);
    popups.choose(1);
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("User-Defined")));
    dialogs.verifyAllShown();
    importwindow::ImportConfigWindow *imports = window.organizerHooks().importWindows().window(ComponentKind::DataType);
    ASSERT_NE(imports, nullptr);
    EXPECT_TRUE(imports->isVisible());
    ASSERT_NE(imports->model(), nullptr);
    EXPECT_EQ(imports->model()->importedName(), u"Pos");
    EXPECT_EQ(imports->parentWidget(), &window) << "modeless over the main window";
    ASSERT_EQ(sim.Types.UDTImpData.size(), 3u);
    EXPECT_EQ(sim.Types.UDTImpData[1][udtfield::ByteSize], u"4");
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

// An item of the pane's menu that runs no command (Verify) says so in the
// status line when the student clicks it, through the menu as the program
// shows it; the window takes the mouse after it.
TEST_F(OrganizerMenusWindow, AnItemWithoutAnActionSaysWhyWhenClicked)
{
    platform::QtPopupPresenter real;
    platform::PopupPresenter *scripted = platform::setPopupPresenter(&real);
    const platform::NodeId tags = tree().node(1);
    ASSERT_NE(tags, 0u);
    const QPoint at = tree().nodeRect(tags).center();
    QString clicked;
    testsupport::clickPopupItem(QStringLiteral("Verify"), clicked);
    window.mainStatusBar().setSimpleText(QString());
    QTest::mouseClick(tree().findChild<QTreeWidget *>()->viewport(), Qt::RightButton, {}, at);
    QApplication::processEvents();
    platform::setPopupPresenter(scripted);
    ASSERT_EQ(clicked, u"Verify") << "the pane's menu showed no Verify";
    EXPECT_EQ(window.mainStatusBar().style(), platform::StatusBarStyle::Simple);
    EXPECT_EQ(window.mainStatusBar().simpleText(), u"Verify is not part of this simulator.");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The window takes the mouse again: a click on a routine shows its quick view.
    const QPoint routine = pointOf(QStringLiteral("MainProgram\\MainRoutine"));
    QTest::mouseClick(tree().findChild<QTreeWidget *>()->viewport(), Qt::LeftButton, {}, routine);
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, QStringLiteral("MainRoutine"));
}

// "Monitor Tags" on an instruction's own node shows its parameters and
// local tags in the instruction's monitor view, as the same item on its
// "Parameters and Local Tags" does: the Monitor Tags view has no scope for
// them and came up empty.
TEST_F(OrganizerMenusWindow, AnInstructionsMonitorTagsShowsItsTags)
{
    QFile file(QStringLiteral(VARNHOLT_FIXTURES "/saving/delayon.V5X"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/delayon.V5X"), file.readAll()));
    lifecycle.openFromDialog();
    QApplication::processEvents();
    platform::QtPopupPresenter real;
    platform::PopupPresenter *scripted = platform::setPopupPresenter(&real);
    const QPoint at = pointOf(QStringLiteral("AOIDelayOn"));
    QString clicked;
    testsupport::clickPopupItem(QStringLiteral("Monitor Tags"), clicked);
    QTest::mouseClick(tree().findChild<QTreeWidget *>()->viewport(), Qt::RightButton, {}, at);
    QApplication::processEvents();
    platform::setPopupPresenter(scripted);
    ASSERT_EQ(clicked, u"Monitor Tags") << "the instruction's menu showed no Monitor Tags";
    EXPECT_FALSE(window.monitorShown()) << "the tag views have no scope for an instruction's tags";
    const frmAOIfv *pane = window.aoiMonitor().pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    QStringList names;
    for (int r = 1; r < pane->grid().Rows(); ++r)
        names << pane->grid().TextMatrix(r, aoimonitor::col::Name).trimmed();
    EXPECT_TRUE(names.contains(QStringLiteral("EnableIn"))) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Level"))) << names.join(u',').toStdString();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The Cut, Copy, Paste and Delete of a task, a program and the "Tasks"
// folder come up enabled; a click on one says in the status line that it is
// not carried out, and the tasks, programs and routines stay as they were.
TEST_F(OrganizerMenusWindow, TaskAndProgramEditItemsAreEnabledAndSayWhy)
{
    const struct {
        const char *node;
        const char *item;
    } cases[] = {
        {"MainTask", "Cut"},
        {"MainTask", "Copy"},
        {"MainTask", "Paste"},
        {"MainTask", "Delete"},
        {"MainProgram\\MainProgram", "Cut"},
        {"MainProgram\\MainProgram", "Copy"},
        {"MainProgram\\MainProgram", "Delete"},
        {"Tasks", "Cut"},
        {"Tasks", "Copy"},
    };
    platform::QtPopupPresenter real;
    platform::PopupPresenter *scripted = platform::setPopupPresenter(&real);
    const auto tasks = sim.TaskData;
    const auto programs = sim.ProgData;
    const bool changed = sim.FileChgd;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + c.item);
        const QPoint at = pointOf(QString::fromLatin1(c.node));
        QString clicked;
        testsupport::clickPopupItem(QString::fromLatin1(c.item), clicked);
        window.mainStatusBar().setSimpleText(QString());
        QTest::mouseClick(tree().findChild<QTreeWidget *>()->viewport(), Qt::RightButton, {}, at);
        QApplication::processEvents();
        ASSERT_TRUE(clicked.startsWith(QLatin1String(c.item))) << "the menu showed no " << c.item;
        EXPECT_EQ(window.mainStatusBar().simpleText(), QString::fromLatin1(c.item) + QStringLiteral(" is not part of this simulator."));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    platform::setPopupPresenter(scripted);
    EXPECT_TRUE(sim.TaskData == tasks);
    EXPECT_TRUE(sim.ProgData == programs);
    EXPECT_EQ(sim.FileChgd, changed);
}

// The data type folders' Cut, Copy and Paste, and a data type's Paste, come
// up greyed in the menu the program shows: a click on one runs nothing and
// leaves the menu up until Escape, and the types stay as they were.
TEST_F(OrganizerMenusWindow, DataTypeMenusCutCopyPasteComeUpGreyed)
{
    UDTRow motor;
    motor[udtfield::Name] = QStringLiteral("Motor");
    sim.Types.UDTData.push_back(motor);
    window.FillTreeView();
    // Record 0 and Motor's head row: the table as the clicks must leave it.
    const auto types = sim.Types.UDTData;
    ASSERT_EQ(types.size(), std::size_t(2));
    platform::QtPopupPresenter real;
    platform::PopupPresenter *scripted = platform::setPopupPresenter(&real);
    const struct {
        const char *node;
        const char *item;
    } cases[] = {
        {"Data Types", "Cut"},   {"Data Types", "Copy"},   {"Data Types", "Paste"},
        {"User-Defined", "Cut"}, {"User-Defined", "Copy"}, {"Strings", "Cut"},
        {"Strings", "Copy"},     {"Strings", "Paste"},     {"Motor", "Paste"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + c.item);
        const QPoint at = pointOf(QString::fromLatin1(c.node));
        struct Seen {
            bool found = false;
            bool enabled = true;
            bool stayedUp = false;
        } seen;
        const QString prefix = QString::fromLatin1(c.item);
        auto *look = new QTimer;
        look->setInterval(10);
        QObject::connect(look, &QTimer::timeout, [look, prefix, &seen] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            look->stop();
            look->deleteLater();
            for (QAction *action : menu->actions())
                if (action->text().startsWith(prefix)) {
                    seen.found = true;
                    seen.enabled = action->isEnabled();
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    break;
                }
            seen.stayedUp = menu->isVisible();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        look->start();
        window.mainStatusBar().setSimpleText(QString());
        QTest::mouseClick(tree().findChild<QTreeWidget *>()->viewport(), Qt::RightButton, {}, at);
        QApplication::processEvents();
        ASSERT_TRUE(seen.found) << "the menu showed no such item";
        EXPECT_FALSE(seen.enabled);
        EXPECT_TRUE(seen.stayedUp) << "a click on a greyed item closed the menu";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Escape left the menu up";
        EXPECT_EQ(window.mainStatusBar().simpleText(), QString());
    }
    platform::setPopupPresenter(scripted);
    EXPECT_TRUE(sim.Types.UDTData == types) << "no command changed the types";
}

// A click fills the quick view under the organizer; a double-click toggles
// the node's expansion once and runs its action; Enter does the same.
TEST_F(OrganizerMenusWindow, ClickShowsTheQuickViewAndDoubleClickOpens)
{
    platform::FlexGrid &grid = window.controllerGrid();
    const QPoint routine = pointOf(QStringLiteral("MainProgram\\MainRoutine"));
    QTest::mouseClick(tree().findChild<QTreeWidget *>()->viewport(), Qt::LeftButton, {}, routine);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Type"));
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Ladder Diagram (Main)"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("Description"));
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, QStringLiteral("MainRoutine"));
    QApplication::processEvents();
    const QString png = QDir::current().filePath(QStringLiteral("mainwindow-quickview-routine.png"));
    ASSERT_TRUE(window.grab().save(png)) << png.toStdString();

    // A folder only toggles, once.
    const platform::NodeId types = tree().node(QStringLiteral("Data Types"));
    const bool before = tree().isExpanded(types);
    window.organizer().TreeView1_MouseUp(1, pointOf(QStringLiteral("Data Types")));
    window.organizer().TreeView1_DblClick();
    EXPECT_NE(tree().isExpanded(types), before);

    // The student's expansion selects the node and shows its quick view.
    auto *inner = tree().findChild<QTreeWidget *>();
    const auto items = inner->findItems(QStringLiteral("MainProgram"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1);
    inner->collapseItem(items[0]);
    inner->expandItem(items[0]);
    EXPECT_EQ(tree().selectedNode(), tree().node(QStringLiteral("MainProgram\\MainProgram")));
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("Main Routine"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("MainRoutine"));

    // Enter on the selected program opens its properties.
    tree().select(tree().node(QStringLiteral("MainProgram\\MainProgram")));
    QTest::keyClick(tree().findChild<QTreeWidget *>(), Qt::Key_Return);
    frmProgPr *dlg = window.findChild<frmProgPr *>(QStringLiteral("frmProgPr"));
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->txtProgPrName->text(), QStringLiteral("MainProgram"));
}

// Properties on a module node opens that module's page for its slot; a
// double-click on the analog input module opens its configuration dialog.
TEST_F(OrganizerMenusWindow, ModuleNodesOpenTheirPropertyWindows)
{
    popups.choose(9);
    window.organizer().TreeView1_MouseUp(2, pointOf(QStringLiteral("[3] 5120-IB16")));
    ASSERT_EQ(popups.shown().size(), 1u);
    const QWidget *page = window.forms().find(QStringLiteral("frmIB16"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Module Properties: Local:3 (5120-IB16 3.1)"));

    window.organizer().TreeView1_MouseUp(1, pointOf(QStringLiteral("[7] 5120-IF8")));
    window.organizer().TreeView1_DblClick();
    const QWidget *dialog = window.forms().find(QStringLiteral("frmAnal"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Module Properties: Local:7 (5120-IF8 1.1)"));
}

} // namespace
} // namespace varnholt

#include "simulator/app/mainwindow/mainmenuswindow.h"

namespace varnholt {
namespace {

// Logic > Open is the double-click on the organizer's selected node: on a
// task node it opens that task's properties.
TEST_F(OrganizerMenusWindow, LogicOpenIsTheDoubleClickOnTheSelectedNode)
{
    ASSERT_NE(tree().node(QStringLiteral("MainTask")), platform::NodeId(0));
    ASSERT_TRUE(sim.ProjectLoaded);
    tree().select(tree().node(QStringLiteral("MainTask")));
    ASSERT_EQ(tree().selectedNode(), tree().node(QStringLiteral("MainTask")));
    window.mainMenus().item(QStringLiteral("mnu_Logic"), menuitem::LogicOpen)->trigger();
    QApplication::processEvents();
    QDialog *props = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
            props = dialog;
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->objectName(), u"frmCTaskProps");
    EXPECT_EQ(props->windowTitle(), u"Task Properties - MainTask");
    props->close();
}

// Edit > Properties on a task clicked in the organizer opens its Task
// Properties ready for Enter: the focus on OK, not in the name.
TEST_F(OrganizerMenusWindow, EditPropertiesOfATaskPutsTheFocusOnOK)
{
    const QPoint at = pointOf(QStringLiteral("MainTask"));
    tree().select(tree().node(QStringLiteral("MainTask")));
    window.organizer().TreeView1_MouseUp(1, at);
    QApplication::processEvents();
    QAction *properties = nullptr;
    for (QAction *action : window.editMenu().actions())
        if (action->isVisible() && action->text().startsWith(QLatin1String("Pr&operties")))
            properties = action;
    ASSERT_NE(properties, nullptr);
    properties->trigger();
    QApplication::processEvents();
    auto *task = window.findChild<frmTaskProps *>();
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(task->isVisible());
    EXPECT_EQ(task->windowTitle(), u"Task Properties - MainTask");
    EXPECT_EQ(task->focusWidget(), task->cmdOK);
    task->close();
}

// Task Properties opened from a task's menu shows that task's own period,
// priority, watchdog and event settings in its greyed boxes, not a fixed face.
TEST_F(OrganizerMenusWindow, TaskPropertiesShowsTheTasksOwnSettings)
{
    const auto task = [](const char *name, const char *type, const char *rate, const char *priority,
                         const char *watchdog, const char *trigger) {
        TaskRow row;
        row[taskfield::Name] = QString::fromLatin1(name);
        row[taskfield::Type] = QString::fromLatin1(type);
        row[taskfield::Rate] = QString::fromLatin1(rate);
        row[taskfield::Priority] = QString::fromLatin1(priority);
        row[taskfield::Watchdog] = QString::fromLatin1(watchdog);
        row[taskfield::EventTrigger] = QString::fromLatin1(trigger);
        return row;
    };
    ASSERT_FALSE(sim.TaskData.empty());
    // Before the table's empty end row, as the reader leaves it.
    sim.TaskData.insert(sim.TaskData.end() - 1, task("Fast", "PERIODIC", "2.5", "7", "250", ""));
    sim.TaskData.insert(sim.TaskData.end() - 1, task("Alarm", "EVENT", "", "3", "", "Axis Watch"));
    window.FillTreeView();
    platform::QtPopupPresenter real;
    platform::PopupPresenter *scripted = platform::setPopupPresenter(&real);
    const struct {
        const char *node;
        const char *form;
        const char *period, *trigger, *priority, *watchdog;
    } cases[] = {
        {"Fast", "frmPTaskProps", "2.500", nullptr, "7", "250.000"},
        {"Alarm", "frmETaskProps", nullptr, "Axis Watch", "3", "500.000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.node);
        QString clicked;
        testsupport::clickPopupItem(QStringLiteral("Properties"), clicked);
        QTest::mouseClick(tree().findChild<QTreeWidget *>()->viewport(), Qt::RightButton, {},
                          pointOf(QString::fromLatin1(c.node)));
        QApplication::processEvents();
        ASSERT_TRUE(clicked.startsWith(QLatin1String("Properties")));
        frmTaskProps *props = nullptr;
        for (frmTaskProps *dialog : window.findChildren<frmTaskProps *>())
            if (dialog->isVisible() && dialog->objectName() == QLatin1String(c.form))
                props = dialog;
        ASSERT_NE(props, nullptr);
        EXPECT_EQ(props->txtName->text(), QString::fromLatin1(c.node));
        const auto shows = [](const QLineEdit *box) { return box ? box->text().toStdString() : std::string("none"); };
        EXPECT_EQ(shows(props->txtPeriod), c.period ? c.period : "none");
        EXPECT_EQ(shows(props->txtTrigger), c.trigger ? c.trigger : "none");
        EXPECT_EQ(shows(props->txtPriority), c.priority);
        EXPECT_EQ(shows(props->txtWatchdog), c.watchdog) << "an empty field keeps the default";
        EXPECT_FALSE(props->txtPriority->isEnabled());
        QTest::mouseClick(props->cmdCxl, Qt::LeftButton);
        QApplication::processEvents();
    }
    platform::setPopupPresenter(scripted);
}

// Edit > Properties on a module clicked in the organizer opens that
// module's own window, whatever module window was opened before it.
TEST_F(OrganizerMenusWindow, EditPropertiesOfAModuleOpensThatModule)
{
    const struct {
        const char *node;
        const char *window;
    } cases[] = {
        {"[8] 5120-OF4", "frmAnalO"}, {"[6] 5120-OG16/A", "frmOG16A"}, {"[5] 5120-IG16/A", "frmIG16A"},
        {"[2] 5120-OB16D", "frmOB16D"}, {"[7] 5120-IF8", "frmAnal"},
    };
    QTreeWidget *view = tree().findChild<QTreeWidget *>();
    ASSERT_NE(view, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.node);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pointOf(QString::fromLatin1(c.node)));
        QApplication::processEvents();
        QAction *properties = nullptr;
        for (QAction *action : window.editMenu().actions())
            if (action->isVisible() && action->text().startsWith(QLatin1String("Pr&operties")))
                properties = action;
        ASSERT_NE(properties, nullptr);
        properties->trigger();
        QApplication::processEvents();
        QStringList shown;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != &window && top->objectName().startsWith(u"frm"))
                shown << top->objectName();
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.window)});
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() == QLatin1String(c.window))
                top->close();
        QApplication::processEvents();
    }
}

// A task or a program renamed in its Properties stays as the student had it
// open: its node expanded with what is under it (the rename folded it, its
// key being its name).
TEST_F(OrganizerMenusWindow, ARenamedTaskOrProgramStaysOpen)
{
    const struct {
        const char *node;
        int item;
        const char *name;
        const char *after;
        const char *under;
    } cases[] = {
        {"MainTask", 12, "PressTask", "PressTask", "MainProgram\\MainProgram"},
        {"MainProgram\\MainProgram", 26, "Press", "Press\\Press", "Press\\Press/Program Tags"},
    };
    for (const auto &c : cases) {
        const platform::NodeId node = tree().node(QString::fromLatin1(c.node));
        ASSERT_NE(node, 0u) << c.node;
        tree().setExpanded(node, true);
        popups.choose(c.item);
        window.organizer().TreeView1_MouseUp(2, pointOf(QString::fromLatin1(c.node)));
        QApplication::processEvents();
        QLineEdit *name = nullptr;
        QPushButton *ok = nullptr;
        if (auto *task = window.findChild<frmTaskProps *>(); task && task->isVisible()) {
            name = task->txtName;
            ok = task->cmdOK;
        } else if (auto *prog = window.findChild<frmProgPr *>(); prog && prog->isVisible()) {
            name = prog->txtProgPrName;
            ok = prog->cmdProgPrOK;
        }
        ASSERT_NE(name, nullptr) << c.node;
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(c.name));
        QTest::mouseClick(ok, Qt::LeftButton);
        QApplication::processEvents();
        const platform::NodeId renamed = tree().node(QString::fromLatin1(c.after));
        ASSERT_NE(renamed, 0u) << c.after;
        EXPECT_TRUE(tree().isExpanded(renamed)) << c.after;
        EXPECT_NE(tree().node(QString::fromLatin1(c.under)), 0u) << c.under;
    }
}

// The Help of the organizer's property dialogs, Controller Properties and
// Motion Direct Commands opens a topic of its own in the help window (it said the topic was not in
// the help folder, naming the folder).
TEST_F(OrganizerMenusWindow, ThePropertyDialogsHelpOpensTheirTopics)
{
    QDir source = testsupport::sourceFile(__FILE__).dir();
    ASSERT_TRUE(source.cd(QStringLiteral("../../../..")));
    OrganizerDialogs dialogs{sim, &window};
    frmContrProps controller(sim, &window);
    frmMotio motion(&window);
    const struct {
        QPushButton *help;
        const char *page;
        const char *title;
    } cases[] = {
        {dialogs.routineProperties().cmdHelp, "Editing_Routine_Properties.htm", "Routine Properties"},
        {dialogs.programProperties().cmdHelp, "Edit_Program_Properties.htm", "Program Properties"},
        {dialogs.taskProperties(TaskKind::Continuous).cmdHelp, "Edit_Task_Properties.htm", "Task Properties"},
        {controller.cmdHelp, "Edit_Controller_Properties.htm", "Controller Properties"},
        {motion.findChild<QPushButton *>(QStringLiteral("cmdHelp")),
         "Configure_a_Motion_Direct_Command_(MSO__MSF__MASD__MASR__MDF__MAFR__MAH__MGSD__MGSR__MGSP__MDW).htm",
         "Motion Direct Commands"},
    };
    platform::QtDialogProvider provider;
    provider.setProgramFolder(source.absolutePath());
    provider.setUrlOpener([](const QUrl &) { return false; });
    platform::DialogProvider *scripted = platform::setDialogProvider(&provider);
    for (const auto &c : cases) {
        // Without the page the provider's box would wait for a click.
        if (!QFile::exists(source.filePath(QStringLiteral("help/RU5000/ru5000/") + QLatin1String(c.page)))) {
            ADD_FAILURE() << c.page << " is not in the help folder";
            continue;
        }
        QTest::mouseClick(c.help, Qt::LeftButton);
        ASSERT_NE(provider.helpWindow(), nullptr) << c.title;
        EXPECT_TRUE(provider.helpWindow()->isVisible()) << c.title;
        EXPECT_EQ(provider.helpWindow()->windowTitle().toStdString(), std::string("Varnholt Help - ") + c.title);
    }
    platform::setDialogProvider(scripted);
}

} // namespace
} // namespace varnholt

#include "platform/controls/tabstrip.h"

namespace varnholt {
namespace {

// The ladder's tab names the routine on view and its program: a rename in
// the routine's or the program's Properties, typed and confirmed with Enter,
// shows in the tab at once, not only when the routine is opened again.
TEST_F(OrganizerMenusWindow, ARenameShowsInTheLadderTabAtOnce)
{
    auto *tabs = window.findChild<platform::TabStrip *>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->isVisible()) << "the open shows the main routine";
    ASSERT_EQ(tabs->caption(1), u"MainRoutine - MainProgram");
    const struct {
        const char *node;
        int item;
        const char *name;
        const char *caption;
    } cases[] = {
        {"MainProgram\\MainRoutine", 16, "Fill", "Fill - MainProgram"},
        {"MainProgram\\MainProgram", 26, "Press", "Fill - Press"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.node);
        QWidget *viewport = tree().findChild<QTreeWidget *>()->viewport();
        const QPoint at = pointOf(QString::fromLatin1(c.node));
        // The Properties dialog shows the routine of the last left click.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        popups.choose(c.item);
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        QApplication::processEvents();
        QLineEdit *name = nullptr;
        if (auto *rout = window.findChild<frmRoutPr *>(); rout && rout->isVisible())
            name = rout->txtRoutPRName;
        else if (auto *prog = window.findChild<frmProgPr *>(); prog && prog->isVisible())
            name = prog->txtProgPrName;
        ASSERT_NE(name, nullptr) << "no Properties dialog opened";
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(c.name));
        QTest::keyClick(name, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(tabs->caption(1).toStdString(), c.caption);
    }
}

} // namespace
} // namespace varnholt

#include "platform/gfx/surfaceview.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/ladder/model/routinetables.h"

namespace varnholt {
namespace {

// A routine clicked in the organizer and renamed while another is on view:
// the tab keeps naming the routine on view, and its call to the renamed
// routine shows the new name at once, as a fresh drawing of it does.
TEST_F(OrganizerMenusWindow, ARenamedCalledRoutineShowsInTheRoutineOnView)
{
    QFile source(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../fixtures/projects/tworoutines.V5X")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    const QByteArray rung = "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[;]]>";
    ASSERT_TRUE(text.contains(rung));
    text.replace(rung, "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[JSR(Sub,0);]]>");
    dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/calls.V5X"), text));
    lifecycle.openFromDialog();
    QApplication::processEvents();

    auto *tabs = window.findChild<platform::TabStrip *>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->caption(1), u"MainRoutine - MainProgram");
    platform::SurfaceView &picture = window.ladderView().picLadder();
    ASSERT_TRUE(picture.isVisible());
    const QImage before = picture.grab().toImage();

    QWidget *viewport = tree().findChild<QTreeWidget *>()->viewport();
    const QPoint at = pointOf(QStringLiteral("MainProgram\\Sub"));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    popups.choose(16);
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    QApplication::processEvents();
    auto *dialog = window.findChild<frmRoutPr *>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->txtRoutPRName->selectAll();
    QTest::keyClicks(dialog->txtRoutPRName, QStringLiteral("Beta"));
    QTest::keyClick(dialog->txtRoutPRName, Qt::Key_Return);
    QApplication::processEvents();

    EXPECT_EQ(tabs->caption(1).toStdString(), "MainRoutine - MainProgram");
    EXPECT_EQ(RoutName4No(sim, sim.Routines.ProgNo, sim.Routines.RoutNo), u"MainRoutine");
    const QImage renamed = picture.grab().toImage();
    EXPECT_NE(renamed, before) << "the call still reads Sub";
    window.ladderView().DrawLadder();
    QApplication::processEvents();
    EXPECT_EQ(renamed, picture.grab().toImage()) << "the call differs from a fresh drawing of the routine";
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

// An instruction read without its Logic routine still shows its Logic node:
// a right-click on it pops up no menu, and a double-click or Enter opens no
// routine; each says why on the status line at once.
TEST_F(OrganizerMenusWindow, AMissingInstructionRoutineSaysWhyWhateverWayItIsOpened)
{
    QFile source(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../fixtures/projects/tworoutines.V5X")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    ASSERT_TRUE(text.contains("<Tags>"));
    text.replace("<Tags>", "<AddOnInstructionDefinitions><AddOnInstructionDefinition Name=\"MyAOI\"/>"
                           "</AddOnInstructionDefinitions>\n<Tags>");
    dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/noLogic.V5X"), text));
    lifecycle.openFromDialog();
    QApplication::processEvents();

    const QString key = QStringLiteral("MyAOI Logic");
    QWidget *viewport = tree().findChild<QTreeWidget *>()->viewport();
    const QString caption = window.ladderTabs().caption(1);
    const struct {
        const char *gesture;
        std::function<void()> act;
        const char *told;
    } cases[] = {
        {"right-click", [&] { QTest::mouseClick(viewport, Qt::RightButton, {}, pointOf(key)); },
         "MyAOI has no Logic routine, so its node has no menu."},
        {"double-click",
         [&] { QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, tree().mapTo(&window, pointOf(key))); },
         "MyAOI has no Logic routine, so there is nothing to open."},
        {"Enter",
         [&] {
             tree().select(tree().node(key));
             QTest::keyClick(tree().findChild<QTreeWidget *>(), Qt::Key_Return);
         },
         "MyAOI has no Logic routine, so there is nothing to open."},
    };
    for (const auto &c : cases) {
        window.mainStatusBar().setSimpleText(QString());
        c.act();
        QApplication::processEvents();
        EXPECT_TRUE(popups.shown().empty()) << c.gesture << ": no menu for a routine the instruction does not have";
        EXPECT_EQ(window.mainStatusBar().style(), platform::StatusBarStyle::Simple) << c.gesture;
        EXPECT_EQ(window.mainStatusBar().simpleText().toStdString(), c.told) << c.gesture;
        EXPECT_EQ(window.ladderTabs().caption(1), caption) << c.gesture << ": the routine on view stays";
    }
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

// Export Data Type... and Export Add-On Instruction... write the component
// the student right-clicked, whatever node the tree had selected before:
// the Controller node (which names no component) or another component of
// the same kind. Chosen through the menu the program shows.
TEST_F(OrganizerMenusWindow, ExportWritesTheRightClickedComponent)
{
    for (const char *name : {"Motor", "Point"}) {
        UDTRow header;
        header[udtfield::Name] = QString::fromLatin1(name);
        UDTRow member;
        member[udtfield::MemberName] = QStringLiteral("Speed");
        member[udtfield::DataType] = QStringLiteral("DINT");
        member[udtfield::Dimensions] = QStringLiteral("0");
        member[udtfield::Radix] = QStringLiteral("Decimal");
        sim.Types.UDTData.push_back(header);
        sim.Types.UDTData.push_back(member);
    }
    for (const char *name : {"Valve", "Pump"}) {
        AOIDefnRow defn{};
        defn[defnfield::Name] = QString::fromLatin1(name);
        defn[defnfield::Revision] = QStringLiteral("1.0");
        sim.Types.AOIDefns.push_back(defn);
    }
    window.FillTreeView();
    QTreeWidget *widget = tree().findChild<QTreeWidget *>();
    ASSERT_NE(widget, nullptr);
    platform::QtPopupPresenter real;
    platform::PopupPresenter *scripted = platform::setPopupPresenter(&real);
    const struct {
        const char *selected;
        const char *rightClicked;
        const char *item;
        const char *title;
        const char *file;
        const char *target;
    } cases[] = {
        {"Controller", "AOIValve", "Export Add-On Instruction", "Export Add-On Instruction", "Valve.V5X",
         "TargetName=\"Valve\" TargetType=\"AddOnInstructionDefinition\""},
        {"AOIPump", "AOIValve", "Export Add-On Instruction", "Export Add-On Instruction", "Valve.V5X",
         "TargetName=\"Valve\" TargetType=\"AddOnInstructionDefinition\""},
        {"Controller", "Point", "Export Data Type", "Export Data Type", "Point.V5X",
         "TargetName=\"Point\" TargetType=\"DataType\""},
        {"Motor", "Point", "Export Data Type", "Export Data Type", "Point.V5X",
         "TargetName=\"Point\" TargetType=\"DataType\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " selected, " + c.rightClicked + " right-clicked");
        const QString path = tmp.filePath(QString::fromLatin1(c.file));
        QFile::remove(path);
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, pointOf(QString::fromLatin1(c.selected)));
        ASSERT_EQ(tree().selectedNode(), tree().node(QString::fromLatin1(c.selected)));
        const int asked = int(dialogs.fileRequests().size());
        dialogs.expectSaveFile(path);
        QString clicked;
        testsupport::clickPopupItem(QString::fromLatin1(c.item), clicked);
        QTest::mouseClick(widget->viewport(), Qt::RightButton, {}, pointOf(QString::fromLatin1(c.rightClicked)));
        QApplication::processEvents();
        ASSERT_TRUE(clicked.startsWith(QString::fromLatin1(c.item))) << "the menu showed no such item";
        ASSERT_EQ(int(dialogs.fileRequests().size()), asked + 1) << "no file was asked for";
        EXPECT_EQ(dialogs.fileRequests().back().title, QString::fromLatin1(c.title));
        EXPECT_EQ(dialogs.fileRequests().back().fileName, QString::fromLatin1(c.file));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().contains(c.target));
    }
    platform::setPopupPresenter(scripted);
}

} // namespace
} // namespace varnholt
