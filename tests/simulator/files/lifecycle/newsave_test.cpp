#include "lifecyclefixture.h"

#include "platform/clock/busyanswer.h"
#include "tests/support/waits.h"

namespace varnholt::testing {
namespace {

using platform::MsgAnswer;

const QString kReplace = QStringLiteral("File already exists. Do you want to replace it?");
const QString kReplaceTitle = QStringLiteral("Save and Replace File?");

class NewProject : public LifecycleFixture {};

TEST_F(NewProject, BuildsTheFixedProjectWithTheModuleTags)
{
    QString folder = tmp.makeFolder(QStringLiteral("Labs"));
    ASSERT_TRUE(lifecycle.FileNewLines(folder, QStringLiteral("Mixer")));
    lifecycle.SetProjName(QStringLiteral("Mixer"));
    EXPECT_EQ(sim.ProjFilePath, folder + QStringLiteral("/Mixer.V5X"));
    EXPECT_EQ(sim.FilePathAlone, folder);
    EXPECT_EQ(view.caption, u"  Varnholt  -  Mixer in Mixer.V5X");
    EXPECT_TRUE(sim.ProjectLoaded);
    EXPECT_FALSE(sim.Lifecycle.CreatingNew);

    ASSERT_EQ(sim.TaskData.size(), 2u);
    EXPECT_EQ(sim.TaskData[0][taskfield::Name], u"MainTask");
    EXPECT_EQ(sim.TaskData[0][taskfield::Priority], u"10");
    EXPECT_EQ(sim.TaskData[0][taskfield::Watchdog], u"500");
    EXPECT_EQ(sim.TaskData[1][taskfield::ScheduledProgram], u"MainProgram");
    ASSERT_EQ(sim.ProgData.size(), 3u);
    EXPECT_EQ(sim.ProgData[0][progfield::MainRoutine], u"MainRoutine");
    EXPECT_EQ(sim.ProgData[1][progfield::RoutName], u"MainRoutine");
    EXPECT_EQ(sim.ProgData[1][progfield::RoutType], u"RLL");
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], u";");
    EXPECT_EQ(sim.ProgData[2][progfield::RungNumber], u"0");
    // One base tag per module of the fixed chassis.
    EXPECT_EQ(rowsOf(QStringLiteral("Table00")), 8);
    // New reads no file and leaves the list alone; the word waits for the next step.
    EXPECT_TRUE(sim.Lifecycle.RecentFiles.isEmpty());
    EXPECT_TRUE(dialogs.fileRequests().isEmpty());

    // The element grid: the empty rung and the routine's end rung.
    const LadderGrid &lads = sim.Routines.LADS;
    EXPECT_EQ(lads.cell(1, 1, 0, 1).toStdString(), "ZQH,");
    EXPECT_TRUE(lads.cell(1, 1, 1, 1).startsWith(QStringLiteral("END")));

    lifecycle.LoadAutoDontRun();
    EXPECT_EQ(view.opened, u"MainProgram/MainRoutine");
    EXPECT_EQ(sim.Routines.Organizer.CurrentProg, 1);
    EXPECT_EQ(sim.Routines.Organizer.CurrentRout, 1);
    EXPECT_EQ(sim.Words.readName().trimmed(), sim.ProjFilePath);
}

TEST_F(NewProject, AnExistingFileIsReplacedOnlyWhenTheStudentSaysSo)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Mixer.V5X"));
    ASSERT_TRUE(lifecycle.OpenProject());
    const int worldsClosed = controller.worldsClosed; // the open stopped the world before it
    QString folder; // empty: the open project's folder
    dialogs.expectBox(kReplaceTitle, kReplace, MsgAnswer::No);
    EXPECT_FALSE(lifecycle.FileNewLines(folder, QStringLiteral("Mixer")));
    EXPECT_EQ(folder, ladders());
    EXPECT_EQ(sim.ProgData[0][progfield::ProgName], u"Mixer");

    dialogs.expectBox(kReplaceTitle, kReplace, MsgAnswer::Yes);
    EXPECT_TRUE(lifecycle.FileNewLines(folder, QStringLiteral("Mixer")));
    EXPECT_EQ(sim.ProgData[0][progfield::ProgName], u"MainProgram");
    EXPECT_EQ(FakeProjectFiles::contents(ladders() + QStringLiteral("/Mixer.V5X")), "<Project/>");
    EXPECT_EQ(controller.worldsClosed, worldsClosed + 1) << "only the replacing New stops the running world";
}

