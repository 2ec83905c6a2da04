// Rules of the readers that the fixtures do not show on their own: line
// breaks, letter case of section names, PID blocks and a generated project.

#include "tests/support/projectfixture.h"
#include "tests/support/projectgenerator.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using K = TagValueStoreStandIn::Key;

using testing::ProjectReadFixture;

ReadStatus openText(ProjectReadFixture &f, const testsupport::TempFolder &folder, const QByteArray &xml)
{
    const QString path = folder.writeFile(QStringLiteral("Project.V5X"), xml);
    return ReadProjectSections(f.ctx, path);
}

// One form of line break inside the program: LF in the tables and in the tag
// database, whatever the file holds; the writer puts CR LF back.
TEST(ReaderRules, LineBreaksAreLFInTablesAndDatabase)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::TempFolder folder;
    ProjectReadFixture f;
    ASSERT_TRUE(openText(f, folder,
                         "<REZuzer5000Content><Controller Use='Target' Name='C'>"
                         "<Description><![CDATA[one\r\ntwo]]></Description>"
                         "<Tags><Tag Name='T' DataType='DINT'><Description><![CDATA[a\r\nb\nc]]></Description></Tag></Tags>"
                         "<Programs><Program Name='P'><Description><![CDATA[p\r\nq]]></Description><Routines>"
                         "<Routine Name='R' Type='RLL'><RLLContent><Rung Number='0' Type='N'>"
                         "<Comment><![CDATA[x\r\ny]]></Comment><Text><![CDATA[XIC(T.0)\r\nOTE(T.1);]]></Text>"
                         "</Rung></RLLContent></Routine></Routines></Program></Programs>"
                         "</Controller></REZuzer5000Content>"));
    EXPECT_EQ(f.sim.ProjectHeader.Description, u"one\ntwo");
    EXPECT_EQ(f.sim.ProgData[0][progfield::ProgDesc], u"p\nq");
    EXPECT_EQ(f.sim.ProgData[2][progfield::RungComment], u"x\ny");
    EXPECT_EQ(f.sim.ProgData[2][progfield::RungText], u"XIC(T.0)\nOTE(T.1);");
    EXPECT_EQ(f.sim.TagStaging.TagData[1].Description, u"a\nb\nc");
    const auto rows = f.sim.conn.query(QStringLiteral("SELECT Description0 FROM Table00 WHERE Tagname = 'T'"));
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][u"Description0"], u"a\nb\nc");
}

TEST(ReaderRules, SectionNamesInAnyCaseAttributesAsEachReaderSays)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::TempFolder folder;
    ProjectReadFixture f;
    ASSERT_TRUE(openText(f, folder,
                         "<REZuzer5000Content owner='lower' Owner='Upper'><Controller Use='Target'>"
                         "<description>d</description>"
                         "<TAGS><Tag Name='A' DataType='BOOL'/></TAGS>"
                         "<programs><PROGRAM name='lower' Name='P'>"
                         "<ROUTINES><routine NAME='R' type='RLL'><RLLContent><rung number='0'/></RLLContent></routine>"
                         "</ROUTINES></PROGRAM></programs>"
                         "<tasks><TASK Name='T' priority='3'><eventinfo eventtrigger='Tag'/></TASK></tasks>"
                         "</Controller></REZuzer5000Content>"));
    EXPECT_EQ(f.sim.ProjectHeader.Owner, u"Upper");
    EXPECT_EQ(f.sim.ProjectHeader.Description, u"d");
    EXPECT_EQ(f.sim.TagStaging.TagData[1].Name, u"A");
    EXPECT_EQ(f.sim.ProgData[0][progfield::ProgName], u"P");           // program attributes are exact
    EXPECT_EQ(f.sim.ProgData[1][progfield::RoutName], u"R");          // routine attributes any case
    EXPECT_EQ(f.sim.ProgData[1][progfield::RungCount], u"1");          // rung attributes any case
    EXPECT_EQ(f.sim.TaskData[0][taskfield::Priority], u"10");          // task attributes are exact
    EXPECT_EQ(f.sim.TaskData[0][taskfield::EventTrigger], u"Tag");         // event info any case
}

