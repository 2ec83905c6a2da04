#include "tests/support/sourcefile.h"
#include "platform/xml/xmldocument.h"
#include "lifecyclefixture.h"

#include "simulator/files/lifecycle/projectfilesxml.h"

#include <QDir>
#include <QFileInfo>

namespace varnholt::testing {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

QByteArray projectFixture(const QString &relative)
{
    QFile file(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/projects/") + relative));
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

// A project with an Add-On Instruction opens with its definition, its
// parameters, local tags and routines, sized, without a word.
TEST_F(XmlOpen, AProjectOpensWithItsAddOnInstructions)
{
    QFile fixture(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(u"../../../fixtures/aoi/valve_project.V5X"_qs));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Valve.V5X"), fixture.readAll());
    ASSERT_TRUE(xml.OpenProject()); // any box would fail the test
    const TypeTables &t = sim.Types;
    ASSERT_TRUE(t.AOIDefns.hasItems());
    EXPECT_EQ(t.AOIDefns[1][defnfield::Name], u"Valve");
    EXPECT_FALSE(t.AOIDefns[1][defnfield::ByteSize].isEmpty()) << "sized after the read";
    EXPECT_EQ(t.AOIPars.rowsOf(u"Valve"_qs).size(), 5u);
    EXPECT_EQ(t.AOIRouts[1][routfield::Name], u"Valve_Logic");
    EXPECT_EQ(t.AOITags[1][aoitagfield::Name], u"Tmr");
    EXPECT_TRUE(sim.SectionsKept.empty());
}

// What the student sees of the open project, to compare before and after.
struct Seen {
    bool loaded, changed;
    QString name, path, caption, description, created;
    ProgTable programs;
    TaskTable tasks;
    int tagRows;
    QStringList recent;
    bool operator==(const Seen &) const = default;
};

// Every refusal of the reader, with a project open: the student is told
// which file and why (with line and column where there is one), and the
// open project stays exactly as it was, changed mark and header included.
TEST_F(XmlOpen, EveryRefusalLeavesTheOpenProjectAsItWas)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<REZuzer5000Content>\n";
    const QByteArray controller = "<Controller Use=\"Target\" Name=\"Bad\" ProjectCreationDate=\"Mon Dec 14 08:00:00 2026\">\n"
                                  "<Description><![CDATA[Another project]]></Description>\n";
    QByteArray oversize = head + controller + "<Tags>\n";
    while (oversize.size() <= platform::xml::kMaxFileBytes)
        oversize += "<Tag Name=\"T\" DataType=\"BOOL\"/>\n";
    oversize += "</Tags></Controller></REZuzer5000Content>\n";
    QByteArray pidRungs = "<Programs><Program Name=\"P\"><Routines><Routine Name=\"R\" Type=\"RLL\"><RLLContent>"
                          "<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[";
    for (int i = 0; i <= 32767; ++i)
        pidRungs += "PID(a,b,c,d,e,f,g)";
    pidRungs += ";]]></Text></Rung></RLLContent></Routine></Routines></Program></Programs>";
    struct Case {
        const char *name;
        QByteArray contents;
        QString reason;
    };
    const Case cases[] = {
        {"array too large", head + controller + "<Tags><Tag Name=\"Big\" DataType=\"DINT\" Dimensions=\"999999999\"/></Tags>"
                                                "</Controller></REZuzer5000Content>",
         QStringLiteral("Big")},
        {"reserved tag name", head + controller + "<Tags><Tag Name=\"AliasTemporaryX3A5B1R32WK7PL48\" DataType=\"BOOL\"/>"
                                                  "</Tags></Controller></REZuzer5000Content>",
         QStringLiteral("keeps for its own use")},
        {"too many PID instructions", head + controller + pidRungs + "</Controller></REZuzer5000Content>",
         QStringLiteral("PID instructions; a project holds at most")},
        {"dimensions of the fixture", projectFixture(QStringLiteral("malformed/huge_dimensions.V5X")),
         QStringLiteral("Monster")},
        {"not well-formed", projectFixture(QStringLiteral("malformed/syntax_error.V5X")), QStringLiteral(" at line ")},
        {"entity bomb", projectFixture(QStringLiteral("malformed/doctype_entities.V5X")),
         QStringLiteral("A DOCTYPE is not accepted at line 2, column")},
        {"not UTF-8", head + controller + "<Tags><Tag Name=\"Caf\xe9\" DataType=\"BOOL\"/></Tags></Controller></REZuzer5000Content>",
         QStringLiteral("Invalid UTF-8 byte sequence at line 5, column 21")},
        {"over the size cap", oversize, u"larger than "_qs + QString::number(platform::xml::kMaxFileBytes) + u" bytes"_qs},
        {"component export", projectFixture(QStringLiteral("malformed/context_export.L5X")),
         QStringLiteral("The specified V5X file does not contain a Controller export.")},
        {"no document element", QByteArray("<?xml version=\"1.0\"?>\n"), QStringLiteral("No document element")},
        {"root without children", head.left(head.size() - 2) + " SchemaRevision=\"1.0\"/>",
         QStringLiteral("holds no Controller element")},
        {"an XML file that is no project", QByteArray("<?xml version=\"1.0\"?>\n<r><Dense Name=\"Dense\"/></r>\n"),
         QStringLiteral("The specified V5X file does not contain a Controller export.")},
        {"a project root without its Controller", head + "<Programs/>\n</REZuzer5000Content>\n",
         QStringLiteral("The specified V5X file does not contain a Controller export.")},
    };
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Minimal.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(xml.OpenProject());
    sim.FileChgd = true;
    auto seen = [&] {
        return Seen{sim.ProjectLoaded, sim.FileChgd, sim.ProjectName, sim.ProjFilePath, view.caption,
                    sim.ProjectHeader.Description, sim.ProjectHeader.ProjectCreationDate, sim.ProgData, sim.TaskData,
                    rowsOf(QStringLiteral("Table00")), sim.Lifecycle.RecentFiles};
    };
    const Seen before = seen();
    ASSERT_EQ(before.description, u"Smallest project");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeProject(QStringLiteral("Refused.V5X"), c.contents);
        dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file '%1'").arg(path));
        sim.Lifecycle.PathToOpen = path;
        EXPECT_FALSE(xml.OpenProject());
        dialogs.verifyAllShown();
        ASSERT_FALSE(dialogs.boxes().isEmpty());
        EXPECT_TRUE(dialogs.boxes().last().text.contains(c.reason)) << dialogs.boxes().last().text.toStdString();
        EXPECT_TRUE(seen() == before);
        EXPECT_NE(sim.Words.readName().trimmed(), path);
    }
}

TEST_F(XmlOpen, ADocumentThatIsNoProjectIsRefusedBeforeAnythingIsGivenUp)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Minimal.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(xml.OpenProject());
    const int rows = rowsOf(QStringLiteral("Table00"));
    sim.Lifecycle.PathToOpen =
        writeProject(QStringLiteral("Broken.V5X"), projectFixture(QStringLiteral("malformed/syntax_error.V5X")));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file '"));
    EXPECT_FALSE(xml.OpenProject());
    EXPECT_TRUE(sim.ProjectLoaded);
    EXPECT_EQ(sim.ProjectName, u"Minimal");
    EXPECT_EQ(rowsOf(QStringLiteral("Table00")), rows);
}

