/*
 * Runs the project-opening commands against the shared sim state, with queued dialog answers and
 * with view, controller and files objects that record what was done. A test sets
 * sim.Lifecycle.PathToOpen and calls OpenProject(), or goes through openFromDialog() or
 * openRecent(), and then reads sim to see which project is in place. A file refused by its check
 * leaves the open project alone, while one that fails later, after the reset, leaves none.
 * Commands given while the controller is online inside a WaitGuard are deferred, and runDeferred()
 * carries them out once the guard is gone.
 */
#include "tests/support/sourcefile.h"
#include "lifecyclefixture.h"

#include "platform/clock/wait.h"
#include "simulator/tags/values/symbols.h"

#include <QDir>
#include <QFileInfo>

namespace varnholt::testing {
namespace {

using platform::MsgAnswer;

// The tests rely on openFirst() leaving First as the only entry of RecentFiles. nameWord() reads
// the name word back from sim.Words, without the blanks around it, so a test can compare it
// directly with a path.
class OpenProject : public LifecycleFixture {
protected:
    // A project open before the test's command, to see what survives.
    void openFirst()
    {
        sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("First.V5X"));
        // ASSERT_ macros leave the function they stand in with a plain return, so this helper has
        // to return void.
        ASSERT_TRUE(lifecycle.OpenProject());
        ASSERT_EQ(sim.ProjectName, u"First");
    }
    QString nameWord() { return sim.Words.readName().trimmed(); }
};

TEST_F(OpenProject, TheDialogOpensAProjectListsItAndTellsTheViewer)
{
    const QString path = writeProject(QStringLiteral("Tank.V5X"));
    dialogs.expectOpenFile(path);
    lifecycle.openFromDialog();
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    const platform::FileDialogRequest &request = dialogs.fileRequests().first();
    EXPECT_EQ(request.title, u"Open/Import Project");
    // One filter entry holds all three patterns: the bar parts its label from them, and semicolons
    // part the patterns from each other.
    EXPECT_EQ(request.filters, QStringList{"Ladder Circuits|*.V5X;*.RSL;*.L5X"});
    EXPECT_EQ(request.initialFolder, ladders());

    // The three names differ in extent: ProjectName is the file name without its ending (Tank),
    // ProjFileName has the ending (Tank.V5X) and ProjFilePath is the whole path.
    EXPECT_TRUE(sim.ProjectLoaded);
    EXPECT_EQ(sim.ProjectName, u"Tank");
    EXPECT_EQ(sim.ProjFileName, u"Tank.V5X");
    EXPECT_EQ(sim.ProjFilePath, path);
    EXPECT_FALSE(sim.Lifecycle.RSLOpen);
    EXPECT_EQ(sim.Lifecycle.RecentFiles, QStringList{path});
    EXPECT_EQ(nameWord(), path);
    // The continuous task's first program, not the periodic task's.
    EXPECT_EQ(view.opened, u"Mixer/Fill");
    EXPECT_EQ(view.caption, u"  Varnholt  -  Tank in Tank.V5X");
    EXPECT_FALSE(controller.online);
}

TEST_F(OpenProject, CancelAMissingFileOrARefusedFileLeaveTheOpenProject)
{
    openFirst();
    const QString notXml = writeProject(QStringLiteral("Broken.V5X"), "not a project");
    // The three answers stop at different points: nullopt is a cancelled dialog, Gone.V5X is a
    // path no test wrote, and Broken.V5X exists but its text is refused.
    const std::optional<QString> answers[] = {std::nullopt, ladders() + QStringLiteral("/Gone.V5X"), notXml};
    // Nothing is set up again between the rounds, so each answer has to leave the state fit for
    // the next one.
    for (const auto &answer : answers) {
        dialogs.expectOpenFile(answer);
        lifecycle.openFromDialog();
        EXPECT_EQ(sim.ProjectName, u"First");
        EXPECT_TRUE(sim.ProjectLoaded);
        EXPECT_EQ(sim.ProgData[0][progfield::ProgName], u"Mixer");
        // Still one entry, so neither the missing nor the refused path was listed.
        EXPECT_EQ(sim.Lifecycle.RecentFiles.size(), 1);
        EXPECT_EQ(nameWord(), sim.ProjFilePath);
    }
}

// The status line tells each stage of an open, from before the file's check
// (which reads the whole file) to its last step, and is given back whether
// the check and the read went well or not.
TEST_F(OpenProject, TheStatusLineFollowsTheOpenAndIsGivenBack)
{
    // The last entry has no %1, so arg() hands it back as it is; it marks the moment the line is
    // given back.
    const QStringList stages = {QStringLiteral("Opening %1..."),
                                QStringLiteral("Reading %1: tags, programs and tasks..."),
                                QStringLiteral("Opening %1: building the ladder..."), QString()};
    // The list is taken by value, so filling in a file name leaves stages unfilled for the next
    // case.
    auto named = [](QStringList list, const QString &file) {
        for (QString &s : list)
            s = s.arg(file);
        return list;
    };
    struct Case {
        const char *file;
        QByteArray text;
        QStringList expected;
    };
    // The text decides how far an open gets. Tank.V5X passes through all four stages; Broken.V5X
    // is refused by the check, so "Reading" never appears and only stages 0 and 3 are expected.
    const Case cases[] = {
        {"Tank.V5X", "<Project/>", named(stages, QStringLiteral("Tank.V5X"))},
        // Refused after the reset: no ladder is built, the line is given back.
        {"Damaged.V5X", "<Project damaged>", named({stages[0], stages[1], stages[3]}, QStringLiteral("Damaged.V5X"))},
        {"Broken.V5X", "not a project", named({stages[0], stages[3]}, QStringLiteral("Broken.V5X"))},
    };
    for (const Case &c : cases) {
        // The view adds to one list across opens, so without this the second case would also see
        // the four lines of the first.
        view.progress.clear();
        sim.Lifecycle.PathToOpen = writeProject(QString::fromLatin1(c.file), c.text);
        (void)lifecycle.OpenProject();
        EXPECT_EQ(view.progress, c.expected) << c.file;
    }
}

TEST_F(OpenProject, AFileThatFailsToReadLeavesAnEmptyProjectNotListed)
{
    // First is opened so that there is something to lose: this failure comes after the reset, and
    // the old project does not come back.
    openFirst();
    const QString damaged = writeProject(QStringLiteral("Damaged.V5X"), "<Project damaged>");
    sim.Lifecycle.PathToOpen = damaged;
    EXPECT_FALSE(lifecycle.OpenProject());
    EXPECT_FALSE(sim.ProjectLoaded);
    EXPECT_TRUE(sim.ProjFilePath.isEmpty());
    // An empty project is one blank row, not an empty table, so code that reads row 0 still finds
    // one.
    EXPECT_EQ(sim.ProgData.size(), 1u);
    EXPECT_TRUE(sim.ProgData[0][progfield::ProgName].isEmpty());
    // The one entry left is First, which stays listed although it is no longer open.
    EXPECT_EQ(sim.Lifecycle.RecentFiles.size(), 1);
    EXPECT_FALSE(sim.Lifecycle.RecentFiles.contains(damaged));
    // The viewer still sees the project that was open last, not the damaged file.
    EXPECT_NE(nameWord(), damaged);
}

// A read that fails once the open project was given up (the file changed
// after its check) leaves nothing to edit or save: the window shows no
// project, and a Save never writes a file without a name.
TEST_F(OpenProject, AFailureAfterTheResetLeavesTheWindowEmpty)
{
    openFirst();
    // The changed flag brings up the save question; answering No lets the command go on to the
    // file without saving.
    sim.FileChgd = true;
    dialogs.expectBox(QStringLiteral("Save and Open File?"), QStringLiteral("File has changed. Do you want to save it?"),
                      MsgAnswer::No);
    dialogs.expectOpenFile(writeProject(QStringLiteral("Damaged.V5X"), "<Project damaged>"));
    lifecycle.openFromDialog();
    EXPECT_FALSE(sim.ProjectLoaded);
    EXPECT_EQ(view.noProjectShown, 1);
    // The dropped changes belonged to First, so with no project left nothing counts as changed.
    EXPECT_FALSE(sim.FileChgd);

    // Save asks where, as Save As does; no message names an empty file.
    files.written.clear();
    // Cancelling this dialog must end the save with false and no file written. The list of written
    // files was emptied first, so an entry found later could come only from this save.
    dialogs.expectSaveFile(std::nullopt);
    // This flag asks for a plain Save to the current path, but ProjFilePath is empty after the
    // failed open, so the save dialog has to come up all the same.
    sim.Lifecycle.SaveToCurrentPath = true;
    EXPECT_FALSE(lifecycle.SaveProjectAs());
    dialogs.verifyAllShown();
    EXPECT_TRUE(files.written.isEmpty());
    for (const platform::MessageBoxRequest &box : dialogs.boxes())
        EXPECT_FALSE(box.text.contains(QStringLiteral("''")) || box.text.contains(QStringLiteral("Cannot replace")));
}

TEST_F(OpenProject, TagsOfTheLastProjectThatCannotBeRemovedAreReportedAndTheOpenGoesOn)
{
    openFirst();
    // The row gives the trigger below something to act on: SQLite fires it for each row deleted,
    // so a DELETE that matches no row would succeed.
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0) VALUES ('Level', ?)"),
                              {kControllerScope}));
    // RAISE(ABORT) makes the DELETE fail with the given text, which is how a disk error is brought
    // about here. A TEMP trigger belongs to this connection alone and goes with it.
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("CREATE TEMP TRIGGER keep BEFORE DELETE ON Table00 "
                                             "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("The tags of the last project could not be removed from the tag "
                                               "database:\r\n"));
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Second.V5X"));
    // The leftover tags are reported in one box, yet the open still returns true and Second
    // becomes the project.
    EXPECT_TRUE(lifecycle.OpenProject());
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_TRUE(dialogs.boxes().first().text.contains(u"disk I/O error"));
    EXPECT_EQ(dialogs.boxes().first().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(sim.ProjectName, u"Second");
    EXPECT_TRUE(sim.ProjectLoaded);
}

