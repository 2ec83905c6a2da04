#include "simulator/app/mainwindow/filecommands.h"

#include "platform/clock/busyanswer.h"
#include "platform/clock/ticktimer.h"
#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"
#include "simulator/tags/definition/reservednames.h"
#include <QDir>
#include <QFileInfo>
#include "tests/simulator/files/lifecycle/lifecyclefixture.h"

namespace varnholt::testing {
namespace {

using platform::MsgAnswer;

class RecordingFileView : public FileMenuView {
public:
    explicit RecordingFileView(QWidget *window = nullptr) : window(window) {}
    void setViewerTimer(bool enabled) override { timer = enabled; }
    QWidget *ownerWindow() override { return window; }
    QWidget *window;
    void showNoProject() override { ++noProject; }
    void quitProgram() override
    {
        ++quits;
        if (onQuit)
            onQuit();
    }
    void showNewController() override { ++newController; }
    void hideIOMap() override
    {
        if (onHideIOMap)
            onHideIOMap();
    }
    std::function<void()> onQuit;
    std::function<void()> onHideIOMap;
    bool timer = true;
    int newController = 0;
    int noProject = 0;
    int quits = 0;
};

enum class Cmd { New, Open, Close, Exit };

struct SaveQuestionCase {
    const char *name;
    Cmd command;
    bool changed;
    MsgAnswer answer; // MsgAnswer::OK: no question expected
    bool writeFails;
    bool proceeds;     // the command went on past the question
    bool saveTried;    // a save under the project's path was tried first
    bool changedAfter; // FileChgd afterwards
};

void PrintTo(const SaveQuestionCase &c, std::ostream *os)
{
    *os << c.name;
}

const SaveQuestionCase kCases[] = {
    // name, command, changed, answer, write fails, proceeds, save tried, changed after
    {"NewUnchanged", Cmd::New, false, MsgAnswer::OK, false, true, false, false},
    {"NewYes", Cmd::New, true, MsgAnswer::Yes, false, true, true, false},
    {"NewNo", Cmd::New, true, MsgAnswer::No, false, true, false, true}, // changed until New Controller's OK
    {"NewCancel", Cmd::New, true, MsgAnswer::Cancel, false, false, false, true},
    {"NewYesSaveFails", Cmd::New, true, MsgAnswer::Yes, true, false, true, true},
    {"OpenUnchanged", Cmd::Open, false, MsgAnswer::OK, false, true, false, false},
    {"OpenYes", Cmd::Open, true, MsgAnswer::Yes, false, true, true, false},
    {"OpenNo", Cmd::Open, true, MsgAnswer::No, false, true, false, true},
    {"OpenCancel", Cmd::Open, true, MsgAnswer::Cancel, false, false, false, true},
    {"OpenYesSaveFails", Cmd::Open, true, MsgAnswer::Yes, true, false, true, true},
    {"CloseUnchanged", Cmd::Close, false, MsgAnswer::OK, false, true, false, false},
    {"CloseYes", Cmd::Close, true, MsgAnswer::Yes, false, true, true, false},
    {"CloseNo", Cmd::Close, true, MsgAnswer::No, false, true, false, false},
    {"CloseCancel", Cmd::Close, true, MsgAnswer::Cancel, false, false, false, true},
    {"CloseYesSaveFails", Cmd::Close, true, MsgAnswer::Yes, true, false, true, true},
    {"ExitUnchangedYes", Cmd::Exit, false, MsgAnswer::Yes, false, true, false, false},
    {"ExitUnchangedNo", Cmd::Exit, false, MsgAnswer::No, false, false, false, false},
    {"ExitYes", Cmd::Exit, true, MsgAnswer::Yes, false, true, true, false},
    {"ExitNo", Cmd::Exit, true, MsgAnswer::No, false, true, false, true},
    {"ExitCancel", Cmd::Exit, true, MsgAnswer::Cancel, false, false, false, true},
    {"ExitYesSaveFails", Cmd::Exit, true, MsgAnswer::Yes, true, false, true, true},
};

class FileMenuQuestions : public LifecycleFixture, public ::testing::WithParamInterface<SaveQuestionCase> {
protected:
    // The exit's wait for the worlds passes at once.
    platform::VirtualClock clock;
    RecordingFileView fileView{view.ownerWindow()};
    FileCommands commands{sim, lifecycle, controller, fileView};
};

TEST_P(FileMenuQuestions, AskAndActOnTheAnswer)
{
    const SaveQuestionCase &c = GetParam();
    const QString path = writeProject(QStringLiteral("Mixer.V5X"));
    sim.Lifecycle.PathToOpen = path;
    ASSERT_TRUE(lifecycle.OpenProject());
    ASSERT_FALSE(sim.Words.readName().trimmed().isEmpty()) << "the open names its project to the viewer";
    sim.FileChgd = c.changed;
    if (c.writeFails)
        files.writeError = QStringLiteral("Disk full.");

    const QString changed = QStringLiteral("File has changed. Do you want to save it?");
    if (c.answer != MsgAnswer::OK) {
        const QString title = c.command == Cmd::Close ? QStringLiteral("Save and Close File?")
                              : c.command == Cmd::Exit
                                  ? (c.changed ? QStringLiteral("Save File and Quit Varnholt?")
                                               : QStringLiteral("Quit Varnholt?"))
                                  : QStringLiteral("Save and Open File?");
        dialogs.expectBox(title, c.changed ? changed : QStringLiteral("Do you want to quit?"), c.answer);
    }
    if (c.writeFails)
        dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("Disk full."));
    if (c.command == Cmd::Open && c.proceeds)
        dialogs.expectOpenFile(std::nullopt);
    // Open takes the I/O map off the window before it asks anything.
    int asksBeforeTheMapWent = -1;
    fileView.onHideIOMap = [&] { asksBeforeTheMapWent = int(dialogs.boxes().size() + dialogs.fileRequests().size()); };

