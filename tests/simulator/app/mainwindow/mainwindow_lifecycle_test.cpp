/*
 * Drives the main window through start-up, opening, failed opening, closing and quitting, and
 * checks what its menus, panels and title show afterwards. A shared fixture joins one simulator,
 * the window and a ProjectLifecycle, with simple substitutes for the project files and the
 * controller. Tests that need a started program call runStartUp first; the wheel tests and the
 * form unloading test work on the window without it. Dialog answers are queued in the script
 * before the action that opens the dialog, because the call blocks on the answer. State is then
 * read from the window's widgets and from the simulator, which the lifecycle and the window share.
 */
#include "tests/support/sourcefile.h"
#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/forms/wheelhook.h"
#include "platform/clock/ticktimer.h"
#include "platform/clock/virtualclock.h"
#include "platform/clock/wait.h"
#include "platform/ipc/sharedword.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/app/mainwindow/filecommands.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/mainwindow/routewheel.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Members are built in the order they are declared and destroyed in reverse. The window refers to
// sim, and lifecycle refers to sim, files, controller, window and aliases, so each of these has to
// stand above what uses it. Moving lifecycle up would hand it references to objects not yet
// constructed.
class MainWindowLifecycle : public ::testing::Test {
protected:
    // The fixture's members, the window included, already exist when this runs; the folder, word
    // prefix and lifecycle are set here, before a test body calls runStartUp.
    void SetUp() override
    {
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        window.attach(lifecycle);
        // Read after useAsAppData, so that the options describe the process as the temporary
        // folder has left it.
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
    }
    // The mixer .RSL fixture written into the Ladders folder as name.
    QString mixerInLadders(const QString &name)
    {
        // The path is counted from this source file's folder: three levels up from
        // tests/simulator/app/mainwindow is tests, which gives tests/fixtures/rsl/mixer.RSL
        // whatever the working directory is.
        QFile fixture(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
            QStringLiteral("../../../fixtures/rsl/mixer.RSL")));
        // A fatal ASSERT cannot be used in a function that returns a value. If the fixture cannot
        // be opened the test is marked as failed but runs on with an empty project file, so look
        // at this failure before any later one.
        EXPECT_TRUE(fixture.open(QIODevice::ReadOnly));
        return tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/") + name, fixture.readAll());
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    // Declared before the window and the lifecycle, so the script outlives both and is still there
    // for a dialog raised while they are torn down.
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesStandIn files;
    LifecycleControllerStandIn controller;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    StartUpOptions options;
};

// Checks the state a start without a command line or recent files leaves behind. The File menu
// indexes used here (17 fixed items, then Exit at 17) are the base from which the later tests
// count once recent files push Exit down.
TEST_F(MainWindowLifecycle, StartUpShowsAnEmptyControllerAndTheViewerTimer)
{
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.timerEnd().isActive());
    // In milliseconds. The quit request test at the end of the file relies on this second when it
    // advances the clock by 999 and then by 1.
    EXPECT_EQ(window.timerEnd().interval(), 1000);
    EXPECT_EQ(window.statusPanel().modeSelector().currentText(), u"No Controller");
    EXPECT_EQ(window.controllerGrid().TextMatrix(0, 1), u"5120-L63 ControlNexus5563 Controller");
    EXPECT_EQ(window.controllerGrid().TextMatrix(4, 0), u"Minor Fault");
    EXPECT_EQ(window.mainStatusBar().text(QStringLiteral("LHSPanel")), u"Ready");
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_FALSE(window.statusPanel().forceLampsShown());
    // Items 0 to 16, then Exit directly: no recent files yet.
    ASSERT_EQ(window.fileMenu().actions().size(), 18);
    ASSERT_NE(window.fileItem(17), nullptr);
    EXPECT_EQ(window.fileItem(17)->text(), u"E&xit");
    EXPECT_TRUE(window.fileItem(0)->isEnabled());
    EXPECT_TRUE(window.fileItem(1)->isEnabled());
    for (int closed : {2, 4, 5, 10, 13})
        EXPECT_FALSE(window.fileItem(closed)->isEnabled()) << closed;
    // New Component, Import Component and Print open their submenus, whose
    // items decide for themselves.
    for (int submenu : {7, 8, 14})
        EXPECT_TRUE(window.fileItem(submenu)->isEnabled() && window.fileItem(submenu)->menu()) << submenu;
    // Page Setup and Print Options only show their dialogs: there from the start.
    EXPECT_TRUE(window.fileItem(12)->isEnabled());
    EXPECT_TRUE(window.fileItem(15)->isEnabled());
}

