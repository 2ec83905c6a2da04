// The in-memory tag tables: type, style and size lookups, registration and
// removal, and the scope of entries.

#include "valuesfixture.h"

#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt::testing {
namespace {

class TagTablesTest : public ValuesFixture {
protected:
    void SetUp() override
    {
        tag("D", "DINT", "5");
        AddToListOfDTs(sim.Tags, "A", "DINT[10]");
        for (int i = 0; i < 10; ++i)
            tag(QStringLiteral("A[%1]").arg(i), "DINT");
        timer("T1", 1000, 0);
        AddToListOfDTs(sim.Tags, "TA", "TIMER[3]");
        AddToListOfDTs(sim.Tags, "U", "POINT");
        tag("U.X", "INT");
        tag("Count", "REAL");
        AddToListOfDTs(sim.Tags, "U.Count", "SINT");
        tag("DN", "DINT");
        alias("AL", "D");
        alias("Lamp", "Local:2:O.Data.3");
    }
};

TEST_F(TagTablesTest, LookupTypeOfEveryKindOfTagText)
{
    const struct {
        const char *text;
        const char *type;
    } cases[] = {
        {"", ""},
        {"Local:7:I.Ch2Data", "REAL"},
        {"Local:8:O.Ch0Data", "REAL"},
        {"Local:2:O.Data", "DINT"},
        {"Local:1:I.Data.4", "DINT"},
        {"T1", "TIMER"},
        {"T1.PRE", "TIMER"},
        {"T1.DN", "TIMER"},
        {"D", "DINT"},
        {"D.31", "DINT"},
        {"A", "DINT[10]"},
        {"A[3]", "DINT"},
        {"A[3].7", "DINT"},
        {"TA[2].ACC", "TIMER"},
        {"U.X", "INT"},
        {"D(C)", "DINT"},
        {"Nowhere", "DINT"},
        {"42", "DINT"},
        {"AL", "DINT"},
        {"AL.3", "DINT"},
        {"Lamp", "DINT"},
        {"DN.4", "DINT"},
        // A listed member path is typed by its own entry; one the lists do
        // not hold by the number listed under the member's name.
        {"U.Count", "SINT"},
        {"V.Count", "REAL"},
        {"V.D", "DINT"},
        {"V.T1", "TIMER"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LookupType(sim.Tags, c.text), c.type) << c.text;
}

TEST_F(TagTablesTest, EntryNamingItselfEndsTheTypeLookup)
{
    sim.Tags.Symbols.clear();
    sim.Tags.Symbols.append("Self", "Self");
    sim.Tags.Symbols.append("AL", "D");
    EXPECT_EQ(LookupType(sim.Tags, "AL"), "");
    EXPECT_EQ(LookupType(sim.Tags, "D"), "DINT");
}

// A type list holding no tag still types a name found nowhere as DINT:
// the tag values typed Offline look their names up before the run fills
// the list, and an instance's plain data then took the wrong bits.
TEST(LookupTypeWithoutTags, AnEmptyTypeListTypesANameAsAnyUnlistedName)
{
    TagTables tables;
    tables.Symbols.append("Lamp", "Local:2:O.Data.3");
    const struct {
        const char *text;
        const char *type;
    } cases[] = {{"D", "DINT"}, {"T1.PRE", "DINT"}, {"A[2]", "DINT"}, {"", ""},
                 {"Local:7:I.Ch0Data", "REAL"}, {"Local:1:I.Data", "DINT"}, {"Lamp", "DINT"}};
    for (const auto &c : cases)
        EXPECT_EQ(LookupType(tables, c.text), c.type) << c.text;
}

// A timer whose file left members out does not keep the next timer from
// its record, nor send that timer's values into its own.
TEST(AddToT4C5R6, EveryTimerGetsItsRecordAndItsOwnMembers)
{
    TagTables tables;
    ASSERT_TRUE(AddToT4C5R6(tables, "T1", "TIMER", QString()));
    ASSERT_TRUE(AddToT4C5R6(tables, "T1.ACC", "DINT", "3"));
    ASSERT_TRUE(AddToT4C5R6(tables, "T2", "TIMER", QString()));
    ASSERT_TRUE(AddToT4C5R6(tables, "T2.PRE", "DINT", "7"));
    ASSERT_TRUE(AddToT4C5R6(tables, "T2.DN", "BOOL", "1"));
    const int t1 = resolveEntry(tables, tables.TimerT4, "T1");
    const int t2 = resolveEntry(tables, tables.TimerT4, "T2");
    ASSERT_GE(t1, 0);
    ASSERT_GE(t2, 0);
    EXPECT_EQ(tables.TimerT4.records[std::size_t(t1)].ACC, 3);
    EXPECT_EQ(tables.TimerT4.records[std::size_t(t1)].PRE, 0);
    EXPECT_EQ(tables.TimerT4.records[std::size_t(t2)].PRE, 7);
    EXPECT_EQ(tables.TimerT4.records[std::size_t(t2)].DN, "1");
}

TEST_F(TagTablesTest, StylesAndArraySizes)
{
    AddToListOfStyles(sim.Tags, "U.X", "Hex");
    AddToListOfStyles(sim.Tags, "X", "Binary");
    EXPECT_EQ(LookUpStyle(sim.Tags, "Unlisted"), "Decimal");
    EXPECT_EQ(LookUpStyle(sim.Tags, "U.X"), "Hex");
    // A tag X's style is not a member X's style.
    EXPECT_EQ(LookUpStyle(sim.Tags, "W.X"), "Decimal");
    EXPECT_EQ(LookUpStyle(sim.Tags, "U[2].X"), "Hex");
    EXPECT_EQ(LookUpStyle(sim.Tags, "Local:2:O.Data"), "Binary");
    EXPECT_EQ(LookUpArraySize(sim.Tags, "A"), 10);
    EXPECT_EQ(LookUpArraySize(sim.Tags, "D"), 0);
    EXPECT_EQ(LookUpArraySize(sim.Tags, "None"), 0);
    AddToListOfDTs(sim.Tags, "Big", "DINT[40000]");
    EXPECT_EQ(LookUpArraySize(sim.Tags, "Big"), 40000);
    AddToListOfDTs(sim.Tags, "Bad", "DINT[x]");
    EXPECT_EQ(LookUpArraySize(sim.Tags, "Bad"), std::nullopt);
}

TEST_F(TagTablesTest, InitialStateHoldsTheFourteenModuleWords)
{
    ResetTagTables(sim.Tags);
    EXPECT_EQ(sim.Tags.ListOfDTs.size(), 16);
    EXPECT_EQ(sim.Tags.ListOfDTs[1].Name, "Local:1:I.Data");
    EXPECT_EQ(sim.Tags.ListOfStyles[14].Value, "Float");
    EXPECT_EQ(sim.Tags.DintValues.size(), 2);
    EXPECT_TRUE(sim.Tags.DintValues[1].Name.isEmpty());
    EXPECT_EQ(sim.Tags.Symbols.size(), 2);
    EXPECT_EQ(sim.Tags.TimerT4.records.size(), 1u);
}

TEST_F(TagTablesTest, RegistrationReplacesOrAddsAndRefusesValuesOutsideTheType)
{
    const int before = sim.Tags.ListOfDTs.size();
    AddToListOfDTs(sim.Tags, "D", "INT");
    EXPECT_EQ(sim.Tags.ListOfDTs.size(), before);
    AddToListOfDTs(sim.Tags, "D", "DINT");

    EXPECT_TRUE(AddArrayTag(sim.Tags, "A[2]", ""));
    EXPECT_TRUE(AddArrayTag(sim.Tags, "A[3]", "?"));
    EXPECT_TRUE(AddArrayTag(sim.Tags, "T1.PRE", "7")); // a TIMER member has no value entry
    EXPECT_EQ(sim.Tags.DintValues.find(kControllerScope, "T1.PRE"), -1);

    tag("S", "SINT");
    EXPECT_FALSE(AddArrayTag(sim.Tags, "S", "1000"));
    EXPECT_FALSE(AddArrayTag(sim.Tags, "S", "abc"));
    EXPECT_TRUE(AddArrayTag(sim.Tags, "S", "-128"));
    // A user type named like an atomic type gets no value entry.
    AddToListOfDTs(sim.Tags, "P", "POINT");
    const int ints = sim.Tags.IntValues.size();
    EXPECT_TRUE(AddArrayTag(sim.Tags, "P", "3"));
    EXPECT_EQ(sim.Tags.IntValues.size(), ints);
}

TEST_F(TagTablesTest, StructureMembersFindTheirOwnRecordWhateverTheOrder)
{
    // A second TIMER arrives before the first one's members.
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Ta", "TIMER", ""));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Tb", "TIMER", ""));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Tb.PRE", "DINT", "20"));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Ta.PRE", "DINT", "10"));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, "Ta.DN", "BOOL", "1"));
    EXPECT_FALSE(AddToT4C5R6(sim.Tags, "Ta.ACC", "DINT", "x"));
    const auto &t4 = sim.Tags.TimerT4;
    EXPECT_EQ(t4.records[std::size_t(t4.find(kControllerScope, "Ta"))].PRE, 10);
    EXPECT_EQ(t4.records[std::size_t(t4.find(kControllerScope, "Ta"))].DN, "1");
    EXPECT_EQ(t4.records[std::size_t(t4.find(kControllerScope, "Tb"))].PRE, 20);
    EXPECT_TRUE(t4.records.back().Name.isEmpty());
    // Registering a name again adds nothing; a removal takes the first only.
    const auto count = t4.records.size();
    AddToTimerT4(sim.Tags, "Ta");
    EXPECT_EQ(t4.records.size(), count);
    DelFromTimerT4(sim.Tags, "Ta");
    EXPECT_EQ(t4.records.size(), count - 1);
    EXPECT_EQ(t4.find(kControllerScope, "Ta"), -1);
    // Registrations after a removal take the records in order, the spare
    // kept last, and each is found where it went.
    AddToTimerT4(sim.Tags, "Tc");
    AddToTimerT4(sim.Tags, "Td");
    ASSERT_EQ(t4.records.size(), count + 1);
    const int tb = t4.find(kControllerScope, "Tb");
    EXPECT_EQ(t4.find(kControllerScope, "Tc"), tb + 1);
    EXPECT_EQ(t4.find(kControllerScope, "Td"), tb + 2);
    EXPECT_EQ(std::size_t(tb + 3), count);
    EXPECT_TRUE(t4.records.back().Name.isEmpty());
}

