// The main window from start-up to a project on view, as a student meets
// it: no box before the window is up, the tag views made once the tag
// database is open, the organizer walked to the main routine after every
// way a project comes in, and New Controller while the controller runs.

#include "tests/simulator/app/mainwindow/scanningwindowfixture.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include "platform/clock/busyanswer.h"
#include "platform/clock/wait.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/treeview.h"
#include "platform/db/database.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/mainwindow/frmcontrprops.h"
#include "simulator/app/modeselector/modeselectorbinding.h"
#include "simulator/files/lifecycle/scanlifecyclecontroller.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/frmfilen.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/waits.h"
#include "tests/support/testwords.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace varnholt {
namespace {

// The program's parts as main() joins them, with the real scan behind the
// mode selector.
class StartUpWindow : public testing::ScanningProgramWindow {
protected:
    QString fixture(const QString &name)
    {
        QFile file(QStringLiteral(VARNHOLT_FIXTURES "/projects/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/") + name, file.readAll());
    }
    void startUp()
    {
        ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    }
    // File > New, then the dialog's name typed and OK clicked with the mouse.
    frmFileN *newController(const QString &name)
    {
        commands.New();
        auto *form = static_cast<frmFileN *>(window.forms().find(QStringLiteral("frmFileN")));
        if (!form)
            return nullptr;
        form->txtBrowse->setText(tmp.makeFolder(QStringLiteral("Projects")));
        QTest::keyClicks(form->txtName, name);
        QTest::mouseClick(form->cmdContrOK, Qt::LeftButton);
        return form;
    }
    QString selectedNodeText()
    {
        platform::TreeView &tree = window.organizer().organizerTree();
        return tree.text(tree.selectedNode());
    }
};

// The quick view below the organizer follows the mode at once: a module's
// Status reads "Online" while the project runs and "Offline" as soon as the
// student chooses Offline in the mode drop-down, with the node still
// selected and no click on it again.
TEST_F(StartUpWindow, AModulesQuickViewFollowsTheModeAtOnce)
{
    options.commandLine = fixture(QStringLiteral("inputfollows.V5X"));
    startUp();
    ASSERT_TRUE(testsupport::waitUntil("the project goes Online", [this] { return sim.ScanningIsOn; }));
    platform::TreeView &tree = window.organizer().organizerTree();
    auto *widget = tree.findChild<QTreeWidget *>();
    ASSERT_TRUE(widget);
    const platform::NodeId module = tree.node(QStringLiteral("[1] 5120-IB16"));
    ASSERT_NE(module, 0u);
    tree.ensureVisible(module);
    QApplication::processEvents();
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->viewport()->mapFrom(&tree, tree.nodeRect(module).center()));
    const platform::FlexGrid &grid = window.controllerGrid();
    ASSERT_EQ(grid.TextMatrix(1, 0), u"Status");
    EXPECT_EQ(grid.TextMatrix(1, 1), u"Online");

    // Offline chosen with the keys: Space opens the list, Up to the entry, Enter.
    QComboBox &modeBox = window.statusPanel().modeSelector();
    modeBox.setFocus();
    QTest::keyClick(&modeBox, Qt::Key_Space);
    QAbstractItemView *list = modeBox.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window(), testsupport::kHungMs));
    for (int at = modeBox.currentIndex(); at > ControllerMode::Offline; --at)
        QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil("the project goes Offline", [this] { return !sim.ScanningIsOn; }));
    EXPECT_EQ(tree.text(tree.selectedNode()), u"[1] 5120-IB16");
    EXPECT_EQ(grid.TextMatrix(1, 1), u"Offline");
}

TEST_F(StartUpWindow, TheTagViewsAreMadeOnceTheDatabaseIsOpenAndNoBoxIsShown)
{
    // The script is empty: any box before the window is up fails the test.
    bool databaseOpenWhenDocked = false;
    options.dockTagViews = [this, &databaseOpenWhenDocked] {
        databaseOpenWhenDocked = sim.conn.isOpen();
        window.fv(); // its first fill reads the database
    };
    startUp();
    EXPECT_TRUE(databaseOpenWhenDocked);
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("db/Tags.mdb"))));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.statusPanel().modeSelector().currentText(), u"No Controller");

    window.resize(1024, 740);
    QApplication::processEvents();
    const QString png = QDir::current().filePath(QStringLiteral("mainwindow-startup.png"));
    ASSERT_TRUE(window.grab().save(png)) << png.toStdString();
}