class SaveAs : public LifecycleFixture {
protected:
    void SetUp() override
    {
        LifecycleFixture::SetUp();
        QString folder = ladders();
        ASSERT_TRUE(lifecycle.FileNewLines(folder, QStringLiteral("Pump")));
        lifecycle.SetProjName(QStringLiteral("Pump"));
        sim.FileChgd = true;
    }
    void expectNamesKept()
    {
        EXPECT_EQ(sim.ProjectName, u"Pump");
        EXPECT_EQ(sim.ProjFilePath, ladders() + QStringLiteral("/Pump.V5X"));
        EXPECT_EQ(sim.FilePathAlone, ladders());
        EXPECT_TRUE(sim.FileChgd);
    }
};

TEST_F(SaveAs, WritesTheChosenFileAndFollowsIt)
{
    const QString path = tmp.makeFolder(QStringLiteral("Labs")) + QStringLiteral("/Pump_1.V5X");
    dialogs.expectSaveFile(path);
    ASSERT_TRUE(lifecycle.SaveProjectAs());
    const platform::FileDialogRequest &request = dialogs.fileRequests().first();
    EXPECT_EQ(request.title, u"Save As");
    EXPECT_EQ(request.filters, QStringList{"Ladder Circuits (*.V5X)|*.V5X|L5X Circuits (*.L5X)|*.L5X"});
    EXPECT_EQ(request.fileName, u"Pump");
    EXPECT_EQ(files.written, QStringList{path});
    EXPECT_EQ(sim.ProjectName, u"Pump_1");
    EXPECT_EQ(sim.ProjFileName, u"Pump_1.V5X");
    EXPECT_EQ(sim.FilePathAlone, tmp.filePath(QStringLiteral("Labs")));
    EXPECT_FALSE(sim.FileChgd);
    EXPECT_EQ(view.caption, u"  Varnholt  -  Pump_1 in Pump_1.V5X");
    EXPECT_EQ(sim.Lifecycle.RecentFiles, QStringList{path});
    // The list made by this save: its one entry captioned with its whole
    // path, and the entry ended by one line end.
    EXPECT_EQ(sim.Lifecycle.Menu.items.value(17), QStringLiteral("&1 ") + path);
    EXPECT_EQ(QString::fromUtf8(tmp.readFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/recentfs.txt"))),
              path + QStringLiteral("\r\n"));
}

TEST_F(SaveAs, TheNameRule)
{
    struct Case {
        QString name;
        const char *message; // nullptr: accepted
    };
    const Case cases[] = {
        {QString(40, u'A'), nullptr},
        {QString(41, u'A'), "Name too long."},
        {"1Pump", nullptr},
        {"Pump_", nullptr},
        {"Pump__1", "Name is invalid."},
        {"Pump-1", "Name is invalid."},
        {"My.Pump", "Name is invalid."},
        {"Pump 1", "Name is invalid."},
    };
    for (const Case &c : cases) {
        const QString file = c.name + QStringLiteral(".V5X");
        dialogs.expectSaveFile(ladders() + u'/' + file);
        if (c.message)
            dialogs.expectBox(QStringLiteral("Varnholt"),
                              QStringLiteral("Failed to save the project as '%1'     \r\n%2").arg(file, QLatin1String(c.message)),
                              platform::MsgButtons::OK, platform::MsgIcon::Question, MsgAnswer::OK);
        files.written.clear();
        sim.FileChgd = true;
        const bool saved = lifecycle.SaveProjectAs();
        EXPECT_EQ(saved, c.message == nullptr) << c.name.toStdString();
        EXPECT_EQ(files.written.isEmpty(), c.message != nullptr) << c.name.toStdString();
        if (c.message) {
            EXPECT_TRUE(sim.FileChgd) << c.name.toStdString();
        }
    }
    ASSERT_FALSE(dialogs.boxes().isEmpty());
    EXPECT_EQ(dialogs.boxes().first().owner, view.ownerWindow());
    EXPECT_EQ(dialogs.boxes().first().offsetX, 100);
    EXPECT_EQ(dialogs.boxes().first().offsetY, 80);
}

TEST_F(SaveAs, CancelAndNoToReplaceKeepTheNames)
{
    dialogs.expectSaveFile(std::nullopt);
    EXPECT_FALSE(lifecycle.SaveProjectAs());
    expectNamesKept();

    const QString existing = writeProject(QStringLiteral("Other.V5X"));
    dialogs.expectSaveFile(existing).expectBox(kReplaceTitle, kReplace, MsgAnswer::No);
    EXPECT_FALSE(lifecycle.SaveProjectAs());
    expectNamesKept();
    EXPECT_TRUE(files.written.isEmpty());
}

// Online the tag values live in memory: a save takes them into the tag
// database first, so the file holds what the student sees.
TEST_F(SaveAs, SavedOnlineTheFileTakesTheRunsValues)
{
    const QString path = ladders() + QStringLiteral("/Pump_3.V5X");
    controller.online = true;
    dialogs.expectSaveFile(path);
    ASSERT_TRUE(lifecycle.SaveProjectAs());
    EXPECT_EQ(controller.runValuesWritten, 1);
    EXPECT_EQ(files.written, QStringList{path});
    // Offline the database holds them already.
    controller.online = false;
    sim.Lifecycle.SaveToCurrentPath = true;
    ASSERT_TRUE(lifecycle.SaveProjectAs());
    EXPECT_EQ(controller.runValuesWritten, 1);
    // Values that cannot be taken leave the file as it was.
    controller.online = true;
    controller.runValuesError = QStringLiteral("database is locked");
    sim.FileChgd = true;
    sim.Lifecycle.SaveToCurrentPath = true;
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Failed to save the project as 'Pump_3.V5X'     \r\nThe tag values of the run "
                                     "could not be taken into it: database is locked"));
    EXPECT_FALSE(lifecycle.SaveProjectAs());
    EXPECT_EQ(files.written.size(), 2);
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(SaveAs, AFailedWriteIsShownAndTheProjectStaysChanged)
{
    files.writeError = QStringLiteral("No space left on device");
    const QString path = ladders() + QStringLiteral("/Pump_2.V5X");
    dialogs.expectSaveFile(path).expectBox(
        QStringLiteral("Varnholt"), QStringLiteral("Failed to save the project as 'Pump_2.V5X'     \r\nNo space left on device"));
    EXPECT_FALSE(lifecycle.SaveProjectAs());
    expectNamesKept();
    EXPECT_TRUE(sim.Lifecycle.RecentFiles.isEmpty());
}