TEST_F(TagTablesTest, RemovalsTakeTheTagAndItsMembersButNotElementsOrLookalikes)
{
    for (const char *n : {"T", "T.A", "T.A.B", "T[0]", "TX"})
        AddToListOfDTs(sim.Tags, n, "DINT");
    DelFromListOfDTs(sim.Tags, "T");
    for (const char *gone : {"T", "T.A", "T.A.B"})
        EXPECT_EQ(sim.Tags.ListOfDTs.find(kControllerScope, gone), -1) << gone;
    for (const char *kept : {"T[0]", "TX"})
        EXPECT_NE(sim.Tags.ListOfDTs.find(kControllerScope, kept), -1) << kept;

    alias("X1", "T");
    alias("X2", "T.A");
    alias("X3", "T[2]");
    alias("T.M", "Other");
    DelSymb(sim.Tags, "T");
    EXPECT_TRUE(sim.Tags.Symbols.byAlias("X1").empty());
    EXPECT_TRUE(sim.Tags.Symbols.byAlias("X2").empty());
    EXPECT_TRUE(sim.Tags.Symbols.byAlias("T.M").empty());
    EXPECT_FALSE(sim.Tags.Symbols.byAlias("X3").empty());
}

TEST_F(TagTablesTest, ProgramAndControllerTagsOfOneNameKeepTheirOwnValues)
{
    sim.Tags.Scope = "MainProgram";
    tag("D", "INT", "7"); // a program tag D beside the controller's DINT D
    sim.ScanningIsOn = true;
    EXPECT_EQ(read("D"), "7");
    EXPECT_EQ(read("D(C)"), "5");
    EXPECT_EQ(LookupType(sim.Tags, "D"), "INT");
    EXPECT_EQ(LookupType(sim.Tags, "D(C)"), "DINT");
    QString t = "D", v = "9";
    EXPECT_TRUE(SetTheVal(sim, t, v));
    sim.Tags.Scope = "Other";
    EXPECT_EQ(read("D"), "5"); // another program sees the controller's
    sim.Tags.Scope = "MainProgram";
    EXPECT_EQ(read("D"), "9");
}