// The first window without a project says in its empty work area how to
// begin; the words leave once a project is open and come back after Close.
TEST_F(MainWindowLifecycle, TheEmptyWorkAreaSaysHowToBeginUntilAProjectIsOpen)
{
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    window.resize(1000, 600);
    QApplication::processEvents();
    // Found by object name, since the window offers no accessor for it here; renaming the label
    // makes the lookup return null, which the assertion below catches before the pointer is used.
    auto *steps = window.findChild<QLabel *>(QStringLiteral("lblFirstSteps"));
    ASSERT_NE(steps, nullptr);
    EXPECT_TRUE(steps->isVisible());
    // The label's text is compared as it is stored, in markup, so the menu arrows have to be
    // searched for as &gt; and not as a plain > sign.
    for (const char *way : {"File &gt; New...", "New Controller", "File &gt; Open...", "lab link", "Help &gt; Contents"})
        EXPECT_TRUE(steps->text().contains(QString::fromLatin1(way))) << way;
    // It stands in the work area, right of the organizer and clear of the status line.
    EXPECT_GT(steps->geometry().width(), 300);
    EXPECT_GT(steps->geometry().height(), 200);
    // The picture goes to the working directory and not to the temporary folder, so it is still
    // there to look at after the test has ended.
    EXPECT_TRUE(window.grab().save(QDir::current().filePath(QStringLiteral("mainwindow-first-start.png"))));

    dialogs.expectOpenFile(mixerInLadders(QStringLiteral("Mixer.RSL")));
    lifecycle.openFromDialog();
    EXPECT_FALSE(steps->isVisible()) << "a project is open";
    // Calls the window's own step directly and not a close through the lifecycle, so this proves
    // only that the window brings the words back, not that a close asks for it.
    window.showNoProject();
    EXPECT_TRUE(steps->isVisible()) << "closed again";
}

// Two guards on the same name and folder play the two running programs: the first takes the
// instance, so the second is refused. The first has to stay alive until the second has been tried,
// and the second through the start, because the options only point to it.
TEST_F(MainWindowLifecycle, ASecondSimulatorSaysOnceInTheStatusLineThatTagsAreHeldInMemory)
{
    const QString run = tmp.makeFolder(QStringLiteral("run"));
    const auto first = platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), run);
    ASSERT_TRUE(first.isHeld());
    const auto second = platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), run);
    ASSERT_FALSE(second.isHeld());
    options.instance = &second;

    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    const QString told = window.mainStatusBar().text(QStringLiteral("LHSPanel"));
    EXPECT_TRUE(told.startsWith(u"Tags are held in memory this session")) << told.toStdString();
    EXPECT_TRUE(told.contains(u"another Varnholt is running")) << told.toStdString();
    const platform::StatusBar &bar = window.mainStatusBar();
    // The panel has to be strictly wider than the text measured in the bar's own font; a fixed
    // number of pixels would pass or fail with the font of the machine.
    EXPECT_GT(bar.panel(QStringLiteral("LHSPanel"))->width, bar.fontMetrics().horizontalAdvance(told))
        << "the notice is cut off at the panel's width";
    const QString shot = QDir::current().filePath(QStringLiteral("mainwindow-tags-in-memory.png"));
    EXPECT_TRUE(window.grab().save(shot)) << shot.toStdString();
    window.showStatusReady();
    EXPECT_EQ(window.mainStatusBar().text(QStringLiteral("LHSPanel")), u"Ready") << "told once";
}

