// The ladder's Offline read of an operand: the one query that answers both
// whether the tag exists and its value gives what the two reads give apart,
// in the scope of the program whose routine is on view.

#include "simulator/ladder/renderer/simulatorvalues.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/tagdbfixture.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

class ExistingValueTest : public TagDbFixture {
protected:
    void SetUp() override
    {
        const QString path = m_folder.filePath("Tags.mdb");
        ASSERT_TRUE(db.open(path));
        ASSERT_TRUE(createTagSchema(db));
        ASSERT_TRUE(sim.conn.open(path));
        ResetTagTables(sim.Tags);
        const QString controller = kControllerScope;
        addRow(0, "Tank", {{"Value", "5"}, {"ProgName", controller}});
        addRow(0, "Tank", {{"Value", "7"}, {"ProgName", "MainProgram"}});
        addRow(0, "Empty", {{"ProgName", controller}});
        addRow(0, "Other", {{"Value", "9"}, {"ProgName", "OtherProgram"}});
        addRow(1, "Tank.3", {{"Value", "1"}, {"ProgName", controller}});
        addRow(0, "S:FS", {{"Value", "0"}, {"ProgName", controller}});
        sim.STATUSSCOLONFS = QStringLiteral("1");
    }

    testsupport::TempFolder m_folder;
    Simulator sim;
};

TEST_F(ExistingValueTest, OneQueryAnswersAsPresenceAndValueReadApart)
{
    const ladder::SimulatorValues values(sim);
    const char *const texts[] = {"Tank", "tank", "Tank.3", "Empty", "Other", "Missing", "S:FS", "Tank(C)", "12", "16#0F", "?"};
    sim.Routines.ProgNames = {QString(), QStringLiteral("MainProgram"), QStringLiteral("OtherProgram")};
    for (int prog : {1, 0, 2}) {
        sim.Routines.ProgNo = prog;
        for (const char *t : texts) {
            const QString text = QString::fromLatin1(t);
            const auto apart = values.TagExists(text) ? std::optional<QString>(values.LookUpVal(text)) : std::nullopt;
            EXPECT_EQ(values.ExistingValue(text), apart) << t << " in program " << prog;
        }
    }
    // The scope the tables last read in (a scan's, a tag view's) is not
    // the routine's.
    sim.Tags.Scope = QStringLiteral("OtherProgram");
    sim.Routines.ProgNo = 1;
    EXPECT_EQ(values.ExistingValue("Tank"), std::optional<QString>("7")) << "the program's own tag first";
    EXPECT_EQ(values.ExistingValue("Tank(C)"), std::optional<QString>("5")) << "the controller's";
    EXPECT_EQ(values.ExistingValue("Empty"), std::optional<QString>("0"));
    EXPECT_EQ(values.ExistingValue("Missing"), std::nullopt);
    EXPECT_EQ(sim.Tags.Scope, QStringLiteral("OtherProgram")) << "given back";
    const ladder::SimulatorValues printed(sim, QStringLiteral("OtherProgram"));
    EXPECT_EQ(printed.ExistingValue("Tank"), std::optional<QString>("5")) << "no own Tank: the controller's";
    EXPECT_EQ(printed.ExistingValue("Other"), std::optional<QString>("9"));
}

// The ladder asks one existence check of every operand it splits, presses
// or double-clicks: a path of Table00 to Table04 in any scope, letter case
// as the database compares, or a local tag of an instance, which has no row.
TEST_F(ExistingValueTest, TagExistsKnowsEveryLevelEveryScopeAndTheLocalTagsOfInstances)
{
    addRow(1, "Stn.Pos", {{"ProgName", "OtherProgram"}});
    addRow(2, "Stn.Pos.X", {{"ProgName", "OtherProgram"}});
    addRow(3, "Stn.Dwell[1].PRE", {{"ProgName", "OtherProgram"}});
    addRow(4, "Stn.Dwell[1].PRE.4", {{"ProgName", "OtherProgram"}});
    addRow(5, "Stn.Cell[1].T[1].PRE.4", {{"ProgName", "OtherProgram"}});
    sim.AOIInstanceTags.resize(4);
    sim.AOIInstanceTags[1][instfield::Aoi] = QStringLiteral("DelayOn");
    sim.AOIInstanceTags[1][instfield::Instance] = QStringLiteral("DelayOn_1");
    sim.AOIInstanceTags[1][instfield::Path] = QStringLiteral("DelayOn_1.Hist[1]");
    sim.AOIInstanceTags[2][instfield::Path] = QStringLiteral("DelayOn_1.Tmr.ACC");
    sim.AOIInstanceTags[2][instfield::Value] = QStringLiteral("12");
    sim.Routines.ProgNames = {QString(), QStringLiteral("MainProgram")};
    sim.Routines.ProgNo = 1;
    const ladder::SimulatorValues values(sim);
    struct Case {
        const char *text;
        bool exists;
    } cases[] = {
        {"Tank", true},                    // a base tag
        {"TANK", true},                    // the database ignores case
        {"Other", true},                   // another program's tag
        {"Tank.3", true},                  // level 1
        {"Stn.Pos.X", true},               // level 2
        {"Stn.Dwell[1].PRE", true},        // level 3
        {"Stn.Dwell[1].PRE.4", true},      // level 4
        {"Stn.Cell[1].T[1].PRE.4", false}, // level 5: bits the lookups never read
        {"Tank(C)", true},
        {"DelayOn_1.Hist[1]", true},       // a local tag of an instance
        {"DelayOn_1.Tmr.ACC", true},
        {"DelayOn_1.Tmr.ACC(C)", true},
        {"delayon_1.hist[1]", false},      // the instance's records compare exactly
        {"DelayOn_2.Hist[1]", false},
        {"Missing", false},
        {"", true},                        // the instances' blank spare record matches it
    };
    for (const Case &k : cases) {
        EXPECT_EQ(values.TagExists(QString::fromLatin1(k.text)), k.exists) << k.text;
        // The split reads what the check finds, and nothing else.
        EXPECT_EQ(values.ExistingValue(QString::fromLatin1(k.text)).has_value(), k.exists) << k.text;
    }
    // Offline the value is the one the instance's record holds, not the
    // "0" of a path the database has no row for.
    EXPECT_EQ(values.ExistingValue(QStringLiteral("DelayOn_1.Tmr.ACC")), std::optional<QString>("12"));
    EXPECT_EQ(values.ExistingValue(QStringLiteral("DelayOn_1.Hist[1]")), std::optional<QString>("0"));
}

// The alias bases drawn under an operand are the open project's: a project
// read after another, its alias table filled in as many steps, shows its own
// bases and not the first project's.
TEST_F(ExistingValueTest, TheAliasTableIsTheOpenProjectsAfterAnother)
{
    const ladder::SimulatorValues values(sim);
    const auto open = [&](const char *base) {
        ResetTagTables(sim.Tags);
        QString target = QString::fromLatin1(base);
        SetSymbol(sim.Tags.Symbols, target, QStringLiteral("Start_Button"));
    };
    open("Local:1:I.Data.5");
    ASSERT_FALSE(values.Symbols().empty());
    EXPECT_EQ(values.Symbols().front().second, "Local:1:I.Data.5");
    open("Local:1:I.Data.0");
    ASSERT_FALSE(values.Symbols().empty());
    EXPECT_EQ(values.Symbols().front().second, "Local:1:I.Data.0");
}

} // namespace
} // namespace varnholt::testing