TEST(ReaderRules, DatesTakeTheProjectFileForm)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::TempFolder folder;
    Simulator sim;
    const QString path = folder.writeFile(
        QStringLiteral("Dates.V5X"),
        "<REZuzer5000Content><Controller Use='Target' ProjectCreationDate='2026-12-16T09:30:05' "
        "LastModifiedDate='yesterday' CommPath='Net-1\\1'/></REZuzer5000Content>");
    ASSERT_TRUE(ReadProjectXML(sim, path));
    EXPECT_EQ(sim.ProjectHeader.ProjectCreationDate, u"Wed Dec 16 09:30:05 2026");
    EXPECT_EQ(sim.ProjectHeader.LastModifiedDate, u"yesterday"); // no date: kept as it stands
    EXPECT_EQ(sim.ProjectHeader.CommPath, u"Net-1\\1");
}

TEST(ReaderRules, PIDBlocksFollowThePIDInstructionsAndAreBounded)
{
    Simulator sim;
    sim.ProgData.assign(4, ProgRow{});
    sim.ProgData[1][progfield::RungText] = QStringLiteral("PID(A,b,c)PID(B,b,c);");
    sim.ProgData[2][progfield::RungText] = QStringLiteral("pid(C);PID(D,b,c);");
    sim.ProgData[3][progfield::RungText] = QStringLiteral("PID(spare row is not counted)");
    // What a loop of the project open before had kept.
    sim.PIDRun.Blocks.assign(2, PIDRunState{true, 500, 7, 12.5, true});
    ASSERT_TRUE(SizePIDBlocks(sim));
    EXPECT_EQ(sim.PIDControlBlocks.size(), 4u);
    // One run state per block, every loop starting afresh.
    ASSERT_EQ(sim.PIDRun.Blocks.size(), 4u);
    for (const PIDRunState &run : sim.PIDRun.Blocks) {
        EXPECT_FALSE(run.ticking);
        EXPECT_EQ(run.LastTick, 0u);
        EXPECT_EQ(run.PrevValue, 0);
        EXPECT_EQ(run.Integral, 0);
        EXPECT_FALSE(run.DeadbandLatch);
    }

    QString many;
    for (int i = 0; i <= kMaxPIDBlocks; ++i)
        many += QStringLiteral("PID(");
    sim.ProgData[1][progfield::RungText] = many;
    const ReadStatus status = SizePIDBlocks(sim);
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.error.contains(QStringLiteral("32769 PID instructions")));
    EXPECT_EQ(sim.PIDControlBlocks.size(), 4u);
}

TEST(ReaderRules, GeneratedProjectOpensWhole)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::TempFolder folder;
    ProjectReadFixture f;
    testing::GeneratedProjectSize size;
    size.tags = 300;
    size.routines = 8;
    size.rungsPerRoutine = 5;
    ASSERT_TRUE(openText(f, folder, testing::generateProjectXml(size)));
    // 4 programs with 2 routines of 5 rungs each, and the spare row.
    EXPECT_EQ(f.sim.ProgData.size(), 4u * (1 + 2 * (1 + 5)) + 1);
    EXPECT_EQ(f.sim.ProgData[2][progfield::RungComment], u"Rung 0\nchecks Tag0");
    EXPECT_EQ(f.sim.TaskData.size(), 6u);
    const auto rows = f.sim.conn.query(QStringLiteral("SELECT COUNT(*) AS n FROM Table00"));
    EXPECT_EQ(rows.rows[0][u"n"].toInt(), 300 + 8); // and the eight module tags
    EXPECT_EQ(f.values.value(QStringLiteral("DINT"), kControllerScope, QStringLiteral("Tag10")), u"10");
    EXPECT_EQ(f.values.value(QStringLiteral("REAL"), QStringLiteral("Program2"), QStringLiteral("Tag5[4]")), u"0.25");
    EXPECT_EQ(f.values.Records.at(K(kControllerScope, QStringLiteral("Tag2"))).members.at(QStringLiteral("PRE")), u"2");
}

} // namespace
} // namespace varnholt
