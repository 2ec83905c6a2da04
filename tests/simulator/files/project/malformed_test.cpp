// The malformed project files: each has its defined outcome, with the box
// it shows scripted, and never a crash.

#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using K = TagValueStoreStandIn::Key;

using testing::projectFixture;
using testing::ProjectReadFixture;

QString malformed(const char *name) { return QStringLiteral("malformed/") + QLatin1String(name); }

// A read that fails leaves nothing of the file: not even what the previous
// project or the first sections had put there.
void expectEmptyProject(const Simulator &sim)
{
    EXPECT_EQ(sim.ProgData.size(), 1u);
    EXPECT_EQ(sim.ProgData[0], ProgRow{});
    EXPECT_EQ(sim.TaskData.size(), 1u);
    EXPECT_EQ(sim.TagStaging.size(), 1u);
    EXPECT_EQ(sim.PIDControlBlocks.size(), 1u);
}

TEST(MalformedFiles, FullReadFailuresReportFileAndReasonAndLeaveAnEmptyProject)
{
    struct Case {
        const char *file;
        const char *reason; // a fragment of the box text after the file name
    } cases[] = {
        {"syntax_error.V5X", "line 4, column 39"},
        {"doctype_entities.V5X", "DOCTYPE"},
        {"huge_dimensions.V5X", "The tag 'Monster' has the dimensions '100000 100000'"},
        {"huge_inout_array.V5X", "The Add-On Instruction 'Pump' cannot be saved: its parameter Levels has 40000 "
                                 "elements, more than the 32767 an array parameter or local tag is given"},
        {"no_such_file.V5X", "no_such_file.V5X"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::ScriptedDialogs dialogs;
        ProjectReadFixture f;
        // Left over from the project open before.
        f.sim.ProgData.assign(3, ProgRow{});
        f.sim.ProgData[0][progfield::ProgName] = QStringLiteral("OldProgram");
        f.sim.TagStaging.grow();
        const QString path = projectFixture(malformed(c.file));
        dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file '") + path + u'\'');
        const ReadStatus status = f.open(malformed(c.file));
        EXPECT_FALSE(status);
        EXPECT_TRUE(status.error.contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << status.error.toStdString();
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_TRUE(dialogs.boxes()[0].text.contains(QLatin1String(c.reason), Qt::CaseInsensitive));
        expectEmptyProject(f.sim);
        EXPECT_TRUE(f.values.Values.empty());
    }
}

TEST(MalformedFiles, AcceptanceCheckSaysWhyAFileIsUnreadable)
{
    struct Case {
        const char *file;
        const char *reason;
    };
    const Case cases[] = {
        {"syntax_error.V5X", "at line 4, column"},
        {"doctype_entities.V5X", "A DOCTYPE is not accepted at line 2, column 1"},
        {"missing.V5X", "no such file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::ScriptedDialogs dialogs;
        Simulator sim;
        const QString path = projectFixture(malformed(c.file));
        dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file '%1'\n").arg(path));
        EXPECT_FALSE(ReadProjectXML(sim, path));
        dialogs.verifyAllShown();
        ASSERT_EQ(dialogs.boxes().size(), 1);
        EXPECT_TRUE(dialogs.boxes()[0].text.contains(QLatin1String(c.reason))) << dialogs.boxes()[0].text.toStdString();
    }
}

TEST(MalformedFiles, ComponentExportIsRefusedWithItsBoxAndEachFileIsJudgedAlone)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    const QString path = projectFixture(malformed("context_export.L5X"));
    dialogs.expectBox(QStringLiteral("Varnholt"),
                      QStringLiteral("Failed to open file '") + path
                          + QStringLiteral("'\nThe specified V5X file does not contain a Controller export."),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    EXPECT_FALSE(ReadProjectXML(sim, path));
    ASSERT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(dialogs.boxes()[0].helpFile, u"RU5000.chm");
    EXPECT_EQ(dialogs.boxes()[0].helpTopic, u"ru5000/Can_t_open_the_specified_import_file.htm");
    // A refused file changes nothing of the open project, its header included.
    EXPECT_TRUE(sim.ProjectHeader.TargetType.isEmpty());
    EXPECT_TRUE(sim.ProjectHeader.Owner.isEmpty());
    EXPECT_EQ(sim.ProgData.size(), 1u);

    // A Controller without Use is accepted, whatever the file before held.
    EXPECT_TRUE(ReadProjectXML(sim, projectFixture(malformed("no_use.V5X"))));
    EXPECT_TRUE(sim.ProjectHeader.Use.isEmpty());
    EXPECT_TRUE(sim.ProjectHeader.Owner == u"Student");
    EXPECT_TRUE(sim.ProjectHeader.ExportDate.isEmpty()); // not the export's
}

TEST(MalformedFiles, EmptyDescriptionsAreEmptyTextsAndEverythingAfterIsRead)
{
    testsupport::ScriptedDialogs dialogs;
    ProjectReadFixture f;
    ASSERT_TRUE(f.open(malformed("empty_descriptions.V5X")));
    const ProgTable &p = f.sim.ProgData;
    // First, its routine, two rungs, Second, its routine, spare.
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[0][progfield::ProgName], u"First");
    EXPECT_TRUE(p[0][progfield::ProgDesc].isEmpty());
    EXPECT_TRUE(p[2][progfield::RungText].isEmpty());
    EXPECT_TRUE(p[2][progfield::RungComment].isEmpty());
    EXPECT_EQ(p[3][progfield::RungText], u"NOP();");
    EXPECT_EQ(p[1][progfield::RungCount], u"2");
    EXPECT_EQ(p[4][progfield::ProgName], u"Second");
    ASSERT_EQ(f.sim.TaskData.size(), 4u);
    EXPECT_EQ(f.sim.TaskData[1][taskfield::ScheduledProgram], u"First");
    EXPECT_EQ(f.sim.TaskData[2][taskfield::Name], u"U");
    EXPECT_EQ(f.sim.TaskData[2][taskfield::Rate], u"20");
    const StagingRecords &s = f.sim.TagStaging;
    EXPECT_EQ(s.TagData[1].Name, u"A");
    EXPECT_EQ(s.TagData2[1].Comments, u"`%`#.1%$`%`#.");
    EXPECT_EQ(s.TagData[2].Name, u"B");
    EXPECT_EQ(f.values.value(QStringLiteral("DINT"), kControllerScope, QStringLiteral("B")), u"2");
}

TEST(MalformedFiles, EmptySectionsLeaveTheResetTables)
{
    testsupport::ScriptedDialogs dialogs;
    ProjectReadFixture f;
    ASSERT_TRUE(f.open(malformed("empty_sections.V5X")));
    EXPECT_EQ(f.sim.ProgData.size(), 1u);
    EXPECT_EQ(f.sim.TaskData.size(), 1u);
    // Record 0, then the module tags of the chassis from record 1.
    EXPECT_TRUE(f.sim.TagStaging.TagData[0].Name.isEmpty());
    EXPECT_EQ(f.sim.TagStaging.TagData[1].Name, u"Local:1:I");
    EXPECT_EQ(f.sim.PIDControlBlocks.size(), 1u);
}

TEST(MalformedFiles, ControllerTagsAfterProgramsKeepControllerScope)
{
    testsupport::ScriptedDialogs dialogs;
    ProjectReadFixture f;
    ASSERT_TRUE(f.open(malformed("tags_after_programs.V5X")));
    const StagingRecords &s = f.sim.TagStaging;
    EXPECT_EQ(s.TagData[1].Name, u"Local");
    EXPECT_EQ(s.TagData2[1].Scope, u"P1");
    EXPECT_EQ(s.TagData[2].Name, u"Global");
    EXPECT_EQ(s.TagData2[2].Scope, kControllerScope);
    EXPECT_EQ(f.values.value(QStringLiteral("DINT"), kControllerScope, QStringLiteral("Global")), u"2");
}

TEST(MalformedFiles, DuplicatedSectionsAreReadTwice)
{
    testsupport::ScriptedDialogs dialogs;
    // What the later sections replace is told, with both places.
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("The Programs section at line 5, column 1 is replaced by the one at "
                                               "line 8, column 1 after it; its programs are left out.\nThe Tasks "
                                               "section at line 6, column 1 is replaced by the one at line 9, column "
                                               "1 after it; its tasks are left out."));
    ProjectReadFixture f;
    ASSERT_TRUE(f.open(malformed("duplicated_sections.V5X")));
    // Tags append; programs and tasks are replaced by the later section.
    EXPECT_EQ(f.sim.TagStaging.TagData[1].Name, u"One");
    EXPECT_EQ(f.sim.TagStaging.TagData[2].Name, u"Two");
    ASSERT_EQ(f.sim.ProgData.size(), 2u);
    EXPECT_EQ(f.sim.ProgData[0][progfield::ProgName], u"New");
    ASSERT_EQ(f.sim.TaskData.size(), 2u);
    EXPECT_EQ(f.sim.TaskData[0][taskfield::Name], u"NewTask");
}