// A save of a large project takes seconds: the status line says what is
// saved while it lasts and counts its seconds, and the window answers the
// window system from the save's loops; the line is given back once the save
// ends, saved or not.
TEST_F(SaveAs, ALongSaveCountsItsSecondsAndTheWindowAnswers)
{
    const QString saving = QStringLiteral("Saving Pump_4.V5X ...");
    int answersBefore = 0;
    files.whileWriting = [&] {
        EXPECT_EQ(view.progress, QStringList{saving});
        answersBefore = view.answers;
        // The save's loops call answerIfDue(), as the writer's rows do.
        EXPECT_TRUE(testsupport::waitUntil("the status line counts the save's seconds", [&] {
            platform::answerIfDue();
            return view.progress.size() >= 2;
        }));
    };
    const QString path = ladders() + QStringLiteral("/Pump_4.V5X");
    dialogs.expectSaveFile(path);
    ASSERT_TRUE(lifecycle.SaveProjectAs());
    EXPECT_EQ(answersBefore, 0);
    EXPECT_GE(view.answers, 2); // every answer due, not the first alone
    ASSERT_EQ(view.progress.size(), 3);
    EXPECT_TRUE(view.progress[1].startsWith(saving + u' ')) << view.progress[1].toStdString();
    EXPECT_TRUE(view.progress[1].endsWith(QStringLiteral(" s"))) << view.progress[1].toStdString();
    EXPECT_EQ(view.progress.back(), QString());

    // A failed write gives the line back too.
    view.progress.clear();
    files.whileWriting = {};
    files.writeError = QStringLiteral("No space left on device");
    sim.FileChgd = true;
    sim.Lifecycle.SaveToCurrentPath = true;
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Failed to save the project as 'Pump_4.V5X'     \r\nNo space left on device"));
    EXPECT_FALSE(lifecycle.SaveProjectAs());
    EXPECT_EQ(view.progress, (QStringList{saving, QString()}));
}

TEST_F(SaveAs, SaveAsKeepsAnEntryThatDiffersInCase)
{
    tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/recentfs.txt"),
                  (ladders() + QStringLiteral("/pump_1.v5x\r\n\r\n")).toUtf8());
    dialogs.expectSaveFile(ladders() + QStringLiteral("/Pump_1.V5X"));
    ASSERT_TRUE(lifecycle.SaveProjectAs());
    EXPECT_EQ(sim.Lifecycle.RecentFiles,
              (QStringList{ladders() + QStringLiteral("/Pump_1.V5X"), ladders() + QStringLiteral("/pump_1.v5x")}));
}

TEST_F(SaveAs, ANameWithoutExtensionTakesTheChosenType)
{
    dialogs.expectSaveFile(ladders() + QStringLiteral("/Pump_3"), 2);
    ASSERT_TRUE(lifecycle.SaveProjectAs());
    EXPECT_EQ(files.written, QStringList{ladders() + QStringLiteral("/Pump_3.L5X")});
}

} // namespace
} // namespace varnholt::testing