TEST_F(StartUpWindow, ATagViewFilledWithoutADatabaseSaysWhatWentWrongInTheStudentsTerms)
{
    ASSERT_FALSE(sim.conn.isOpen());
    dialogs.expectBox(platform::kAppTitle,
                      QStringLiteral("The tag database could not be changed.\r\n") + platform::db::kNotOpenReason,
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    window.fv();
}

// However the project came in, the organizer shows the routine on view:
// task and program expanded, the main routine selected.
enum class Road { Open, New, CommandLine };

class EveryWayIn : public StartUpWindow, public ::testing::WithParamInterface<Road> {};

TEST_P(EveryWayIn, SelectsTheMainRoutineInTheOrganizer)
{
    switch (GetParam()) {
    case Road::Open:
        startUp();
        dialogs.expectOpenFile(fixture(QStringLiteral("inputfollows.V5X")));
        commands.Open();
        break;
    case Road::New:
        startUp();
        newController(QStringLiteral("Line1"));
        break;
    case Road::CommandLine:
        options.commandLine = fixture(QStringLiteral("inputfollows.V5X"));
        startUp();
        break;
    }
    platform::TreeView &tree = window.organizer().organizerTree();
    const platform::NodeId selected = tree.selectedNode();
    EXPECT_EQ(tree.text(selected), u"MainRoutine");
    EXPECT_EQ(tree.text(tree.parent(selected)), u"MainProgram");
    EXPECT_TRUE(tree.isExpanded(tree.parent(selected)));
    EXPECT_TRUE(tree.isExpanded(tree.node(QStringLiteral("MainTask"))));
    EXPECT_EQ(window.ladderTabs().caption(1), u"MainRoutine - MainProgram");
}

std::string roadName(const ::testing::TestParamInfo<Road> &info)
{
    switch (info.param) {
    case Road::Open: return "FileOpen";
    case Road::New: return "FileNew";
    case Road::CommandLine: return "CommandLine";
    }
    return {};
}

INSTANTIATE_TEST_SUITE_P(Roads, EveryWayIn, ::testing::Values(Road::Open, Road::New, Road::CommandLine), roadName);

// A second simulator keeps its tags in memory and says so in the status
// line, whole, also when the project named on its command line (a lab
// handed over by the viewer) opens at once and its ladder takes the line.
TEST_F(StartUpWindow, TheTagsInMemoryNoticeOutlivesTheCommandLineOpenAndIsShownWhole)
{
    const platform::ipc::InstanceGuard second = acquireTagDatabase(options.tagDatabaseFolder);
    ASSERT_FALSE(second.isHeld());
    options.instance = &second;
    options.commandLine = fixture(QStringLiteral("inputfollows.V5X"));
    startUp();
    ASSERT_EQ(window.ladderTabs().caption(1), u"MainRoutine - MainProgram") << "the lab's ladder is on view";
    const platform::StatusBar &bar = window.mainStatusBar();
    const QString told = bar.text(QStringLiteral("LHSPanel"));
    EXPECT_TRUE(told.startsWith(u"Tags are held in memory this session and are not kept")) << told.toStdString();
    const platform::StatusPanel *panel = bar.panel(QStringLiteral("LHSPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->width, bar.fontMetrics().horizontalAdvance(told)) << "the notice is cut off";
    window.resize(1024, 740);
    QApplication::processEvents();
    const QString png = QDir::current().filePath(QStringLiteral("mainwindow-tags-in-memory-lab.png"));
    EXPECT_TRUE(window.grab().save(png)) << png.toStdString();
}

// A project named on the command line (a lab handed over by the viewer)
// goes Online on the main routine the open put on view: the routine is
// laid out once, for the open, and drawn again in its running look (power
// beside the rails) on that layout, never picked and laid out again
// (thousands of rungs cost seconds each before the first scan).
TEST_F(StartUpWindow, TheCommandLineProjectGoesOnlineWithoutLayingTheRoutineOutAgain)
{
    int drawings = 0;
    // Counts until the test ends (the tear-down draws the Offline look).
    QObject counting;
    QObject::connect(&window.ladderView(), &LadderView::ladderChanged, &counting, [&drawings] { ++drawings; });
    options.commandLine = fixture(QStringLiteral("inputfollows.V5X"));
    startUp();
    EXPECT_EQ(window.ladderTabs().caption(1), u"MainRoutine - MainProgram");
    EXPECT_TRUE(testsupport::waitUntil("the project goes Online", [this] { return sim.ScanningIsOn; }));
    EXPECT_EQ(selectedNodeText(), u"MainRoutine");
    EXPECT_EQ(drawings, 2) << "the open's drawing and the running look's";
    EXPECT_EQ(window.ladderView().layouts(), 1u);
    // The left rail's power band, beside its line, in the first rows.
    const QImage picture = window.ladderView().picture().grab();
    ASSERT_FALSE(picture.isNull());
    bool power = false;
    for (int x = 0; x < std::min(picture.width(), 80) && !power; ++x)
        power = picture.pixelColor(x, 5) == ladder::colours::Power;
    EXPECT_TRUE(power) << "the routine is not drawn in its running look";
}

// A resize the window answers in the middle of an open (the window
// maximised as it comes up, between two rows of the tag fill) lays nothing
// out there, where the routine may be half read or half laid out: the panes
// and the ladder follow once the event loop runs again.
TEST_F(StartUpWindow, AResizeAnsweredInTheMiddleOfAnOpenIsFollowedOnceTheOpenEnds)
{
    options.commandLine = fixture(QStringLiteral("inputfollows.V5X"));
    startUp();
    ASSERT_TRUE(testsupport::waitUntil("the project goes Online", [this] { return sim.ScanningIsOn; }));
    struct Later : QObject {
        std::function<void()> run;
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            run();
            return true;
        }
    } later;
    const QSize size = window.size();
    later.run = [&] { window.resize(size.width() - 80, size.height()); };
    const unsigned before = window.ladderView().layouts();
    {
        // A step of an open: the window is answered from inside it.
        const platform::BusyAnswer opening([] {}, 0);
        QCoreApplication::postEvent(&later, new QEvent(QEvent::User));
        platform::answerWindowSystem();
        platform::answerWindowSystem(); // a resize the window system hands on late
        EXPECT_EQ(window.size().width(), size.width() - 80);
        EXPECT_EQ(window.ladderView().layouts(), before) << "the resize laid the routine out in the middle of the open";
    }
    EXPECT_TRUE(testsupport::waitUntil([&] { return window.ladderView().layouts() > before; }))
        << "the resize held during the open was never followed";
}

TEST_F(StartUpWindow, NewControllerWhileOnlineStopsTheScanAndMakesTheProject)
{
    startUp();
    dialogs.expectOpenFile(fixture(QStringLiteral("inputfollows.V5X")));
    commands.Open();
    lifecycle.LoadAutoAndRun();
    ASSERT_TRUE(testsupport::waitUntil("the project goes Online", [this] { return sim.ScanningIsOn; }));

    frmFileN *form = newController(QStringLiteral("Line2"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(testsupport::waitUntil([this] { return !window.forms().isLoaded(QStringLiteral("frmFileN")); }))
        << "the dialog stayed open";
    EXPECT_EQ(sim.ProjectName, u"Line2");
    EXPECT_FALSE(controller.scanning());
    EXPECT_EQ(window.statusPanel().modeSelector().currentText(), u"Offline");
    EXPECT_EQ(selectedNodeText(), u"MainRoutine");
}

// The chassis picture at the status panel's corner is the controller
// button: a click shows Controller Properties, ready for Enter.
TEST_F(StartUpWindow, TheControllerButtonOpensControllerProperties)
{
    startUp();
    EXPECT_FALSE(window.cmdPLC().isEnabled()); // no controller yet
    ASSERT_NE(newController(QStringLiteral("Line4")), nullptr);
    ASSERT_TRUE(window.cmdPLC().isEnabled());
    QTest::mouseClick(&window.cmdPLC(), Qt::LeftButton);
    auto *props = static_cast<frmContrProps *>(window.forms().find(QStringLiteral("frmContrProps")));
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(props->isVisible());
    EXPECT_FALSE(window.ioPanelHost().windowMade() && window.ioPanelHost().window().isVisible());
}

TEST_F(StartUpWindow, NewControllerRefusedInsideAWaitSaysWhyAndKeepsTheDialog)
{
    startUp();
    frmFileN *form = nullptr;
    {
        const platform::WaitGuard waiting; // another command waits on the window thread
        dialogs.expectBox(platform::kAppTitle, kNewControllerBusy, platform::MsgButtons::OK,
                          platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
        form = newController(QStringLiteral("Line3"));
    }
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->txtName->text(), u"Line3");
    EXPECT_FALSE(sim.ProjectLoaded);
    // Once the wait is over, OK makes the project.
    QTest::keyClick(form->txtName, Qt::Key_Return);
    EXPECT_EQ(sim.ProjectName, u"Line3");
}

} // namespace
} // namespace varnholt