// Goes through the real Open path with an .RSL file and then checks the parts of the window that
// depend on a project: lamps, mode selector, title, File menu and the commands that need an open
// file.
TEST_F(MainWindowLifecycle, AnImportedProjectSwitchesTheLampsAndListsTheFile)
{
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    const QString path = mixerInLadders(QStringLiteral("Mixer.RSL"));
    dialogs.expectOpenFile(path);
    lifecycle.openFromDialog();
    EXPECT_TRUE(window.statusPanel().forceLampsShown());
    EXPECT_EQ(window.statusPanel().modeSelector().currentText(), u"Offline");
    EXPECT_EQ(window.statusPanel().findChild<QLabel *>(QStringLiteral("lblIOForL3"))->text(), u"None Installed");
    EXPECT_EQ(window.windowTitle(), u"  Varnholt  -  Mixer in Mixer.RSL");
    // 17 fixed items (0 to 16), one recent file at 17, a separator at 18 and Exit at 19 make 20.
    // Without recent files the separator is absent too, hence 18 after a first start.
    ASSERT_EQ(window.fileMenu().actions().size(), 20);
    EXPECT_EQ(window.fileItem(17)->text(), QStringLiteral("&1 ") + path) << "the list's first entry shows where it lies";
    EXPECT_TRUE(window.fileItem(18)->isSeparator());
    EXPECT_EQ(window.fileItem(19)->text(), u"E&xit");
    // A project is open: Close, Save and Save As with it.
    for (int open : {2, 4, 5})
        EXPECT_TRUE(window.fileItem(open)->isEnabled()) << open;

    window.resize(1000, 600);
    QApplication::processEvents();
    const QString png = QDir::current().filePath(QStringLiteral("mainwindow-lifecycle.png"));
    ASSERT_TRUE(window.grab().save(png)) << png.toStdString();
}

// A cancelled Open dialog leaves Close, Save and Save As to choose; with no
// project open each says so at once and changes nothing.
TEST_F(MainWindowLifecycle, ACancelledOpenLeavesCloseAndSaveToSayThereIsNoProject)
{
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    FileCommands commands(sim, lifecycle, controller, window);
    window.attach(commands);
    window.show();
    QMenu &file = window.fileMenu();
    // Opens the menu on the screen and clicks the middle of the item, so a disabled item would not
    // react, whereas calling trigger() on the action skips the mouse path. The popup and the event
    // round come first because the item's rectangle is only settled once the menu is laid out. The
    // item is looked up anew on each call.
    const auto choose = [&](int index) {
        file.popup(window.mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        QTest::mouseClick(&file, Qt::LeftButton, {}, file.actionGeometry(window.fileItem(index)).center());
        QApplication::processEvents();
    };
    // An empty optional answers the dialog as Cancel does. The choice then opens nothing, yet
    // items 2, 4 and 5, which are disabled after the start, are enabled.
    dialogs.expectOpenFile(std::nullopt);
    choose(1);
    dialogs.verifyAllShown();
    for (int item : {2, 4, 5})
        EXPECT_TRUE(window.fileItem(item)->isEnabled()) << item;

    const struct {
        int item;
        const char *told;
    } kChoices[] = {
        {2, "There is nothing to close: no project is open."},
        {4, "Nothing was saved: no project is open."},
        {5, "Nothing was saved: no project is open."},
    };
    // The expectation is queued per choice and verified before the next one, so a message shown
    // for the wrong item fails in its own round.
    for (const auto &c : kChoices) {
        dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QString::fromLatin1(c.told));
        choose(c.item);
        dialogs.verifyAllShown();
    }
    EXPECT_FALSE(sim.ProjectLoaded);
    EXPECT_TRUE(sim.ProjFilePath.isEmpty());
}