    switch (c.command) {
    case Cmd::New:
        commands.New();
        EXPECT_EQ(fileView.newController, c.proceeds ? 1 : 0);
        break;
    case Cmd::Open:
        commands.Open();
        EXPECT_EQ(dialogs.fileRequests().size(), c.proceeds ? 1 : 0);
        EXPECT_EQ(asksBeforeTheMapWent, 0);
        break;
    case Cmd::Close:
        commands.Close();
        EXPECT_EQ(fileView.noProject, c.proceeds ? 1 : 0);
        EXPECT_EQ(sim.ProjectName.isEmpty(), c.proceeds);
        EXPECT_EQ(sim.ProjectLoaded, !c.proceeds);
        break;
    case Cmd::Exit:
        EXPECT_EQ(commands.Exit(), c.proceeds);
        EXPECT_EQ(fileView.quits, c.proceeds ? 1 : 0);
        break;
    }
    EXPECT_EQ(files.written.contains(path), c.saveTried);
    EXPECT_EQ(sim.FileChgd, c.changedAfter);
    // Every question stands over the window, the save question as Exit's
    // quit question, at the File prompts' offset from the window's corner.
    if (c.answer != MsgAnswer::OK) {
        ASSERT_FALSE(dialogs.boxes().isEmpty());
        const platform::MessageBoxRequest &asked = dialogs.boxes().first();
        EXPECT_EQ(asked.owner, view.ownerWindow());
        EXPECT_EQ(asked.offsetX, 100);
        EXPECT_EQ(asked.offsetY, 80);
    }
    // A project that closes, alone or with the program, takes the viewer's
    // lab panel with it: VarnholtName is emptied; one that stays keeps it.
    if (c.command == Cmd::Close || c.command == Cmd::Exit)
        EXPECT_EQ(sim.Words.readName().trimmed().isEmpty(), c.proceeds) << sim.Words.readName().toStdString();
    // The viewer timer runs again unless the program is quitting.
    EXPECT_EQ(fileView.timer, !(c.command == Cmd::Exit && c.proceeds));
}

INSTANTIATE_TEST_SUITE_P(Table, FileMenuQuestions, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Records the panel files asked for; fails with error when set.
class RecordingPanelFile : public PanelFile {
public:
    FileResult SaveIO(const QString &path) override
    {
        paths << path;
        return error.isEmpty() ? FileResult{} : FileResult::failure(error);
    }
    QStringList paths;
    QString error;
};

class FileMenuSave : public LifecycleFixture {
protected:
    void SetUp() override
    {
        LifecycleFixture::SetUp();
        commands.setPanelFile(panel);
    }
    int cutRows()
    {
        return sim.conn.query(QStringLiteral("SELECT COUNT(*) AS n FROM Table00 WHERE Tagname = ?1"),
                              {kCutMarkerName.toString()})
            .rows[0][u"n"]
            .toInt();
    }
    void cutATag()
    {
        ASSERT_TRUE(sim.conn
                        .exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) "
                                             "VALUES (?1, ?1, ?2, 'DINT')"),
                              {kCutMarkerName.toString(), kControllerScope})
                        .ok);
    }
    // The exit's wait for the worlds passes at once.
    platform::VirtualClock clock;
    RecordingFileView fileView;
    RecordingPanelFile panel;
    FileCommands commands{sim, lifecycle, controller, fileView};
};