TEST_F(OpenProject, ARecentItemAsksToSaveAChangedProjectFirst)
{
    openFirst();
    const QString second = writeProject(QStringLiteral("Second.V5X"));
    sim.Lifecycle.PathToOpen = second;
    ASSERT_TRUE(lifecycle.OpenProject());
    sim.FileChgd = true;
    dialogs.expectBox(QStringLiteral("Save and Open File?"), QStringLiteral("File has changed. Do you want to save it?"),
                      MsgAnswer::Cancel);
    // Entries count from 1 with the latest first: after the two opens Second is 1 and First is 2.
    lifecycle.openRecent(2);
    EXPECT_EQ(sim.ProjectName, u"Second");

    dialogs.expectBox(QStringLiteral("Save and Open File?"), QStringLiteral("File has changed. Do you want to save it?"),
                      MsgAnswer::Yes);
    // The number is still 2 because the Cancel left the list in its order. Yes saves Second to its
    // own path before First replaces it, so exactly that one path is in files.written.
    lifecycle.openRecent(2);
    EXPECT_EQ(files.written, QStringList{second});
    EXPECT_EQ(sim.ProjectName, u"First");
    EXPECT_FALSE(sim.FileChgd);
}

TEST_F(OpenProject, AnRslFileIsImportedIntoTheTablesAndTheTagDatabase)
{
    // The path is worked out from this source file's place, so the test does not depend on the
    // folder it is started in.
    QFile fixture(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/rsl/mixer.RSL")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // The bytes are kept to compare at the end, when the import and the save must have left the
    // file as it was.
    const QByteArray original = fixture.readAll();
    // The ending is in small letters here, so the kind of file has to be recognised whatever its
    // case.
    const QString path = writeProject(QStringLiteral("old.rsl"), original);
    sim.Lifecycle.PathToOpen = path;
    ASSERT_TRUE(lifecycle.OpenProject());
    EXPECT_TRUE(sim.Lifecycle.RSLOpen);
    EXPECT_TRUE(sim.ProjectLoaded);
    EXPECT_EQ(sim.ProgData[0][progfield::MainRoutine], u"LAD2");
    EXPECT_EQ(view.opened, u"MainProgram/LAD2");
    EXPECT_EQ(sim.Routines.Organizer.CurrentRout, 1);
    EXPECT_EQ(sim.Routines.LADS.routineCount(1), 3); // LAD2, SBR10, SBR3
    // A cell holds the instruction and its operand joined by a comma. The operand is the symbol
    // Start_Button; FindBaseTag() below leads from it to the address Local:1:I.Data.0.
    EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 1).toStdString(), "XIC,Start_Button");
    // The timer file has its fixed size.
    const auto t4 = sim.conn.query(QStringLiteral("SELECT DataType0 AS d FROM Table00 WHERE Tagname = 'T4'"));
    // This has to be an ASSERT: with no row found, rows[0] in the next line would read past the
    // end.
    ASSERT_FALSE(t4.empty());
    EXPECT_EQ(t4.rows[0][u"d"].toStdString(), "TIMER[30]");
    EXPECT_GT(rowsOf(QStringLiteral("Table01")), 0);
    // The symbols are aliases of their addresses.
    const auto alias = sim.conn.query(QStringLiteral("SELECT AliasFor0 AS a FROM Table00 WHERE Tagname = 'Tank_level_'"));
    ASSERT_FALSE(alias.empty());
    EXPECT_EQ(alias.rows[0][u"a"].toStdString(), "N7[0]");
    EXPECT_EQ(FindBaseTag(sim.Tags.Symbols, QStringLiteral("Start_Button")).toStdString(), "Local:1:I.Data.0");

    // Saved beside it as .V5X; the .RSL file is not touched.
    sim.Lifecycle.SaveToCurrentPath = true;
    ASSERT_TRUE(lifecycle.SaveProjectAs());
    // No save dialog is queued: old.rsl becomes old.V5X in the same folder, and from then on the
    // project counts as a .V5X one, with RSLOpen false.
    EXPECT_EQ(files.written, QStringList{ladders() + QStringLiteral("/old.V5X")});
    EXPECT_EQ(sim.ProjFileName, u"old.V5X");
    EXPECT_FALSE(sim.Lifecycle.RSLOpen);
    EXPECT_EQ(FakeProjectFiles::contents(path), original);
}

