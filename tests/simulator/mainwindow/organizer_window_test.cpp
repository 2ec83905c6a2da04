/*
 * Runs the main window against a temporary application-data folder and follows one project file
 * from the open dialog into the window. A scripted dialog supplies the path, the lifecycle opens
 * the project, and the window shows it in its tree and tab strip. The shared Simulator records
 * which program and routine are open, so the checks compare that state with what the window
 * displays. The window is attached to the lifecycle and the start-up run before a test body opens
 * anything.
 */
#include "simulator/mainwindow/frmvarnholt.h"

#include "platform/controls/tabstrip.h"
#include "platform/controls/treeview.h"
#include "simulator/lifecycle/projectfilesxml.h"
#include "simulator/lifecycle/projectlifecycle.h"
#include "simulator/lifecycle/startup.h"
#include "simulator/aliases/aliasrowssetup.h"
#include "simulator/organizer/frmcotree.h"
#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

class OrganizerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the environment is taken from the process below, so that the start-up works
        // in the temporary folder.
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        window.attach(lifecycle);
        options.env = platform::paths::Environment::fromProcess();
        options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a
        // half-started window.
        ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    }
    // Copies the project into the temporary folder, so opening it cannot touch the checked-in
    // file. EXPECT is used because ASSERT needs a function returning void.
    QString fixture(const QString &name)
    {
        QFile file(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../fixtures/projects/") + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/") + name, file.readAll());
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    frmVarnholt window{sim};
    ProjectFilesXml files{sim};
    ControllerPartsStandIn controller;
    AliasRowsSetup aliases{sim};
    // Holds the parts declared above it, so it must stay below them: members are built in this
    // order and destroyed in reverse.
    ProjectLifecycle lifecycle{sim, {files, controller, window, aliases}};
    StartUpOptions options;
};

TEST_F(OrganizerWindow, StartsHiddenAndShowsTheOpenedProjectWithItsMainRoutine)
{
    EXPECT_FALSE(window.organizer().isVisibleTo(&window));
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();

    ASSERT_TRUE(window.organizer().isVisibleTo(&window));
    platform::TreeView &tree = window.organizer().TreeView1();
    EXPECT_EQ(tree.text(tree.node(1)), u"Controller tags");
    const platform::NodeId main = tree.node(QStringLiteral("MainProgram\\MainRoutine"));
    ASSERT_NE(main, 0u);
    EXPECT_EQ(tree.image(main), 8);
    EXPECT_EQ(tree.index(tree.node(QStringLiteral("[1] 5120-IB16"))), 15);
    // The start-up's opening of the main routine went through OpenRout.
    EXPECT_TRUE(window.SSTab1().isVisibleTo(&window));
    EXPECT_EQ(window.SSTab1().caption(1), u"MainRoutine - MainProgram");
    EXPECT_EQ(sim.Routines.ProgNo, 1);
    EXPECT_EQ(sim.Routines.RoutNo, 1);
    EXPECT_EQ(sim.ProgTagsVisible, u"MainProgram");
    EXPECT_FALSE(window.editMenu().actions().isEmpty());
    for (QAction *item : window.editMenu().actions())
        EXPECT_TRUE(item->isSeparator() || !item->isEnabled()); // their commands are not there yet
}

TEST_F(OrganizerWindow, OpeningARoutineFromTheTreeDrawsItAndSavesAPicture)
{
    dialogs.expectOpenFile(fixture(QStringLiteral("tags.V5X")));
    lifecycle.openFromDialog();
    window.resize(1100, 700);
    window.show();
    QApplication::processEvents();
    platform::TreeView &tree = window.organizer().TreeView1();
    // Nodes are numbered from 1 to count() inclusive.
    for (int i = 1; i <= tree.count(); ++i)
        tree.setExpanded(tree.node(i), true);
    // Opening the project already set both to 1; clearing them proves that openRoutine sets them
    // itself.
    sim.Routines.ProgNo = 0;
    sim.Routines.RoutNo = 0;
    window.openRoutine(QStringLiteral("MainProgram"), QStringLiteral("MainRoutine"));
    EXPECT_EQ(sim.Routines.ProgNo, 1);
    EXPECT_EQ(sim.Routines.RoutNo, 1);
    QApplication::processEvents();
    // Goes to the working directory, not the temporary folder, so the picture outlives the test.
    const QString png = QDir::current().filePath(QStringLiteral("mainwindow-organizer.png"));
    ASSERT_TRUE(window.grab().save(png)) << png.toStdString();
}

} // namespace
} // namespace varnholt