// The counts the caches are keyed by never come back when the tables are
// reset and filled again: a project opened after another of the same shape
// is read afresh.
TEST_F(TagTablesTest, AResetGoesOnFromTheCountsItReplaces)
{
    const auto fill = [&](const char *base) {
        ResetTagTables(sim.Tags);
        tag("D", "DINT", "5");
        alias("AL", base);
    };
    fill("D");
    const std::uint64_t shape = sim.Tags.structureVersion(), symbols = sim.Tags.Symbols.version();
    fill("Local:1:I.Data.0");
    EXPECT_GT(sim.Tags.structureVersion(), shape);
    EXPECT_GT(sim.Tags.Symbols.version(), symbols);
}

TEST_F(TagTablesTest, AliasValuesAreRemovedAfterLoading)
{
    tag("B", "BOOL", "1");
    alias("BA", "B");
    AddToArrays(sim.Tags, "BA", "BOOL", "1");
    AddToArrays(sim.Tags, "BA", "TIMER", "1"); // no list for that type
    const int bools = sim.Tags.BoolValues.size();
    DelAliasValues(sim.Tags);
    EXPECT_EQ(sim.Tags.BoolValues.size(), bools - 1);
    EXPECT_EQ(sim.Tags.BoolValues.find(kControllerScope, "BA"), -1);
    EXPECT_NE(sim.Tags.BoolValues.find(kControllerScope, "B"), -1);
    EXPECT_FALSE(AddToArrays(sim.Tags, "Z", "INT", "99999"));
}

} // namespace
} // namespace varnholt::testing