TEST_F(OpenProject, TheKindOfFileFollowsItsNameNotItsFolder)
{
    // The folder's name ends in .V5X and the file's in .RSL, so a search for .V5X anywhere in the
    // path would pick the wrong reader. The text is one rung with a single OTE, the END rung and
    // tables without entries.
    const QString path = tmp.writeFile(QStringLiteral("Labs.V5X/Plant.RSL"),
                                       "FILE,LAD 2\r\nSOR,0 OTE,O:2/0 EOR,0\r\nSOR,1 END,1\r\nBTBL\r\nNTBL\r\nFTBL\r\nSYMBOLS\r\n");
    sim.Lifecycle.PathToOpen = path;
    ASSERT_TRUE(lifecycle.OpenProject());
    // The check made for .V5X files must not run on an .RSL file.
    EXPECT_TRUE(files.checked.isEmpty());
    EXPECT_TRUE(sim.Lifecycle.RSLOpen);
    // The address is rewritten on import: O:2/0 becomes Local:2:O.Data.0, with the 2 and the 0
    // carried over.
    EXPECT_EQ(sim.ProgData[2][progfield::RungText].toStdString(), "OTE(Local:2:O.Data.0);");
}

TEST_F(OpenProject, ATruncatedRslFileOpensWithAReport)
{
    // The text stops inside rung 0, before the EOR that would close it.
    const QString path = writeProject(QStringLiteral("cut.RSL"), "FILE,LAD 2\r\nSOR,0 XIC,I:1/0 OTE,O:2/0");
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Rung 0 of LAD2 has no end marker."));
    sim.Lifecycle.PathToOpen = path;
    EXPECT_TRUE(lifecycle.OpenProject());
    // The problems stay readable after the box has closed, although the open itself succeeded.
    EXPECT_FALSE(lifecycle.lastImportProblems().isEmpty());
}

