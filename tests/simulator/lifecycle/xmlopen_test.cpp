#include "lifecyclefixture.h"

#include "simulator/lifecycle/projectfilesxml.h"

#include <QDir>
#include <QFileInfo>

namespace varnholt::testing {
namespace {

QByteArray projectFixture(const QString &relative)
{
    QFile file(QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../fixtures/projects/") + relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

// The open command with the project reader itself.
class XmlOpen : public LifecycleFixture {
protected:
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

TEST_F(XmlOpen, AFileTheFullReadRefusesLeavesAnEmptyProject)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Minimal.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(xml.OpenProject());
    const QString path =
        writeProject(QStringLiteral("Monster.V5X"), projectFixture(QStringLiteral("malformed/huge_dimensions.V5X")));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file '") + path);
    sim.Lifecycle.PathToOpen = path;
    EXPECT_FALSE(xml.OpenProject());
    EXPECT_FALSE(sim.ProjectLoaded);
    EXPECT_EQ(rowsOf(QStringLiteral("Table00")), 0);
    EXPECT_EQ(sim.Lifecycle.RecentFiles.size(), 1);
    EXPECT_NE(sim.Words.readName().trimmed(), path);
}

TEST_F(XmlOpen, ADocumentThatIsNoProjectIsRefusedBeforeAnythingIsGivenUp)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Minimal.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(xml.OpenProject());
    const int rows = rowsOf(QStringLiteral("Table00"));
    sim.Lifecycle.PathToOpen =
        writeProject(QStringLiteral("Broken.V5X"), projectFixture(QStringLiteral("malformed/syntax_error.V5X")));
    EXPECT_FALSE(xml.OpenProject());
    EXPECT_TRUE(sim.ProjectLoaded);
    EXPECT_EQ(sim.ProjectName, u"Minimal");
    EXPECT_EQ(rowsOf(QStringLiteral("Table00")), rows);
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
    ASSERT_GE(t40, 0);
    EXPECT_EQ(sim.Tags.TimerT4.records[std::size_t(t40)].PRE, 500);
    EXPECT_FALSE(sim.ProjectHeader.ProjectCreationDate.isEmpty());
}

} // namespace
} // namespace varnholt::testing
