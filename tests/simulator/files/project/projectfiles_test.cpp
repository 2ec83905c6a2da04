// Opening the fixture projects: the program and task tables, the staging
// records, the tag database and the value arrays against expected dumps.

#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using K = TagValueStoreStandIn::Key;

using testing::dumpStaging;
using testing::dumpTable;
using testing::dumpTagDatabase;
using testing::expectDump;
using testing::ProjectReadFixture;

TEST(ProjectFiles, MinimalProjectFillsEveryTable)
{
    testsupport::ScriptedDialogs dialogs;
    ProjectReadFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("minimal.V5X")));

    // Program row, routine row with two rungs, the rungs, the spare row.
    ASSERT_EQ(f.sim.ProgData.size(), 5u);
    EXPECT_EQ(f.sim.ProgData[0][progfield::ProgName], u"MainProgram");
    EXPECT_EQ(f.sim.ProgData[1][progfield::RoutName], u"MainRoutine");
    EXPECT_EQ(f.sim.ProgData[1][progfield::RungCount], u"2");
    EXPECT_EQ(f.sim.ProgData[2][progfield::RungText], u";");
    EXPECT_EQ(f.sim.ProgData[3][progfield::RungText], u"XIC(a)OTE(b);");
    EXPECT_EQ(f.sim.ProgData[3][progfield::RungComment], u"First line\nsecond line"); // LF inside the program
    EXPECT_EQ(f.sim.ProgData[4], ProgRow{});

    ASSERT_EQ(f.sim.TaskData.size(), 3u);
    EXPECT_EQ(f.sim.TaskData[0][taskfield::Name], u"MainTask");
    EXPECT_EQ(f.sim.TaskData[1][taskfield::ScheduledProgram], u"MainProgram");

    EXPECT_EQ(f.sim.ProjectHeader.Name, u"Minimal");
    EXPECT_EQ(f.sim.ProjectHeader.Owner, u"Student");
    EXPECT_EQ(f.sim.ProjectHeader.ProjectCreationDate, u"Wed Dec 16 09:30:05 2026");
    EXPECT_EQ(f.sim.ProjectHeader.Description, u"Smallest project");
    EXPECT_EQ(f.sim.PIDControlBlocks.size(), 1u);
    EXPECT_EQ(f.values.value(QStringLiteral("BOOL"), kControllerScope, QStringLiteral("b")), u"1");

    expectDump(dumpTable(f.sim.ProgData), QStringLiteral("minimal.progdata.txt"));
    expectDump(dumpTable(f.sim.TaskData), QStringLiteral("minimal.taskdata.txt"));
    expectDump(dumpStaging(f.sim.TagStaging), QStringLiteral("minimal.staging.txt"));
    expectDump(dumpTagDatabase(f.sim.conn), QStringLiteral("minimal.tagdb.txt"));
}