TEST_F(OpenProject, CommandsInsideAWaitAreRefusedAndDuringAScanDeferred)
{
    openFirst();
    const QString second = writeProject(QStringLiteral("Second.V5X"));
    // Cleared so that the path openFirst() left behind cannot pass for one set by a later command.
    sim.Lifecycle.PathToOpen.clear();
    {
        // A wait with the controller offline is no scan, so the first command is refused outright
        // and nothing is kept for later.
        platform::WaitGuard waiting;
        lifecycle.openRecent(1);
        EXPECT_EQ(sim.ProjectName, u"First");
        EXPECT_FALSE(lifecycle.hasDeferred());

        // Second goes straight into the list as entry 1, without being opened.
        sim.Lifecycle.RecentFiles.prepend(second);
        // With the controller online the same guard stands for a running scan: the command now
        // takes the controller offline and is kept.
        controller.online = true;
        lifecycle.openRecent(1);
        EXPECT_EQ(sim.ProjectName, u"First");
        EXPECT_TRUE(lifecycle.hasDeferred());
        EXPECT_FALSE(controller.online);
        // The guard still lives, so the deferred open must not start yet; the same call after the
        // block carries it out.
        lifecycle.runDeferred();
        EXPECT_EQ(sim.ProjectName, u"First");
    }
    lifecycle.runDeferred();
    EXPECT_EQ(sim.ProjectName, u"Second");
}