// Save and Save As drop a tag still cut and write the panel file beside the
// project; a cancelled or refused save does neither.
TEST_F(FileMenuSave, SavesDropTheCutTagAndWriteThePanelFileBesideTheProject)
{
    const QString path = writeProject(QStringLiteral("Mixer.V5X"));
    sim.Lifecycle.PathToOpen = path;
    ASSERT_TRUE(lifecycle.OpenProject());
    cutATag();
    sim.FileChgd = true;
    EXPECT_TRUE(commands.Save());
    EXPECT_EQ(cutRows(), 0);
    EXPECT_EQ(panel.paths, QStringList{sim.FilePathAlone + QStringLiteral("/Mixer.IO")});
    EXPECT_FALSE(sim.FileChgd);

    const QString other = QFileInfo(path).dir().filePath(QStringLiteral("Pump.V5X"));
    cutATag();
    dialogs.expectSaveFile(other);
    EXPECT_TRUE(commands.SaveAs());
    EXPECT_EQ(cutRows(), 0);
    EXPECT_EQ(panel.paths.last(), QFileInfo(other).dir().filePath(QStringLiteral("Pump.IO")));

    panel.paths.clear();
    sim.FileChgd = true;
    dialogs.expectSaveFile(std::nullopt);
    EXPECT_FALSE(commands.SaveAs());
    files.writeError = QStringLiteral("Disk full.");
    dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("Disk full."));
    EXPECT_FALSE(commands.Save());
    EXPECT_TRUE(panel.paths.isEmpty());
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(FileMenuSave, AFailedPanelFileIsShownWithItsReason)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Mixer.V5X"));
    ASSERT_TRUE(lifecycle.OpenProject());
    panel.error = QStringLiteral("Mixer.IO: permission denied");
    dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("Mixer.IO: permission denied"));
    EXPECT_TRUE(commands.Save()); // the project itself was written
}

TEST_F(FileMenuSave, CancelledSaveAsWritesNothingAndKeepsTheChange)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Mixer.V5X"));
    ASSERT_TRUE(lifecycle.OpenProject());
    sim.FileChgd = true;
    dialogs.expectSaveFile(std::nullopt);
    EXPECT_FALSE(commands.SaveAs());
    EXPECT_TRUE(files.written.isEmpty());
    EXPECT_TRUE(sim.FileChgd);
}

// The viewer timer is the only watch on the viewer's hand-overs: a save,
// a Save As or a declined Exit while the controller runs leaves it running,
// so a later lab link is still taken.
TEST_F(FileMenuSave, TheViewerIsStillAnsweredAfterACommandWhileOnline)
{
    const QString path = writeProject(QStringLiteral("Mixer.V5X"));
    sim.Lifecycle.PathToOpen = path;
    ASSERT_TRUE(lifecycle.OpenProject());
    controller.online = true;
    EXPECT_TRUE(commands.Save());
    EXPECT_TRUE(fileView.timer) << "Save";
    dialogs.expectSaveFile(QFileInfo(path).dir().filePath(QStringLiteral("Pump.V5X")));
    EXPECT_TRUE(commands.SaveAs());
    EXPECT_TRUE(fileView.timer) << "Save As";
    dialogs.expectBox(QStringLiteral("Quit Varnholt?"), QStringLiteral("Do you want to quit?"), MsgAnswer::No);
    EXPECT_FALSE(commands.Exit());
    EXPECT_TRUE(fileView.timer) << "Exit declined";
    EXPECT_TRUE(controller.online);
}

TEST_F(FileMenuSave, ViewerQuitAsksNothingAndSavesNothing)
{
    sim.FileChgd = true;
    EXPECT_TRUE(commands.Exit(true));
    EXPECT_EQ(fileView.quits, 1);
    EXPECT_TRUE(files.written.isEmpty());
}

// A quit while the controller runs ends the scan with the worlds' words: a
// rung that ran after them would switch an output word on again for the
// world to see.
TEST_F(FileMenuSave, AQuitWhileTheControllerRunsRunsNoRungAfterTheWordsAreCleared)
{
    controller.online = true;
    sim.ScanningIsOn = true;
    EXPECT_TRUE(commands.Exit(true));
    EXPECT_FALSE(sim.ScanningIsOn);
    EXPECT_TRUE(sim.Lifecycle.SkipValueSave);
}

