/*
 * Runs ProjectLifecycle with the real ProjectFilesXml reader, while the controller, view and
 * aliases still come from the fixture, and checks what opening and saving leave in the Simulator.
 * Each test writes a fixture's bytes out with writeProject, puts the resulting path in
 * sim.Lifecycle.PathToOpen and calls OpenProject, which takes no argument and returns whether it
 * succeeded. Where a test opens twice, the second open starts from the project the first one left
 * in sim.
 */
#include "lifecyclefixture.h"

#include "simulator/lifecycle/projectfilesxml.h"

#include <QDir>
#include <QFileInfo>

namespace varnholt::testing {
namespace {

// The path is built from this source file's directory, two levels up, so "minimal.V5X" resolves to
// tests/fixtures/projects/minimal.V5X. A file that cannot be opened records a failure with its
// name, but the function still returns, because ASSERT cannot be used where a value is returned.
QByteArray projectFixture(const QString &relative)
{
    QFile file(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../fixtures/projects/") + relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

// The open command with the project reader itself.
class XmlOpen : public LifecycleFixture {
protected:
    // Declared before xml, whose initializer uses it: members are constructed in declaration
    // order.
    ProjectFilesXml xmlFiles{sim};
    ProjectLifecycle xml{sim, {xmlFiles, controller, view, aliases}};
};

TEST_F(XmlOpen, AProjectFileIsReadIntoTheTablesAndAnnounced)
{
    const QString path = writeProject(QStringLiteral("Minimal.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    sim.Lifecycle.PathToOpen = path;
    ASSERT_TRUE(xml.OpenProject());
    EXPECT_TRUE(sim.ProjectLoaded);
    EXPECT_FALSE(sim.Lifecycle.RSLOpen);
    EXPECT_EQ(view.opened, u"MainProgram/MainRoutine");
    EXPECT_EQ(sim.ProjectHeader.ProjectCreationDate, u"Wed Dec 16 09:30:05 2026");
    EXPECT_EQ(sim.Lifecycle.RecentFiles, QStringList{path});
    EXPECT_EQ(sim.Words.readName().trimmed(), path);
    EXPECT_GT(rowsOf(QStringLiteral("Table00")), 8); // the module tags and the project's own
}

// The good project is opened first so that there is something to lose: this refusal comes after
// the old project has been dropped, hence no loaded project and no rows in Table00.
TEST_F(XmlOpen, AFileTheFullReadRefusesLeavesAnEmptyProject)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Minimal.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(xml.OpenProject());
    const QString path =
        writeProject(QStringLiteral("Monster.V5X"), projectFixture(QStringLiteral("malformed/huge_dimensions.V5X")));
    // The answer to the message box has to be scripted before the open that raises it.
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file '") + path);
    sim.Lifecycle.PathToOpen = path;
    EXPECT_FALSE(xml.OpenProject());
    EXPECT_FALSE(sim.ProjectLoaded);
    EXPECT_EQ(rowsOf(QStringLiteral("Table00")), 0);
    // The one entry is the earlier Minimal open; the refused path is not added.
    EXPECT_EQ(sim.Lifecycle.RecentFiles.size(), 1);
    EXPECT_NE(sim.Words.readName().trimmed(), path);
}

TEST_F(XmlOpen, ADocumentThatIsNoProjectIsRefusedBeforeAnythingIsGivenUp)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Minimal.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(xml.OpenProject());
    // Counted before the refused open, so the same count afterwards shows the loaded tables were
    // left as they were.
    const int rows = rowsOf(QStringLiteral("Table00"));
    sim.Lifecycle.PathToOpen =
        writeProject(QStringLiteral("Broken.V5X"), projectFixture(QStringLiteral("malformed/syntax_error.V5X")));
    EXPECT_FALSE(xml.OpenProject());
    EXPECT_TRUE(sim.ProjectLoaded);
    EXPECT_EQ(sim.ProjectName, u"Minimal");
    EXPECT_EQ(rowsOf(QStringLiteral("Table00")), rows);
}

TEST_F(XmlOpen, SaveAsWritesAProjectThatOpensAgainTheSame)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Minimal.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(xml.OpenProject());
    // Copied by value, since the second open refills the tables in sim.
    const ProgTable programs = sim.ProgData;
    const TaskTable tasks = sim.TaskData;
    // Set by hand so that the check after the save proves the save cleared it.
    sim.FileChgd = true;
    const QString copy = ladders() + QStringLiteral("/Copy_1.V5X");
    dialogs.expectSaveFile(copy);
    ASSERT_TRUE(xml.SaveProjectAs());
    EXPECT_FALSE(sim.FileChgd);
    EXPECT_EQ(sim.ProjFilePath, copy);

    sim.Lifecycle.PathToOpen = copy;
    ASSERT_TRUE(xml.OpenProject());
    EXPECT_EQ(sim.ProgData, programs);
    EXPECT_EQ(sim.TaskData, tasks);
    EXPECT_EQ(sim.Lifecycle.RecentFiles.first(), copy);
}

TEST_F(XmlOpen, AnImportedRslProjectIsSavedBesideItAsAProjectFile)
{
    QFile fixture(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../fixtures/rsl/mixer.RSL")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Mixer.RSL"), fixture.readAll());
    ASSERT_TRUE(xml.OpenProject());
    const ProgTable programs = sim.ProgData;
    // With this set no save dialog is scripted: the project goes beside the import, Mixer.RSL
    // becoming Mixer.V5X, and ProjFilePath then names the file to open again.
    sim.Lifecycle.SaveToCurrentPath = true;
    ASSERT_TRUE(xml.SaveProjectAs());
    EXPECT_EQ(sim.ProjFileName, u"Mixer.V5X");
    sim.Lifecycle.PathToOpen = sim.ProjFilePath;
    ASSERT_TRUE(xml.OpenProject());
    EXPECT_FALSE(sim.Lifecycle.RSLOpen);
    EXPECT_EQ(sim.ProgData.size(), programs.size());
    EXPECT_EQ(sim.ProgData[2][1], programs[2][1]);
}

TEST_F(XmlOpen, AnRslImportFillsTheValueArraysAndThePIDBlocks)
{
    QFile fixture(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../fixtures/rsl/mixer.RSL")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Mixer.RSL"), fixture.readAll());
    ASSERT_TRUE(xml.OpenProject());
    ASSERT_EQ(sim.PIDControlBlocks.size(), 3u);
    EXPECT_EQ(sim.PIDControlBlocks[1][1], -1);
    EXPECT_EQ(sim.PIDControlBlocks[2][0], 2);
    const int t40 = sim.Tags.TimerT4.find(QStringLiteral("MainProgram"), QStringLiteral("T4[40]"));
    // Stops the test on a negative index, which the cast to size_t would turn into a huge one.
    ASSERT_GE(t40, 0);
    EXPECT_EQ(sim.Tags.TimerT4.records[std::size_t(t40)].PRE, 500);
    EXPECT_FALSE(sim.ProjectHeader.ProjectCreationDate.isEmpty());
}

} // namespace
} // namespace varnholt::testing