// File Open while the program runs: the dialog comes first, and only a
// file chosen stops the program; a Cancel leaves it Online.
TEST_F(OpenProject, FileOpenDuringAScanStopsItOnlyForAChosenFile)
{
    openFirst();
    const QString second = writeProject(QStringLiteral("Second.V5X"));
    {
        platform::WaitGuard scanRuns;
        controller.online = true;
        dialogs.expectOpenFile(std::nullopt);
        lifecycle.openFromDialog();
        // The dialog did come up during the scan; a refused command would have left no request.
        EXPECT_EQ(dialogs.fileRequests().size(), 1);
        EXPECT_TRUE(controller.online) << "Cancel changed the mode";
        EXPECT_FALSE(lifecycle.hasDeferred());
        EXPECT_EQ(sim.ProjectName, u"First");

        dialogs.expectOpenFile(second);
        lifecycle.openFromDialog();
        EXPECT_FALSE(controller.online) << "the chosen project waits for the scan to stop";
        EXPECT_TRUE(lifecycle.hasDeferred());
    }
    lifecycle.runDeferred();
    EXPECT_EQ(sim.ProjectName, u"Second");
}

// A recent item while the program runs asks about the changed project
// while it still runs: Cancel leaves it running, an answer that goes on
// stops it, and the file opens once the scan has ended.
TEST_F(OpenProject, ARecentItemDuringAScanAsksWhileItRuns)
{
    openFirst();
    const QString second = writeProject(QStringLiteral("Second.V5X"));
    sim.Lifecycle.RecentFiles.prepend(second);
    sim.FileChgd = true;
    {
        // The guard and the online flag together stand for a scan in progress, as in the test
        // above.
        platform::WaitGuard scanRuns;
        controller.online = true;
        dialogs.expectBox(QStringLiteral("Save and Open File?"),
                          QStringLiteral("File has changed. Do you want to save it?"), MsgAnswer::Cancel);
        lifecycle.openRecent(1);
        // Checked before the block ends, which shows that the question came during the scan and
        // not with the deferred open.
        dialogs.verifyAllShown();
        EXPECT_TRUE(controller.online) << "Cancel changed the mode";
        EXPECT_FALSE(lifecycle.hasDeferred());
        EXPECT_TRUE(sim.FileChgd);

        dialogs.expectBox(QStringLiteral("Save and Open File?"),
                          QStringLiteral("File has changed. Do you want to save it?"), MsgAnswer::No);
        lifecycle.openRecent(1);
        dialogs.verifyAllShown();
        EXPECT_FALSE(controller.online) << "the chosen project waits for the scan to stop";
        EXPECT_TRUE(lifecycle.hasDeferred());
        // No has only stopped the program: First stays in place until runDeferred() is called
        // after the scan.
        EXPECT_EQ(sim.ProjectName, u"First");
    }
    lifecycle.runDeferred();
    EXPECT_EQ(sim.ProjectName, u"Second");
    EXPECT_FALSE(sim.FileChgd) << "the changes No dropped went with their project";
}