// The recent items as the student meets them in the File menu: each is
// captioned with its number and file name only (also two of one name in two
// folders), and an entry whose file is gone says so, asks nothing and leaves
// the open project as it was.
TEST_F(MainWindowLifecycle, RecentItemsShowTheirFileNamesAndAGoneFileSaysSo)
{
    const QString ladders = tmp.makeFolder(QStringLiteral("AppData/Brenmark/Varnholt/Ladders"));
    // Neither file is opened here, so the content does not matter; they only have to exist, with
    // the same file name in two folders. The third path is never written, which makes it the
    // missing one.
    const QString week1 = tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Week1/Mixer.V5X"), "<x/>");
    const QString week2 = tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Week2/Mixer.V5X"), "<x/>");
    const QString gone = ladders + QStringLiteral("/Gone.V5X");
    // Has to be written before runStartUp, since the captions are checked right after the start.
    // One path a line, ended by an empty line.
    tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/recentfs.txt"),
                  (week1 + "\r\n" + week2 + "\r\n" + gone + "\r\n\r\n").toUtf8());
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    FileCommands commands(sim, lifecycle, controller, window);
    window.attach(commands);
    EXPECT_EQ(window.fileItem(17)->text(), u"&1 Mixer.V5X");
    EXPECT_EQ(window.fileItem(18)->text(), u"&2 Mixer.V5X");
    EXPECT_EQ(window.fileItem(19)->text(), u"&3 Gone.V5X");

    // A small ladder that really opens, so that there is a project which the failed choice could
    // disturb. Its tables are headings without entries.
    const QString plant = tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Plant.RSL"),
                                        "FILE,LAD 2\r\nSOR,0 OTE,O:2/0 EOR,0\r\nSOR,1 END,1\r\n"
                                        "BTBL\r\nNTBL\r\nFTBL\r\nSYMBOLS\r\n");
    sim.Lifecycle.PathToOpen = plant;
    ASSERT_TRUE(lifecycle.OpenProject());
    // Marks the open project as changed. If the missing file were noticed only after the save
    // question, that question would appear as a second box and the count below would be 2.
    sim.FileChgd = true;
    window.show();
    // Opening Plant.RSL puts it first in the list and moves the others down by one: Gone.V5X goes
    // from item 19 with "&3" to item 20 with "&4". The action is fetched only now, after the list
    // has changed.
    QAction *goneItem = window.fileItem(20);
    ASSERT_NE(goneItem, nullptr);
    ASSERT_EQ(goneItem->text(), u"&4 Gone.V5X");

    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("'%1' cannot be opened: the file is no longer there.").arg(gone));
    QMenu &file = window.fileMenu();
    file.popup(window.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    QTest::mouseClick(&file, Qt::LeftButton, {}, file.actionGeometry(goneItem).center());
    QApplication::processEvents();
    dialogs.verifyAllShown();
    ASSERT_EQ(dialogs.boxes().size(), 1) << "no question to save first";
    EXPECT_EQ(sim.ProjFilePath, plant);
    EXPECT_TRUE(sim.ProjectLoaded);
    EXPECT_TRUE(sim.FileChgd);
    // The entry stays in the list although its file is missing; choosing it reports the problem
    // and removes nothing.
    EXPECT_TRUE(sim.Lifecycle.RecentFiles.contains(gone));
}

// A start whose command line names no file says so and leaves the window
// without a project, ready for File > Open.
TEST_F(MainWindowLifecycle, ACommandLineNamingNoFileSaysSo)
{
    const QString missing = tmp.filePath(QStringLiteral("Nowhere/Mixer.V5X"));
    // Quoted as a command line would carry a path, so that spaces in the temporary folder's name
    // do not split it.
    options.commandLine = QLatin1Char('"') + missing + QLatin1Char('"');
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("'%1' cannot be opened: there is no such file.").arg(missing));
    // A file that is not there is not a fatal start: the message is shown, and the run goes on to
    // a window without a project.
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    dialogs.verifyAllShown();
    EXPECT_FALSE(sim.ProjectLoaded);
    EXPECT_FALSE(sim.ScanningIsOn);
}