TEST(ProjectFiles, TagKindsReachStagingDatabaseAndValues)
{
    testsupport::ScriptedDialogs dialogs;
    ProjectReadFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("tags.V5X")));

    expectDump(dumpStaging(f.sim.TagStaging), QStringLiteral("tags.staging.txt"));
    expectDump(dumpTagDatabase(f.sim.conn), QStringLiteral("tags.tagdb.txt"));
    expectDump(dumpTable(f.sim.ProgData), QStringLiteral("tags.progdata.txt"));

    const QString c = kControllerScope;
    const QString p = QStringLiteral("MainProgram");
    struct Case {
        const char *type;
        QString scope;
        const char *name;
        const char *value;
    } cases[] = {
        {"DINT", c, "Count", "255"},      {"DINT", p, "Count", "42"},     {"SINT", c, "Small", "-1"},
        {"INT", c, "Mode", "15"},         {"INT", c, "Flags", "5"},       {"INT", c, "Big", "-25536"},
        {"REAL", c, "Level", "12.5"},     {"REAL", c, "Tiny", "0.0015"},  {"BOOL", c, "Run", "1"},
        {"DINT", c, "Buf[1]", "16"},      {"DINT", c, "Buf[2]", "-3"},    {"INT", c, "Grid[1,1]", "4"},
        {"DINT", c, "T1.PRE", "10"},      {"BOOL", c, "T1.EN", "1"},      {"DINT", c, "Tmrs[1].ACC", "50"},
        {"REAL", p, "Limit", "99.5"},     {"BOOL", c, "RunAlias", "<none>"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(f.values.value(QString::fromLatin1(k.type), k.scope, QString::fromLatin1(k.name)).toStdString(),
                  k.value)
            << k.name;

    EXPECT_EQ(f.values.ListOfDTs[K(c, QStringLiteral("Buf"))], u"DINT[3]");
    EXPECT_EQ(f.values.ListOfDTs[K(c, QStringLiteral("RunAlias"))], u"Run");
    EXPECT_EQ(f.values.ListOfStyles[K(c, QStringLiteral("Count"))], u"Hex");
    const auto &t1 = f.values.Records[K(c, QStringLiteral("T1"))];
    EXPECT_EQ(t1.type, u"TIMER");
    EXPECT_EQ(t1.members.at(QStringLiteral("PRE")), u"10"); // "16#0A" in a preset
    EXPECT_EQ(f.values.Records[K(c, QStringLiteral("Tmrs[1]"))].members.at(QStringLiteral("PRE")), u"200");
    EXPECT_EQ(f.values.Records[K(c, QStringLiteral("R1"))].members.at(QStringLiteral("LEN")), u"8");
    EXPECT_EQ(f.values.Records[K(c, QStringLiteral("C1"))].members.size(), 7u);

    // Two PID instructions in one rung: blocks 0 to 2.
    EXPECT_EQ(f.sim.PIDControlBlocks.size(), 3u);
    // The alias went to the alias set-up with its scope.
    ASSERT_EQ(f.aliases.aliasCalls.size(), 1u);
    EXPECT_EQ(f.aliases.aliasCalls[0].alias, u"RunAlias");
}

TEST(ProjectFiles, TaskKindsAndLetterCase)
{
    testsupport::ScriptedDialogs dialogs;
    ProjectReadFixture f;
    ASSERT_TRUE(f.open(QStringLiteral("tasks.L5X")));
    expectDump(dumpTable(f.sim.TaskData), QStringLiteral("tasks.taskdata.txt"));
    expectDump(dumpTable(f.sim.ProgData), QStringLiteral("tasks.progdata.txt"));
    // "program", "routines" and "task" in lower case are read all the same.
    EXPECT_EQ(f.sim.ProgData[3][progfield::ProgName], u"Slow");
    EXPECT_EQ(f.sim.ProgData[4][progfield::RoutName], u"Main");
    EXPECT_EQ(f.sim.TaskData[3][taskfield::Name], u"Every10");
    // No Tags section at all: the module tags still start at record 1.
    EXPECT_TRUE(f.sim.TagStaging.TagData[0].Name.isEmpty());
    EXPECT_EQ(f.sim.TagStaging.TagData[1].Name, u"Local:1:I");
}

TEST(ProjectFiles, AcceptanceCheckReadsTheHeaderOnly)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    EXPECT_TRUE(ReadProjectXML(sim, testing::projectFixture(QStringLiteral("minimal.V5X"))));
    EXPECT_EQ(sim.ProjectHeader.TargetName, u"Minimal");
    EXPECT_EQ(sim.ProjectHeader.Use, u"Target");
    EXPECT_TRUE(sim.ProjectHeader.Description.isEmpty()); // the full read takes it
    EXPECT_EQ(sim.ProgData.size(), 1u);
    EXPECT_EQ(sim.TagStaging.size(), 1u);
}

} // namespace
} // namespace varnholt

#include "simulator/files/project/tagtablesstore.h"

#include <QFile>
#include <QTemporaryDir>