// Every element of a Tags section takes its place among the records; what
// is no named Tag makes no tag and hangs nothing on the tag before it. (The
// parser keeps no comments.)
TEST(MalformedFiles, NamelessTagsAndOtherElementsTakeEmptyRecords)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("A Tag (line 9, column 1) has no name; it is left out.\nThe element "
                                               "'Note' (line 10, column 1) among the tags is no Tag; it is left out."));
    ProjectReadFixture f;
    ASSERT_TRUE(f.open(malformed("comments_and_nameless_tags.V5X")));
    const StagingRecords &s = f.sim.TagStaging;
    // The Tag without a name and the Note: empty records.
    for (const std::size_t r : {2u, 3u}) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(s.TagData[r].Name.isEmpty() && s.TagData[r].DataType.isEmpty() && s.TagData[r].Depth.isEmpty());
        EXPECT_TRUE(s.TagData2[r].Scope.isEmpty() && s.TagData2[r].Value.isEmpty());
    }
    EXPECT_EQ(s.TagData[1].Name, u"First");
    EXPECT_EQ(s.TagData[4].Name, u"Pos");
    EXPECT_EQ(s.TagData2[5].MemberName, u"LEN");
    EXPECT_EQ(s.TagData2[6].MemberName, u"POS");
    // The CONTROL's eight members the file leaves out open as their defaults.
    EXPECT_EQ(s.TagData2[14].MemberName, u"FD");
    EXPECT_EQ(s.TagData2[14].Value, u"0");
    // A TIMER given as L5K text only holds its defaults (the text is not
    // read for a structure, and the open tells it); the module tags follow.
    EXPECT_EQ(s.TagData[15].Name, u"Clock");
    EXPECT_EQ(s.TagData2[15].DataFormat, u"L5K");
    EXPECT_TRUE(s.TagData2[15].Value.isEmpty());
    EXPECT_EQ(s.TagData[21].Name, u"Local:1:I");
    EXPECT_EQ(f.values.value(QStringLiteral("DINT"), kControllerScope, QStringLiteral("First")), u"1");
    const auto &pos = f.values.Records[K(kControllerScope, QStringLiteral("Pos"))];
    EXPECT_EQ(pos.members.at(QStringLiteral("LEN")), u"4");
    const auto &clock = f.values.Records[K(kControllerScope, QStringLiteral("Clock"))];
    EXPECT_EQ(clock.members.at(QStringLiteral("PRE")), u"0");
}