// A project file that passes its check but fails to read once the open
// project was given up (it changed in between).
class ChangedAfterCheck : public ProjectFilesStandIn {
public:
    // True reports a failed read here, the opposite of what the return type suggests. Both
    // arguments are ignored, so any file that gets past the check ends in this failure.
    bool ReadProjectXML(Simulator &, const QString &) override { return true; }
};

TEST_F(MainWindowLifecycle, AnOpenThatFailsAfterTheResetLeavesNoProjectToEditOrSave)
{
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    // Opens a good project first, through the normal lifecycle, so that the failing open has
    // something to give up and the enabled Save item can be seen to go off again.
    dialogs.expectOpenFile(mixerInLadders(QStringLiteral("Mixer.RSL")));
    lifecycle.openFromDialog();
    ASSERT_TRUE(window.fileItem(4)->isEnabled());

    ChangedAfterCheck changed;
    // A second lifecycle over the same simulator, controller, window and aliases; only the project
    // files differ. The window has to be attached to it so that both follow the same lifecycle
    // during the open.
    ProjectLifecycle failing{sim, {changed, controller, window, aliases}};
    window.attach(failing);
    dialogs.expectOpenFile(tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/Gone.V5X"), "<x/>"));
    failing.openFromDialog();
    dialogs.verifyAllShown();
    EXPECT_FALSE(sim.ProjectLoaded);
    for (int closed : {2, 4, 5})
        EXPECT_FALSE(window.fileItem(closed)->isEnabled()) << closed;
    EXPECT_FALSE(window.controllerGrid().isVisible());
    EXPECT_EQ(window.statusPanel().modeSelector().currentText(), u"No Controller");
    EXPECT_EQ(window.windowTitle(), u"  Varnholt");

    window.resize(1000, 600);
    QApplication::processEvents();
    const QString png = QDir::current().filePath(QStringLiteral("mainwindow-failed-open.png"));
    ASSERT_TRUE(window.grab().save(png)) << png.toStdString();
    // The failing lifecycle is a local and is gone when the test returns, while the window belongs
    // to the fixture and lives longer. Attaching the fixture's lifecycle again keeps the window
    // from holding a dead one.
    window.attach(lifecycle);
}

// Calls RouteWheel directly with made-up messages, without an installed handler or real wheel
// events. One notch is 120, negative towards the user, and moves the bar by 10: three turns give
// 10, 20, 30 and three back give 20, 10, 0.
TEST_F(MainWindowLifecycle, TheWheelOverTheOrganizerStepsItsScrollBar)
{
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    auto *organizer = window.findChild<QWidget *>(QStringLiteral("frmCOTree"));
    auto *bar = organizer->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    ASSERT_GE(bar->maximum(), 30) << "the range is six tenths of the tree's height";
    const QPoint inside = organizer->mapToGlobal(QPoint(5, 5));
    WheelPanes panes;
    panes.organizer = organizer;
    panes.organizerScroll = bar;
    platform::WheelMessage towardsUser{&window, organizer, 0, -120, inside.x(), inside.y()};
    for (int expected : {10, 20, 30}) {
        RouteWheel(towardsUser, panes);
        EXPECT_EQ(bar->value(), expected);
    }
    platform::WheelMessage away{&window, organizer, 0, 120, inside.x(), inside.y()};
    for (int expected : {20, 10, 0})  {
        RouteWheel(away, panes);
        EXPECT_EQ(bar->value(), expected);
    }
    // The controller grid is walked to when no pane is under the cursor.
    platform::FlexGrid &grid = window.controllerGrid();
    const QPoint onGrid = grid.mapToGlobal(QPoint(3, 3));
    // The bar is at 0 again by now, and this turn goes towards the user. Had it reached the
    // organizer the bar would read 10, so a value of 0 shows it did not.
    platform::WheelMessage overGrid{&window, &grid, 0, -120, onGrid.x(), onGrid.y()};
    RouteWheel(overGrid, panes);
    EXPECT_EQ(bar->value(), 0);
}

// A dialog lying over the organizer (the Properties dialog maximised) keeps
// the turns over its own grid: the organizer behind it stays where it was.
TEST_F(MainWindowLifecycle, TheWheelOverADialogAboveTheOrganizerScrollsTheDialog)
{
    window.resize(800, 600);
    window.move(0, 0);
    window.show();
    QApplication::processEvents();
    auto *organizer = window.findChild<QWidget *>(QStringLiteral("frmCOTree"));
    auto *bar = organizer->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    ASSERT_GE(bar->maximum(), 30);
    WheelPanes panes;
    panes.organizer = organizer;
    panes.organizerScroll = bar;
    // The handler is one for the whole process and the lambda keeps a reference to the local
    // panes. The one it replaces is kept for putting back at the end.
    const platform::WheelHandler previous =
        platform::setWheelHandler([&panes](const platform::WheelMessage &m) { RouteWheel(m, panes); });

    QWidget dialog;
    platform::FlexGrid grid(&dialog);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setRows(40);
    grid.setCols(3);
    grid.setRowHeight(-1, 300);
    grid.resize(300, 200);
    // Laid with its corner exactly on the organizer's, so a point in the dialog's grid is also a
    // point in the organizer's rectangle. Routing by position alone would then pick the wrong one.
    dialog.setGeometry(QRect(organizer->mapToGlobal(QPoint(0, 0)), QSize(300, 200)));
    dialog.show();
    QApplication::processEvents();
    ASSERT_TRUE(platform::hookMouseWheel(dialog));
    const QPoint local(20, 40);
    // Proves the overlap before the turn is sent. Without it the test could pass merely because
    // the cursor was never over the organizer.
    ASSERT_TRUE(CursorInWindow(*organizer, grid.mapToGlobal(local).x(), grid.mapToGlobal(local).y()));
    // A real wheel event this time, one notch of 120 towards the user, sent to the viewport, which
    // is where Qt delivers wheel events of a scroll area. This takes the path through the hook and
    // the handler that the previous test leaves out.
    QWheelEvent turn(QPointF(local), QPointF(grid.viewport()->mapToGlobal(local)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &turn);
    EXPECT_EQ(bar->value(), 0) << "the organizer behind the dialog scrolled";
    EXPECT_EQ(grid.TopRow(), 2) << "the dialog's grid did not scroll";
    // Ends the use of panes by the lambda before panes goes out of scope, and leaves the next test
    // the handler it would have had.
    platform::setWheelHandler(previous);
}


// The two keys no menu shows, for scripted sessions: Ctrl+Alt+Shift+F5
// opens a project and runs it, Ctrl+Alt+Shift+F10 quits. Neither asks
// anything, not even about the changes of the project open.
TEST_F(MainWindowLifecycle, TheHiddenKeysOpenAndRunAProjectAndQuitWithoutQuestions)
{
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    FileCommands commands(sim, lifecycle, controller, window);
    window.attach(commands);
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    const QString path = mixerInLadders(QStringLiteral("Mixer.RSL"));
    dialogs.expectOpenFile(path);
    QTest::keyClick(&window, Qt::Key_F5, all);
    dialogs.verifyAllShown();
    EXPECT_EQ(sim.ProjFilePath, path);
    EXPECT_TRUE(controller.online) << "the opened project runs";

    // The same ladder under a second name: only the path tells the two projects apart, which is
    // what the checks compare.
    const QString other = mixerInLadders(QStringLiteral("Other.RSL"));
    sim.FileChgd = true;
    const int before = int(dialogs.boxes().size());
    dialogs.expectOpenFile(other);
    QTest::keyClick(&window, Qt::Key_F5, all);
    dialogs.verifyAllShown();
    EXPECT_EQ(int(dialogs.boxes().size()), before) << "no save question before the open";
    EXPECT_EQ(sim.ProjFilePath, other);
    // Skipping the question holds for this one open. If the flag stayed set, a later ordinary Open
    // would drop unsaved changes without asking.
    EXPECT_FALSE(sim.Lifecycle.SkipSavePrompt) << "the next Open asks again";

    sim.FileChgd = true;
    const int boxes = int(dialogs.boxes().size());
    QTest::keyClick(&window, Qt::Key_F10, all);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(int(dialogs.boxes().size()), boxes) << "no question to save or to quit";
}

// Ctrl+Alt+Shift+F5 while a project runs: the running one is stopped, and
// the chosen one opens once its scan has ended, and runs.
TEST_F(MainWindowLifecycle, TheHiddenOpenKeyWhileRunningOpensAndRunsTheChosenProject)
{
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    FileCommands commands(sim, lifecycle, controller, window);
    window.attach(commands);
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    const QString first = mixerInLadders(QStringLiteral("Mixer.RSL"));
    const QString second = mixerInLadders(QStringLiteral("Other.RSL"));
    dialogs.expectOpenFile(first);
    QTest::keyClick(&window, Qt::Key_F5, all);
    ASSERT_EQ(sim.ProjFilePath, first);
    ASSERT_TRUE(controller.online);

    {
        // While this guard lives the program counts as busy waiting in a scan, so the open is put
        // off and the old path stays. In the test above no guard is held, and the second open
        // happens at once even though the controller is online. The braces end the guard before
        // runDeferred is called.
        const platform::WaitGuard running; // what the scan holds while it runs
        dialogs.expectOpenFile(second);
        QTest::keyClick(&window, Qt::Key_F5, all);
        dialogs.verifyAllShown();
        EXPECT_FALSE(controller.online) << "the running project is stopped, not started again";
        EXPECT_EQ(sim.ProjFilePath, first) << "the open waits for the scan to end";
    }
    // Carries out the open that was put off. It has to come after the guard's block, for it stands
    // for the moment the scan returns.
    lifecycle.runDeferred(); // the scan has ended
    EXPECT_EQ(sim.ProjFilePath, second);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Other"))) << window.windowTitle().toStdString();
    EXPECT_TRUE(controller.online) << "the chosen project runs";
}

// Three plain widgets are loaded under the names that matter. The registry is then asked for what
// is left, so both a form wrongly kept and an I/O panel wrongly unloaded change the list.
TEST_F(MainWindowLifecycle, UnloadAllFormsUnloadsTheSecondaryWindowsAndKeepsTheIOPanel)
{
    platform::FormRegistry &forms = window.forms();
    forms.form(QStringLiteral("frmPID"), [] { return std::make_unique<QWidget>(); });
    forms.form(QStringLiteral("frmIO"), [] { return std::make_unique<QWidget>(); });
    forms.form(QStringLiteral("ndlg"), [] { return std::make_unique<QWidget>(); });
    window.UnloadAllForms();
    EXPECT_EQ(forms.loadedNames(), QStringList{"frmIO"});
}


TEST_F(MainWindowLifecycle, TheViewerTimerTakesAQuitRequestWithinASecond)
{
    // Created before the start, so that the viewer timer started there runs on this clock and the
    // test needs no real waiting.
    platform::VirtualClock clock;
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    ASSERT_TRUE(window.isVisible());
    // Opened with the same prefix the fixture gave the simulator's words; another prefix would
    // name a different word, and the request would never be seen.
    auto end = platform::ipc::SharedWord::open(words.prefix(), "VarnholtEnd", 1);
    end.store8(1);
    end.flush();
    // One millisecond short of the timer's 1000: the request is already stored, but nothing reads
    // it before the tick. The next single millisecond completes the interval, and that tick closes
    // the window and sets Quitting.
    clock.advance(999);
    EXPECT_TRUE(window.isVisible());
    clock.advance(1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(sim.Lifecycle.Quitting);
}

} // namespace
} // namespace varnholt