TEST_F(OpenProject, ResetStopsTheScanClearsOutputsAndClosesPIDWindows)
{
    openFirst();
    controller.online = true;
    sim.ForcesEnabled = true;
    sim.Forces.OutputForces.push_back({});
    // 85 sets bits 0, 2, 4 and 6, so the 0 read back below can come only from the reset.
    sim.Words.writeInt(shared::WordId::O2, 85);
    sim.TagClip.held = TagClipboard::Held::Copied;
    sim.TagClip.name = u"Pump"_qs;
    sim.Edits.UndoSnapshot = LadderSnapshot{};
    lifecycle.ResetProject();
    EXPECT_TRUE(sim.TagClip.empty()); // the tags it named are gone
    EXPECT_FALSE(sim.Edits.UndoSnapshot.has_value()) << "no Undo back into the project that went";
    EXPECT_FALSE(controller.online);
    EXPECT_EQ(sim.Words.readInt(shared::WordId::O2), 0);
    // At least one, not exactly one, because the open in openFirst() goes through a reset of its
    // own and may have counted already.
    EXPECT_GE(controller.forcesRemoved, 1);
    EXPECT_FALSE(sim.ForcesEnabled);
    EXPECT_TRUE(sim.Forces.OutputForces.empty());
    // Only the fourteen words of the chassis are registered afterwards.
    EXPECT_EQ(sim.Tags.ListOfDTs.spare(), 15);
    // The chassis words are put back with their styles as well, so a Float word such as this one
    // keeps its display after a reset.
    EXPECT_EQ(sim.Tags.ListOfStyles[9].Name, u"Local:7:I.Ch2Data");
    EXPECT_EQ(sim.Tags.ListOfStyles[9].Value, u"Float");
    EXPECT_GE(view.pidWindowsClosed, 1);
    EXPECT_EQ(sim.ProgData.size(), 1u);
    EXPECT_EQ(sim.TaskData.size(), 1u);
    EXPECT_FALSE(sim.Lifecycle.RSLOpen);
}

TEST_F(OpenProject, ResetForgetsTheTrendsButKeepsTheDisplaySettings)
{
    openFirst();
    // The new row is added behind those already there and then named through back(), so the row at
    // index 0 is not the one filled in.
    sim.COTree.TrendData.push_back(TrendRow{});
    sim.COTree.TrendData.back()[trendfield::Name] = u"Level"_qs;
    sim.COTree.ListofTrends.push_back({QString(), u"Level"_qs, u"First\\Tank"_qs});
    sim.TrendView.TrendName = u"Level"_qs;
    sim.TrendView.background = 0x00FF00;
    lifecycle.ResetProject();
    // The table shrinks to one blank row, as ProgData does, and the trend just named is gone.
    EXPECT_EQ(sim.COTree.TrendData.size(), 1u);
    EXPECT_TRUE(sim.COTree.TrendData[0][trendfield::Name].isEmpty());
    EXPECT_EQ(sim.COTree.ListofTrends.size(), 1u);
    EXPECT_TRUE(sim.TrendView.TrendName.isEmpty()) << "the next trend loads its own settings";
    // The colour is a display setting, not part of the project, so it outlives the reset that
    // clears TrendName.
    EXPECT_EQ(sim.TrendView.background, 0x00FF00u);
}

} // namespace
} // namespace varnholt::testing