TEST(MalformedFiles, UnloadedComponentsAreKeptAsReadWithoutAMessage)
{
    testsupport::ScriptedDialogs dialogs; // any box fails the test
    ProjectReadFixture f;
    ASSERT_TRUE(f.open(malformed("components_present.V5X")));
    // The instructions have their reader; the data types wait for theirs.
    ASSERT_EQ(f.sim.SectionsKept.size(), 1u);
    EXPECT_EQ(f.sim.SectionsKept[0].name, u"DataTypes");
    EXPECT_TRUE(f.sim.SectionsKept[0].xml.startsWith("<DataTypes><DataType Name=\"Point\""));
    ASSERT_TRUE(f.sim.Types.AOIDefns.hasItems());
    EXPECT_EQ(f.sim.Types.AOIDefns[1][defnfield::Name], u"Valve");
    EXPECT_EQ(f.sim.TagStaging.TagData[1].Name, u"P1"); // the rest is read
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

TEST(MalformedFiles, TagDatabaseFailuresAreShownNotDropped)
{
    testsupport::ScriptedDialogs dialogs;
    testing::ProjectReadFixture f;
    ASSERT_TRUE(f.sim.conn.exec(QStringLiteral("DROP TABLE Table01")));
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"),
                                QStringLiteral("no such table: Table01"));
    EXPECT_TRUE(f.open(QStringLiteral("tags.V5X")));
    // The rest of the load still ran.
    EXPECT_EQ(f.values.value(QStringLiteral("DINT"), kControllerScope, QStringLiteral("Count")), u"255");
}

} // namespace
} // namespace varnholt