TEST_F(XmlOpen, SaveAsWritesAProjectThatOpensAgainTheSame)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Minimal.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    ASSERT_TRUE(xml.OpenProject());
    const ProgTable programs = sim.ProgData;
    const TaskTable tasks = sim.TaskData;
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
    QFile fixture(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/rsl/mixer.RSL")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Mixer.RSL"), fixture.readAll());
    ASSERT_TRUE(xml.OpenProject());
    const ProgTable programs = sim.ProgData;
    sim.Lifecycle.SaveToCurrentPath = true;
    ASSERT_TRUE(xml.SaveProjectAs());
    EXPECT_EQ(sim.ProjFileName, u"Mixer.V5X");
    sim.Lifecycle.PathToOpen = sim.ProjFilePath;
    ASSERT_TRUE(xml.OpenProject());
    EXPECT_FALSE(sim.Lifecycle.RSLOpen);
    EXPECT_EQ(sim.ProgData.size(), programs.size());
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], programs[2][progfield::RungText]);
}

TEST_F(XmlOpen, AnRslImportFillsTheValueArraysAndThePIDBlocks)
{
    QFile fixture(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/rsl/mixer.RSL")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Mixer.RSL"), fixture.readAll());
    ASSERT_TRUE(xml.OpenProject());
    ASSERT_EQ(sim.PIDControlBlocks.size(), 3u);
    EXPECT_EQ(sim.PIDControlBlocks[1][1], -1);
    EXPECT_EQ(sim.PIDControlBlocks[2][0], 2);
    const int t4 = sim.Tags.TimerT4.find(QStringLiteral("MainProgram"), QStringLiteral("T4[4]"));
    ASSERT_GE(t4, 0);
    EXPECT_EQ(sim.Tags.TimerT4.records[std::size_t(t4)].PRE, 500);
    EXPECT_FALSE(sim.ProjectHeader.ProjectCreationDate.isEmpty());
}

