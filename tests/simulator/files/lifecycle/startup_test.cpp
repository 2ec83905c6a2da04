#include "lifecyclefixture.h"
#include "simulator/files/lifecycle/recentfiles.h"

#include <QDir>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

namespace varnholt::testing {
namespace {

using platform::paths::Environment;

struct FolderCase {
    const char *name;
    bool perUser;
    bool allUsers;
    const char *envFolder; // "AppData" or "AllUsers"
};

TEST(StartUpWorkingFolder, TheFirstExistingLaddersFolderWins)
{
    const FolderCase cases[] = {
        {"both exist: per-user wins", true, true, "AppData"},
        {"only all users", false, true, "AllUsers"},
        {"only per-user", true, false, "AppData"},
        {"none: the per-user one is made", false, false, "AppData"},
    };
    for (const FolderCase &c : cases) {
        testsupport::TempFolder tmp;
        tmp.useAsAppData();
        if (c.perUser)
            tmp.makeFolder(QStringLiteral("AppData/Brenmark/Varnholt/Ladders"));
        if (c.allUsers)
            tmp.makeFolder(QStringLiteral("AllUsers/Brenmark/Varnholt/Ladders"));
        Simulator sim;
        ASSERT_TRUE(findWorkingFolder(sim, Environment::fromProcess())) << c.name;
        const QString base = tmp.filePath(QString::fromLatin1(c.envFolder));
        EXPECT_EQ(sim.EnvFolder, base) << c.name;
        EXPECT_EQ(sim.FilePathAlone, base + QStringLiteral("/Brenmark/Varnholt/Ladders")) << c.name;
        EXPECT_EQ(sim.RecentListPath, sim.FilePathAlone + QStringLiteral("/recentfs.txt")) << c.name;
        EXPECT_TRUE(QDir(sim.FilePathAlone).exists()) << c.name;
    }
}

TEST(StartUpWorkingFolder, NoFolderThatCanBeMadeEndsTheProgramWithItsMessage)
{
    testsupport::TempFolder tmp;
    tmp.useAsAppData();
    // A file where the per-user folder should be: no folder can be made below it.
    tmp.writeFile(QStringLiteral("blocked"), "x");
    tmp.env().set("APPDATA", tmp.filePath(QStringLiteral("blocked")));
    tmp.env().unset("ALLUSERSPROFILE");
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Varnholt cannot access Environment Variables, to make a file path."));
    Simulator sim;
    EXPECT_FALSE(findWorkingFolder(sim, Environment::fromProcess()));
}

class RecordingWindow : public StartUpWindow {
public:
    void runStep(StartStep step) override { steps.push_back(step); }
    std::vector<StartStep> steps;
};

using shared::WordId;

class StartUp : public LifecycleFixture {};

TEST_F(StartUp, RunsEveryStepInItsOrder)
{
    RecordingWindow window;
    StartUpOptions options;
    options.env = Environment::fromProcess();
    options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
    const auto instance = platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"), tmp.makeFolder(QStringLiteral("run")));
    ASSERT_TRUE(instance.isHeld());
    options.instance = &instance;
    sim.conn.close();
    const StartUpReport report = runStartUp(sim, lifecycle, window, options);
    EXPECT_FALSE(report.fatal);
    std::vector<StartStep> expected;
    for (int s = int(StartStep::HookWheel); s < int(StartStep::CommandLine); ++s)
        expected.push_back(StartStep(s));
    EXPECT_EQ(window.steps, expected);
    EXPECT_TRUE(sim.conn.isOpen());
    EXPECT_TRUE(QFile::exists(options.tagDatabaseFolder + QStringLiteral("/Tags.mdb")));
    EXPECT_EQ(sim.Lifecycle.Menu.ExitItemIndex, 17);
    EXPECT_EQ(sim.ProgTagsVisible, kControllerScope);
}

// A simulator already running on another data folder keeps no one from a
// database file of their own; one on the same folder does.
TEST_F(StartUp, EveryDataFolderGetsItsOwnTagDatabaseFile)
{
    const QString running = tmp.filePath(QStringLiteral("running/Brenmark/Varnholt"));
    const QString fresh = tmp.filePath(QStringLiteral("fresh/Brenmark/Varnholt"));
    const platform::ipc::InstanceGuard first = acquireTagDatabase(running);
    ASSERT_TRUE(first.isHeld());
    EXPECT_FALSE(acquireTagDatabase(running).isHeld());

    const platform::ipc::InstanceGuard second = acquireTagDatabase(fresh);
    ASSERT_TRUE(second.isHeld());
    RecordingWindow window;
    StartUpOptions options;
    options.env = Environment::fromProcess();
    options.tagDatabaseFolder = fresh;
    options.instance = &second;
    sim.conn.close();
    ASSERT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    EXPECT_TRUE(QFile::exists(fresh + QStringLiteral("/Tags.mdb")));
}

TEST_F(StartUp, ACommandLineProjectIsOpenedAndRunAtTheEnd)
{
    const QString project = writeProject(QStringLiteral("My Lab.V5X"));
    RecordingWindow window;
    StartUpOptions options;
    options.env = Environment::fromProcess();
    options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
    options.commandLine = u'"' + project + u'"';
    sim.conn.close();
    EXPECT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    ASSERT_GE(window.steps.size(), 2u);
    EXPECT_EQ(window.steps.back(), StartStep::CommandLine);
    EXPECT_EQ(window.steps[window.steps.size() - 2], StartStep::TimerAndShow);
    EXPECT_EQ(std::count(window.steps.begin(), window.steps.end(), StartStep::NormalPointer), 0);
    EXPECT_EQ(sim.ProjFilePath, project);
    EXPECT_EQ(sim.FilePathAlone, ladders());
    EXPECT_EQ(sim.ProjectName, u"My Lab");
    EXPECT_TRUE(controller.online);
    EXPECT_EQ(controller.worldsStarted, 1);
    EXPECT_EQ(view.opened, u"Mixer/Fill");
}

// The viewer that starts the simulator for a lab has written the lab
// already: the start opens it, without waiting a second for the timer.
TEST_F(StartUp, ALabHandedOverBeforeTheStartIsOpenedByIt)
{
    const QString lab = writeProject(QStringLiteral("Lab5.V5X"));
    sim.Words.writeNamePadded(QStringLiteral("Lab5"));
    sim.Words.writeByte(WordId::Prev, 1);
    RecordingWindow window;
    StartUpOptions options;
    options.env = Environment::fromProcess();
    options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
    sim.conn.close();
    EXPECT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    EXPECT_EQ(sim.Words.readByte(WordId::Prev), 0);
    EXPECT_EQ(sim.ProjFilePath, lab);
    EXPECT_TRUE(controller.online);
}

TEST_F(StartUp, TheRecentFilesOfAnEarlierRunAreInTheMenu)
{
    tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/recentfs.txt"), "/l/A.V5X\r\n\r\n");
    RecordingWindow window;
    StartUpOptions options;
    options.env = Environment::fromProcess();
    options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
    sim.conn.close();
    EXPECT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    EXPECT_EQ(sim.Lifecycle.RecentFiles, QStringList{"/l/A.V5X"});
    EXPECT_EQ(sim.Lifecycle.Menu.ExitItemIndex, 19);
}

// A process id that no process has: a child that has ended and been reaped.
pid_t endedProcessId()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

// A save killed half-way leaves its temporary beside the project, which
// need not lie in the working folder: the start removes it there too once
// the recent list names the project, and leaves a running writer's alone.
TEST_F(StartUp, TheTemporaryOfAKilledSaveBesideARecentProjectIsRemoved)
{
    const QString elsewhere = tmp.makeFolder(QStringLiteral("elsewhere"));
    const QString project = elsewhere + QStringLiteral("/Mixer.V5X");
    tmp.writeFile(QStringLiteral("elsewhere/Mixer.V5X"), "x");
    const QString stale = project + QStringLiteral(".tmp") + QString::number(endedProcessId()) + QStringLiteral("-0");
    const QString running = project + QStringLiteral(".tmp") + QString::number(::getppid()) + QStringLiteral("-0");
    for (const QString &path : {stale, running}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/recentfs.txt"), (project + QStringLiteral("\r\n")).toUtf8());
    RecordingWindow window;
    StartUpOptions options;
    options.env = Environment::fromProcess();
    options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
    sim.conn.close();
    EXPECT_FALSE(runStartUp(sim, lifecycle, window, options).fatal);
    EXPECT_EQ(sim.Lifecycle.RecentFiles, QStringList{project});
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_TRUE(QFile::exists(project));
}

TEST_F(StartUp, ARecentListTooLargeToBeAListIsRefusedAndStartUpGoesOn)
{
    const QString list = tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/recentfs.txt"),
                                       QByteArray(kMaxRecentListBytes + 1, 'x'));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), u'\'' + list + QStringLiteral("' is larger than"));
    RecordingWindow window;
    StartUpOptions options;
    options.env = Environment::fromProcess();
    options.tagDatabaseFolder = tmp.filePath(QStringLiteral("db"));
    sim.conn.close();
    const StartUpReport report = runStartUp(sim, lifecycle, window, options);
    EXPECT_FALSE(report.fatal);
    EXPECT_TRUE(sim.Lifecycle.RecentFiles.isEmpty());
    ASSERT_FALSE(window.steps.empty());
    EXPECT_EQ(window.steps.back(), StartStep::TimerAndShow);
    EXPECT_TRUE(sim.conn.isOpen());
}

} // namespace
} // namespace varnholt::testing