namespace varnholt {
namespace {

// The reader as the open command runs it: values in the state's tag tables,
// aliases in its symbol table.
TEST(ProjectFiles, OpenFillsTheStatesTagTables)
{
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    ProjectReadServices services(sim);
    ASSERT_TRUE(ReadProjectSections(services.context(), testing::projectFixture(QStringLiteral("tags.V5X"))));

    const TagTables &t = sim.Tags;
    const QString c = kControllerScope;
    const QString p = QStringLiteral("MainProgram");
    auto dint = [&](const QString &scope, const char *name) {
        const int at = t.DintValues.find(scope, QLatin1String(name));
        return at < 0 ? std::optional<std::int32_t>() : std::optional<std::int32_t>(t.DintValues[at].Value);
    };
    EXPECT_EQ(dint(c, "Count"), 255);
    EXPECT_EQ(dint(p, "Count"), 42); // the program's own tag beside the controller's
    EXPECT_EQ(dint(c, "Buf[1]"), 16);
    const int small = t.SintValues.find(c, QStringLiteral("Small"));
    ASSERT_GE(small, 0);
    EXPECT_EQ(t.SintValues[small].Value, -1);
    const int run = t.BoolValues.find(c, QStringLiteral("Run"));
    ASSERT_GE(run, 0);
    EXPECT_TRUE(t.BoolValues[run].Value);
    // The alias is in the symbol table and keeps no value of its own.
    EXPECT_FALSE(t.Symbols.byAlias(QStringLiteral("RunAlias")).empty());
    EXPECT_LT(t.BoolValues.find(c, QStringLiteral("RunAlias")), 0);
    // Its row took the target's value.
    const auto alias = sim.conn.query(QStringLiteral("SELECT Value0 FROM Table00 WHERE Tagname = 'RunAlias'"));
    ASSERT_EQ(alias.rows.size(), 1u);
    EXPECT_EQ(alias.rows[0][u"Value0"], u"1");
    const int dt = t.ListOfDTs.find(c, QStringLiteral("Tmrs"));
    ASSERT_GE(dt, 0);
    EXPECT_EQ(t.ListOfDTs[dt].Value, u"TIMER[2]");
    const int timer = t.TimerT4.find(c, QStringLiteral("T1"));
    ASSERT_GE(timer, 0);
    EXPECT_EQ(t.TimerT4.records[std::size_t(timer)].PRE, 10);
    EXPECT_EQ(t.TimerT4.records[std::size_t(timer)].ACC, 3);
    const int element = t.TimerT4.find(c, QStringLiteral("Tmrs[1]"));
    ASSERT_GE(element, 0);
    EXPECT_EQ(t.TimerT4.records[std::size_t(element)].PRE, 200);
}

// The open reads the file from the disk once: the full read takes the
// document its check loaded, so a file gone after the check still opens as
// checked; the document is taken once, and never for another file.
TEST(ProjectFiles, FullReadTakesTheDocumentOfTheCheck)
{
    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tags.V5X"));
    ASSERT_TRUE(QFile::copy(testing::projectFixture(QStringLiteral("tags.V5X")), path));
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    ProjectReadServices services(sim);
    CheckedProjectFile checked;
    ASSERT_TRUE(ReadProjectXML(sim, path, services.context().components, &checked));
    EXPECT_TRUE(checked.holds());
    ASSERT_TRUE(QFile::remove(path));

    ASSERT_TRUE(ReadProjectSections(services.context(), path, &checked));
    EXPECT_FALSE(checked.holds()) << "the document is taken once";
    EXPECT_GE(sim.Tags.TimerT4.find(kControllerScope, QStringLiteral("T1")), 0);
    EXPECT_EQ(sim.ProjectHeader.Name, u"TagKinds");

    // Nothing kept: the file is read from the disk, and is gone.
    dialogs.expectBoxContaining(QStringLiteral("Varnholt"), QStringLiteral("Failed to open file"));
    EXPECT_FALSE(ReadProjectSections(services.context(), path, &checked));

    // The document of one file is no other file's.
    ASSERT_TRUE(ReadProjectXML(sim, testing::projectFixture(QStringLiteral("tags.V5X")),
                               services.context().components, &checked));
    EXPECT_FALSE(checked.take(path));
    EXPECT_FALSE(checked.holds());
}

} // namespace
} // namespace varnholt