// The data types open with the project, sized, in name order.
TEST_F(XmlOpen, DataTypesOpenSized)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Kept.V5X"), projectFixture(QStringLiteral("kept_sections.V5X")));
    ASSERT_TRUE(xml.OpenProject()); // any box would fail the test
    ASSERT_EQ(sim.Types.UDTData.size(), 4u);
    EXPECT_EQ(sim.Types.UDTData[1][udtfield::Name], u"Point");
    EXPECT_TRUE(sim.Types.UDTData[1][udtfield::Description].startsWith(u"A point")) << sim.Types.UDTData[1][udtfield::Description].toStdString();
    EXPECT_EQ(sim.Types.UDTData[1][udtfield::ByteSize], u"8");
    EXPECT_EQ(sim.Types.UDTData[3][udtfield::MemberName], u"Y");
}

// A project whose file holds sections no reader takes yet opens without a
// word and saves like any other: Save As names the project after the new
// file, in the caption and inside the file, and the sections come along.
TEST_F(XmlOpen, AProjectWithKeptSectionsSavesAsAnyOther)
{
    sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Kept.V5X"), projectFixture(QStringLiteral("kept_sections.V5X")));
    ASSERT_TRUE(xml.OpenProject()); // any box would fail the test
    const KeptSections kept = sim.SectionsKept;
    // The data types, the instructions and the trends are read, so the save
    // writes them from the tables.
    ASSERT_EQ(kept.size(), 2u);
    ASSERT_TRUE(sim.Types.AOIDefns.hasItems());
    EXPECT_EQ(sim.Types.AOIDefns[1][defnfield::Name], u"Valve");
    ASSERT_EQ(sim.COTree.TrendData.size(), 3u);
    EXPECT_EQ(sim.COTree.TrendData[1][trendfield::Name], u"Level");
    EXPECT_EQ(sim.COTree.TrendData[1][trendfield::Template], u"AAEC");
    EXPECT_EQ(sim.COTree.TrendData[1][trendfield::penTag(0)], u"Kept\\Run");
    sim.FileChgd = true;
    const QString copy = ladders() + QStringLiteral("/Pump_1.V5X");
    dialogs.expectSaveFile(copy);
    ASSERT_TRUE(xml.SaveProjectAs());
    EXPECT_FALSE(sim.FileChgd);
    EXPECT_EQ(sim.ProjectName, u"Pump_1");
    EXPECT_EQ(view.caption, u"  Varnholt  -  Pump_1 in Pump_1.V5X");
    const QByteArray saved = FakeProjectFiles::contents(copy);
    EXPECT_TRUE(saved.contains("TargetName=\"Pump_1\"")) << saved.left(400).toStdString();
    EXPECT_TRUE(saved.contains("<Controller Use=\"Target\" Name=\"Pump_1\""));
    // The file's template is read, but no trend is saved with one.
    EXPECT_TRUE(saved.contains("<Template/>"));
    EXPECT_FALSE(saved.contains("AAEC"));

    // No question about unsaved changes comes with the next open.
    dialogs.expectOpenFile(copy);
    xml.openFromDialog(); // would ask "File has changed" if the save had counted as failed
    dialogs.verifyAllShown();
    ASSERT_EQ(sim.COTree.TrendData.size(), 3u);
    EXPECT_EQ(sim.COTree.TrendData[1][trendfield::Name], u"Level");
    EXPECT_TRUE(sim.COTree.TrendData[1][trendfield::Template].isEmpty());
    ASSERT_EQ(sim.SectionsKept.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(sim.SectionsKept[i].xml, kept[i].xml) << kept[i].name.toStdString();
    ASSERT_EQ(sim.Types.UDTData.rowsOf(QStringLiteral("Point")).size(), 3u);
    EXPECT_TRUE(saved.contains("<DataType Name=\"Point\" Family=\"NoFamily\" Class=\"User\">"));
}

// Every save of an imported .RSL project writes its .V5X twin; one already
// there is replaced only when the student says so, also from the question
// whether to save first.
TEST_F(XmlOpen, AnRslTwinIsReplacedOnlyWhenTheStudentSaysSo)
{
    QFile fixture(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/rsl/mixer.RSL")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray rsl = fixture.readAll();
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        const QString twin = writeProject(QStringLiteral("Lab.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
        sim.Lifecycle.PathToOpen = writeProject(QStringLiteral("Lab.RSL"), rsl);
        ASSERT_TRUE(xml.OpenProject());
        sim.FileChgd = true;
        dialogs.expectBox(QStringLiteral("Save and Open File?"), QStringLiteral("File has changed. Do you want to save it?"),
                          MsgAnswer::Yes);
        dialogs.expectBox(QStringLiteral("Save RSL as V5X and Overwrite File?"),
                          QStringLiteral("V5X File already exists. Do you want to overwrite it?"), MsgButtons::YesNo,
                          MsgIcon::Question, answer);
        if (answer == MsgAnswer::Yes)
            dialogs.expectOpenFile(std::nullopt);
        xml.openFromDialog();
        dialogs.verifyAllShown();
        const bool replaced = FakeProjectFiles::contents(twin) != projectFixture(QStringLiteral("minimal.V5X"));
        EXPECT_EQ(replaced, answer == MsgAnswer::Yes);
        EXPECT_EQ(sim.FileChgd, answer == MsgAnswer::No);
        sim.FileChgd = false;
    }
}

// A project file the student may not write is not replaced: the save says
// so and the project stays changed.
TEST_F(XmlOpen, AReadOnlyProjectFileIsNotReplaced)
{
    const QString path = writeProject(QStringLiteral("Minimal.V5X"), projectFixture(QStringLiteral("minimal.V5X")));
    sim.Lifecycle.PathToOpen = path;
    ASSERT_TRUE(xml.OpenProject());
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    sim.FileChgd = true;
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to save the project as 'Minimal.V5X'"));
    sim.Lifecycle.SaveToCurrentPath = true;
    EXPECT_FALSE(xml.SaveProjectAs());
    dialogs.verifyAllShown();
    EXPECT_TRUE(dialogs.boxes().last().text.contains(QStringLiteral("the file is read-only")));
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(FakeProjectFiles::contents(path), projectFixture(QStringLiteral("minimal.V5X")));

    // Save As onto it, after "replace?", is refused the same way.
    dialogs.expectSaveFile(path);
    dialogs.expectBox(QStringLiteral("Save and Replace File?"), QStringLiteral("File already exists. Do you want to replace it?"),
                      MsgAnswer::Yes);
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("the file is read-only"));
    EXPECT_FALSE(xml.SaveProjectAs());
    EXPECT_EQ(FakeProjectFiles::contents(path), projectFixture(QStringLiteral("minimal.V5X")));
}

} // namespace
} // namespace varnholt::testing
