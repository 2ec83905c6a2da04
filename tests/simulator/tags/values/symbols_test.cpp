// The alias table: recording, resolving and listing aliases, and the force
// tables that follow alias chains.

#include "valuesfixture.h"

#include "simulator/tags/values/forces.h"
#include "simulator/tags/values/symbolrecorder.h"
#include "simulator/tags/values/symbols.h"

namespace varnholt::testing {
namespace {

// SetSymbol takes the target by reference and cuts its "(C)" mark in place, so the caller's string
// changes too.
TEST(SetSymbol, RecordsReplacesAndCutsTheScopeMark)
{
    SymbolTable s;
    QString target = "Drive.Motor(C)";
    SetSymbol(s, target, "Motor1");
    EXPECT_EQ(target, "Drive.Motor");
    QString second = "Other";
    SetSymbol(s, second, "Motor1");
    // Entries start at index 1 and spare() is the index of the empty one after the last alias. Two
    // calls for Motor1 leave it at 2, since the second replaced the target in s[1].
    ASSERT_EQ(s.spare(), 2);
    EXPECT_EQ(s[1].BaseTag, "Other");
    QString empty;
    // An empty target records nothing, so the spare stays where it was.
    SetSymbol(s, empty, "X");
    EXPECT_EQ(s.spare(), 2);

    // The database's base of the target is recorded when the finder knows one.
    QString viaAlias = "AliasOfTank";
    // The finder's answer replaces the target and loses its scope mark as well: AliasOfTank gives
    // "Tank(C)", which is stored as "Tank".
    SetSymbol(s, viaAlias, "Second", [](const QString &t) { return t == "AliasOfTank" ? QString("Tank(C)") : QString(); });
    EXPECT_EQ(s[2].BaseTag, "Tank");
    EXPECT_EQ(s.spare(), 3);
    EXPECT_TRUE(s[3].AliasName.isEmpty());
}

// The alias at the head of a path is swapped for its base and the rest of the path is kept:
// "Tmr.PRE" becomes "Timers[3].PRE". An alias may itself contain a dot, as Inst.Param does.
TEST(FindBaseTag, ResolvesTheLongestAliasHead)
{
    SymbolTable s;
    s.append("Motor1", "Drive.Motor");
    s.append("Tmr", "Timers[3]");
    s.append("Station", "Line[2]");
    s.append("Inst.Param", "Bound");
    const struct {
        const char *tag;
        const char *base;
    } cases[] = {
        {"Motor1", "Drive.Motor"},
        {"Tmr.PRE", "Timers[3].PRE"},
        {"Tmr.PRE.DN", "Timers[3].PRE.DN"},
        {"Station.Tank.Level", "Line[2].Tank.Level"},
        // Any depth below the alias reaches its base.
        {"Station.Tank.Level.Hi", "Line[2].Tank.Level.Hi"},
        {"Inst.Param.3", "Bound.3"},
        {"Valve[2].Open", "Valve[2].Open"},
        {"Valve(C)", "Valve"},
        {"Valve.Pos(C)", "Valve.Pos(C)"},
        {"Tmr(C).PRE", "Timers[3].PRE"},
        {"motor1", "motor1"},
    };
    // The match is case-sensitive, so "motor1" comes back unchanged. Without an alias, a plain
    // name loses its "(C)" but a member path such as "Valve.Pos(C)" keeps it.
    for (const auto &c : cases)
        EXPECT_EQ(FindBaseTag(s, c.tag), c.base) << c.tag;
    SymbolTable marked;
    marked.append("Old", "Base(C)");
    // A mark stored with the base moves to the end of the whole path, so the member goes in before
    // it: "Base(C)" with ".X" gives "Base.X(C)".
    EXPECT_EQ(FindBaseTag(marked, "Old.X"), "Base.X(C)");
}

// Tag names are case-blind: an alias typed onto "local:1:i.data.3" names the
// chassis's point Local:1:I.Data.3, and the table gives it in that spelling,
// which the forces and the alias mirroring know; other names keep theirs.
TEST(FindBaseTag, GivesAModulePointInTheChassisSpelling)
{
    SymbolTable s;
    QString typed = "local:1:i.data.3";
    SetSymbol(s, typed, "CarButton3");
    EXPECT_EQ(s[1].BaseTag, "Local:1:I.Data.3");
    EXPECT_EQ(ListSymbols(s, "Local:1:I.Data.3", 1), "CarButton3");
    // These aliases are appended directly rather than through SetSymbol, and module points among
    // them must still come out in the chassis spelling.
    s.append("Lamp", "LOCAL:2:o.DATA.5");
    s.append("Heat", "local:8:o.ch1data");
    s.append("Odd", "local:1:x.data.3");
    s.append("Motor", "drive.motor");
    const struct {
        const char *tag;
        const char *base;
    } cases[] = {
        {"CarButton3", "Local:1:I.Data.3"},
        {"Lamp", "Local:2:O.Data.5"},
        {"Heat", "Local:8:O.Ch1Data"},
        {"Odd", "local:1:x.data.3"},
        {"Motor", "drive.motor"},
        {"local:1:i.data.3", "local:1:i.data.3"}, // no alias: the path as typed
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindBaseTag(s, c.tag), c.base) << c.tag;
    const struct {
        const char *path;
        const char *spelled;
    } paths[] = {
        {"local:1:i.data.3", "Local:1:I.Data.3"}, {"Local:10:c.data", "Local:10:C.Data"},
        {"local:8:i.CH0DATA(C)", "Local:8:I.Ch0Data(C)"}, {"local::i.data", "local::i.data"},
        {"local:1:i.fault", "local:1:i.fault"},   {"localx", "localx"},
        {"local:1", "local:1"},
    };
    // A path is respelled only when its slot, its module letter and its member are all recognised.
    // A missing slot, an unlisted member such as "fault" or a path that stops at the slot returns
    // the text as it was, while a "(C)" mark survives the respelling.
    for (const auto &p : paths)
        EXPECT_EQ(localIOSpelling(p.path), p.spelled) << p.path;
}

TEST(ListSymbols, GivesTheAliasesOfOneBase)
{
    SymbolTable s;
    s.append("A1", "T");
    s.append("B1", "U");
    s.append("A2", "T");
    // The number is a position in the table, not a count of matches. T's second alias is therefore
    // found at 3, and position 2, which holds an alias of U, gives an empty text.
    EXPECT_EQ(ListSymbols(s, "T", 1), "A1");
    EXPECT_EQ(ListSymbols(s, "T", 2), "");
    EXPECT_EQ(ListSymbols(s, "T", 3), "A2");
    // Position 0, the spare and positions past the end all give an empty text, so a caller may
    // step through numbers without checking the size first.
    EXPECT_EQ(ListSymbols(s, "T", 0), "");
    EXPECT_EQ(ListSymbols(s, "T", 4), ""); // the spare
    EXPECT_EQ(ListSymbols(s, "T", 99), "");
}

TEST(SymbolRecorder, TheFillRecordsAliasesInTheSimulatorsTable)
{
    Simulator sim;
    AliasSetupStandIn rows;
    SymbolRecorder recorder(sim, rows);
    QString target = "Pump(C)";
    // The calls go through the AliasSetup interface, so this checks the recorder's overrides.
    // SetSymbol must write to the simulator's own table, while SetAliasC must reach the rows
    // object, which counts the call.
    AliasSetup &setup = recorder;
    setup.SetSymbol(target, "Motor");
    EXPECT_EQ(target, "Pump");
    ASSERT_EQ(sim.Tags.Symbols.byAlias("Motor").size(), 1u);
    EXPECT_EQ(sim.Tags.Symbols[1].BaseTag, "Pump");
    EXPECT_TRUE(setup.SetAliasC("Pump", "Motor"));
    EXPECT_EQ(rows.aliasCalls.size(), 1u);
}

class ForceTablesTest : public ::testing::Test {
protected:
    ForceTables f;
    SymbolTable s;
};

TEST_F(ForceTablesTest, AForceReachesTheBaseAndTheAliasChain)
{
    s.append("StartPB", "Local:1:I.Data.3");
    QString tag = "StartPB";
    // The call rewrites tag to its base, and the force is stored under the base first and then
    // under the alias.
    UpdateForceTables(f, s, tag, "0");
    EXPECT_EQ(tag, "Local:1:I.Data.3");
    ASSERT_EQ(f.InputForces.size(), 2u);
    EXPECT_EQ(f.InputForces[0].Tag, "Local:1:I.Data.3");
    EXPECT_EQ(f.InputForces[1].Tag, "StartPB");
    EXPECT_EQ(LookUpForce(f, "StartPB"), "0");
    // LookUpForce compares the name as given: with a "(C)" mark the forced point is not found.
    EXPECT_EQ(LookUpForce(f, "Local:1:I.Data.3(C)"), "");
    EXPECT_TRUE(AnyForcesInstalled(f));

    QString again = "Local:1:I.Data.3";
    // An empty value removes the force. Given on the base, it must clear the alias's entry too, or
    // AnyForcesInstalled would stay true.
    UpdateForceTables(f, s, again, "");
    EXPECT_FALSE(AnyForcesInstalled(f));
}

TEST_F(ForceTablesTest, EveryAliasOfAPointAgreesWithItsBase)
{
    s.append("A", "Local:1:I.Data.5");
    s.append("B", "Local:1:I.Data.5");
    // C names B rather than the point, so reaching it takes two steps. A shares only the base with
    // B, so a force on B has to go down to the base and back out to all its aliases.
    s.append("C", "B");
    QString tag = "B";
    EXPECT_TRUE(UpdateForceTables(f, s, tag, "1"));
    EXPECT_EQ(tag, "Local:1:I.Data.5");
    for (const char *name : {"Local:1:I.Data.5", "A", "B", "C"})
        EXPECT_EQ(LookUpForce(f, name), "1") << name;
    // The return value tells whether the tables changed. By now tag holds the base, so this also
    // repeats the force under another name than the one first used.
    EXPECT_FALSE(UpdateForceTables(f, s, tag, "1")) << "the same force again changes nothing";
    QString viaAlias = "C";
    EXPECT_TRUE(UpdateForceTables(f, s, viaAlias, ""));
    EXPECT_FALSE(AnyForcesInstalled(f));
}

TEST_F(ForceTablesTest, ChannelsAndUnknownNames)
{
    QString in = "Local:7:I.Ch2Data", out = "Local:8:O.Ch1Data", unknown = "Nothing";
    UpdateForceTables(f, s, in, "12.5");
    UpdateForceTables(f, s, out, "3");
    UpdateForceTables(f, s, unknown, "1");
    ASSERT_EQ(f.InputForces.size(), 1u);
    EXPECT_EQ(f.InputForces[0].Value, "12.5");
    ASSERT_EQ(f.OutputForces.size(), 1u);
    RemoveOutputForce(f, "Local:8:O.Ch1Data");
    // Removing a name that holds no force leaves the table as it is, so the input force set above
    // must still be counted below.
    RemoveInputForce(f, "Nope");
    EXPECT_EQ(f.OutputForces.size(), 0u);
    EXPECT_EQ(f.InputForces.size(), 1u);
}

} // namespace
} // namespace varnholt::testing