// The controller stand-in that stops the worlds as the worlds menu does:
// outputs cleared and VarnholtZZ off; it notes the time it was asked.
class StoppingWorlds : public LifecycleControllerStandIn {
public:
    explicit StoppingWorlds(Simulator &sim) : m_sim(sim) {}
    void CloseWorlds() override
    {
        LifecycleControllerStandIn::CloseWorlds();
        m_sim.Words.ClearOutputs();
        m_sim.Words.writeInt(shared::WordId::ZZ, 0);
        closedAt = platform::clock().ticks();
    }
    std::uint32_t closedAt = 0;

private:
    Simulator &m_sim;
};

// Leaving: the worlds are told to stop; for a second the words stay, so a
// running world sees VarnholtZZ off at its next poll; then every word is
// unmapped and the tag database closed, and only then do the windows go.
// A second request to quit meanwhile (the close box) asks nothing again.
TEST_F(FileMenuSave, LeavingGivesTheWorldsASecondBeforeTheWordsAndTheDatabaseGo)
{
    StoppingWorlds worlds(sim);
    FileCommands leave{sim, lifecycle, worlds, fileView};
    sim.Words.writeInt(shared::WordId::ZZ, 256); // a world runs
    platform::ipc::SharedWord worldsZZ = platform::ipc::SharedWord::open(words.prefix(), "VarnholtZZ", 4);
    ASSERT_TRUE(worldsZZ.isMapped());

    struct Look {
        std::uint32_t at = 0;
        std::optional<std::uint32_t> zz;
        bool wordsMapped = false;
        bool databaseOpen = false;
        bool inputHeld = false;
        bool secondExit = false;
        int quits = 0;
    };
    std::optional<Look> duringWait;
    platform::TickTimer poll; // the world's poll, 0.1 s into the wait
    poll.setSingleShot(true);
    QObject::connect(&poll, &platform::TickTimer::timeout, [&] {
        duringWait = Look{platform::clock().ticks(), worldsZZ.read32(), sim.Words.isOpen(shared::WordId::ZZ),
                          sim.conn.isOpen(), platform::answering(), leave.Exit(), fileView.quits};
    });
    std::optional<Look> atQuit;
    fileView.onQuit = [&] {
        bool anyMapped = false;
        for (const shared::WordInfo &info : shared::kWords)
            anyMapped = anyMapped || sim.Words.isOpen(info.id);
        atQuit = Look{platform::clock().ticks(), std::nullopt, anyMapped, sim.conn.isOpen(), false, false, 0};
    };

    dialogs.expectBox(QStringLiteral("Quit Varnholt?"), QStringLiteral("Do you want to quit?"), MsgAnswer::Yes);
    clock.setTicks(5000);
    poll.start(100);
    EXPECT_TRUE(leave.Exit());
    dialogs.verifyAllShown(); // the second Exit asked nothing

    EXPECT_TRUE(sim.Lifecycle.Quitting);
    EXPECT_EQ(worlds.worldsClosed, 1);
    EXPECT_EQ(worlds.closedAt, 5000u);
    ASSERT_TRUE(duringWait);
    EXPECT_EQ(duringWait->at, 5100u);
    EXPECT_EQ(duringWait->zz, std::optional<std::uint32_t>(0u)) << "the world reads the shutdown word";
    EXPECT_TRUE(duringWait->wordsMapped);
    EXPECT_TRUE(duringWait->databaseOpen);
    EXPECT_TRUE(duringWait->inputHeld) << "a click in the wait would run a menu command of a program quitting";
    EXPECT_TRUE(duringWait->secondExit);
    EXPECT_EQ(duringWait->quits, 0);
    ASSERT_TRUE(atQuit);
    EXPECT_EQ(atQuit->at, 6000u) << "one second after the worlds were told";
    EXPECT_FALSE(atQuit->wordsMapped);
    EXPECT_FALSE(atQuit->databaseOpen);
    EXPECT_EQ(fileView.quits, 1);
}

TEST_F(FileMenuSave, ImportedProjectAsksBeforeReplacingItsTwin)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Mixer.V5X"));
    ASSERT_TRUE(lifecycle.OpenProject());
    // Now as if imported from Mixer.RSL beside it: its twin is that file.
    sim.Lifecycle.RSLOpen = true;
    sim.ProjFilePath = sim.FilePathAlone + QStringLiteral("/Mixer.RSL");
    sim.ProjFileName = QStringLiteral("Mixer.RSL");
    sim.FileChgd = true;
    dialogs.expectBox(QStringLiteral("Save RSL as V5X and Overwrite File?"),
                      QStringLiteral("V5X File already exists. Do you want to overwrite it?"), MsgAnswer::No);
    EXPECT_FALSE(commands.Save());
    EXPECT_TRUE(files.written.isEmpty());
    EXPECT_TRUE(sim.FileChgd);
}

} // namespace
} // namespace varnholt::testing
