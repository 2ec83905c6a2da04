// An index that is a tag ("Recipe[Step]") picks the element its tag holds at
// the scan, in every kind of operand that takes an element, and an index
// outside its list stops the instruction (its destination keeps its value)
// and tells the rung, the instruction, the operand and the index.

#include "scanfixture.h"

#include "simulator/ladder/scan/scandriver.h"
#include "simulator/tags/db/schema.h"

#include <functional>

namespace varnholt::testing {
namespace {

class IndexedOperandsScan : public ScanFixture {
protected:
    IndexedOperandsScan()
    {
        engine.hooks.runTimeFailure = [this](const QString &text) { told.push_back(text); };
    }

    // A list of DINT elements from element 0 (the type "DINT[n]").
    void list(const QString &name, const QStringList &values, const QString &type = QStringLiteral("DINT"))
    {
        AddToListOfDTs(sim.Tags, name, QStringLiteral("%1[%2]").arg(type).arg(values.size()));
        for (qsizetype i = 0; i < values.size(); ++i)
            ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("%1[%2]").arg(name).arg(i), values[i]));
    }

    QStringList told;
};

// A recipe walked step by step: a counter counts the Next presses, its
// count is the step, and the step's element of Recipe becomes the setpoint.
TEST_F(IndexedOperandsScan, ASequencerWalksTheRecipeAsTheStepCounts)
{
    list("Recipe", {"60", "75", "90", "120"});
    tag("Next", "BOOL");
    tag("NextOS", "BOOL");
    tag("Step", "DINT");
    tag("Setpoint", "DINT");
    counter("Steps", 3);
    mainRungs({"XIC(Next)ONS(NextOS)CTU(Steps,3,0);", "MOV(Steps.ACC,Step);", "MOV(Recipe[Step],Setpoint);",
               "XIC(Steps.DN)RES(Steps);"});
    ASSERT_EQ(start(), "");
    const char *expected[] = {"60", "75", "90", "60", "75"};
    for (const char *setpoint : expected) {
        passes(1);
        EXPECT_EQ(read("Setpoint"), setpoint) << "at step " << read("Step").toStdString();
        set("Next", "1");
        passes(1);
        set("Next", "0");
    }
    stop();
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
}

// Each kind of operand that takes an element, with the index at 2 (and a
// second index at 1): what the rungs leave after two passes.
TEST_F(IndexedOperandsScan, EveryOperandThatTakesAnElementFollowsItsIndex)
{
    const struct Case {
        const char *name;
        QStringList rungs;
        std::vector<std::pair<const char *, const char *>> expected; // tag, value
    } cases[] = {
        {"source of a move", {"MOV(Vals[i],Out)"}, {{"Out", "30"}}},
        {"destination of a move", {"MOV(7,Vals[i])"}, {{"Vals[2]", "7"}, {"Vals[0]", "10"}, {"Vals[1]", "20"}}},
        {"both operands of a math instruction", {"ADD(Vals[i],Vals[j],Vals[i])"}, {{"Vals[2]", "70"}}},
        {"a compare", {"EQU(Vals[i],30)OTE(Lamp)"}, {{"Lamp", "1"}}},
        {"a contact on a bit of an element", {"XIC(Words[i].3)OTE(Lamp)"}, {{"Lamp", "1"}}},
        {"a coil on a bit of an element", {"OTE(Words[j].4)"}, {{"Words[1]", "16"}, {"Words[2]", "8"}}},
        {"a member of a TIMER element", {"MOV(Timers[i].PRE,Out)"}, {{"Out", "300"}}},
        {"a timer instruction on an element", {"TON(Timers[j],500,0)"}, {{"Timers[1].EN", "1"}, {"Timers[0].EN", "0"}}},
        {"two subscripts", {"MOV(Grid[j,i],Out)"}, {{"Out", "12"}}},
        {"two subscripts, the element written with a blank", {"MOV(Wide[i,j],Out)"}, {{"Out", "21"}}},
        {"an index that is itself an element", {"MOV(Vals[Picks[0]],Out)"}, {{"Out", "20"}}},
        {"an expression of a compute", {"CPT(Out,Vals[i]*2+Vals[j])"}, {{"Out", "80"}}},
        {"a controller list named with (C)", {"MOV(Vals[i](C),Out)"}, {{"Out", "30"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim.Tags.Scope.clear(); // the tags are the controller's, as a run leaves the scope its program's
        ResetTagTables(sim.Tags);
        told.clear();
        list("Vals", {"10", "20", "30"});
        list("Words", {"0", "0", "8"});
        list("Picks", {"1"});
        tag("i", "DINT", "2");
        tag("j", "DINT", "1");
        tag("Out", "DINT");
        tag("Lamp", "BOOL");
        AddToListOfDTs(sim.Tags, "Timers", "TIMER[3]");
        for (int n = 0; n < 3; ++n)
            timer(QStringLiteral("Timers[%1]").arg(n), 100 * (n + 1));
        AddToListOfDTs(sim.Tags, "Grid", "DINT[2,3]");
        AddToListOfDTs(sim.Tags, "Wide", "DINT[3,2]");
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k) {
                ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Grid[%1,%2]").arg(r).arg(k), QString::number(10 * r + k)));
                ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Wide[%1, %2]").arg(k).arg(r), QString::number(10 * k + r)));
            }
        mainRungs(c.rungs);
        ASSERT_EQ(start(), "");
        passes(2);
        stop();
        for (const auto &[name, value] : c.expected)
            EXPECT_EQ(read(name), value) << name;
        EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    }
}

// The index moves while the program runs: each pass reads the element the
// index names then, and a write lands on that element alone.
TEST_F(IndexedOperandsScan, AnIndexChangedBetweenPassesPicksTheNewElement)
{
    list("Vals", {"0", "0", "0", "0"});
    tag("i", "DINT");
    mainRungs({"ADD(Vals[i],1,Vals[i]);"});
    ASSERT_EQ(start(), "");
    for (int i : {0, 3, 3, 1}) {
        set("i", QString::number(i));
        passes(1);
    }
    stop();
    EXPECT_EQ(read("Vals[0]"), "1");
    EXPECT_EQ(read("Vals[1]"), "1");
    EXPECT_EQ(read("Vals[2]"), "0");
    EXPECT_EQ(read("Vals[3]"), "2");
}

// An index that names no element: the instruction does not run (a contact
// is false, a destination keeps its value, no element is touched), the rest
// of the rung and the program go on, and the student is told where.
TEST_F(IndexedOperandsScan, AnIndexOutsideItsListStopsTheInstructionAndSaysWhere)
{
    const struct Case {
        const char *name;
        QString rung;
        const char *index; // the value set
        const char *message;
        std::vector<std::pair<const char *, const char *>> expected;
    } cases[] = {
        {"a source past the last element", "MOV(Recipe[Step],Setpoint)", "4",
         "Rung 1 of MainRoutine: the MOV did not run: the index Step in Recipe[Step] is 4, but Recipe has elements "
         "0 to 3 only.",
         {{"Setpoint", "55"}}},
        {"a destination below element 0", "MOV(99,Recipe[Step])", "-1",
         "Rung 1 of MainRoutine: the MOV did not run: the index Step in Recipe[Step] is -1, but Recipe has elements "
         "0 to 3 only.",
         {{"Recipe[0]", "60"}, {"Recipe[3]", "120"}}},
        {"a contact: the rung goes false", "XIC(Flags[Step])OTE(Lamp)", "40",
         "Rung 1 of MainRoutine: the XIC did not run: the index Step in Flags[Step] is 40, but Flags has elements 0 "
         "to 31 only.",
         {{"Lamp", "0"}}},
        {"an output: the rest of the rung runs", "[OTE(Flags[Step]),OTE(Lamp)]", "32",
         "Rung 1 of MainRoutine: the OTE did not run: the index Step in Flags[Step] is 32, but Flags has elements 0 "
         "to 31 only.",
         {{"Lamp", "1"}}},
        {"one of two subscripts", "MOV(Grid[1,Step],Setpoint)", "3",
         "Rung 1 of MainRoutine: the MOV did not run: the index Step in Grid[1,Step] is 3, but subscript 2 of Grid "
         "runs from 0 to 2 only.",
         {{"Setpoint", "55"}}},
        {"a name in a compute's expression", "CPT(Setpoint,Recipe[Step]*2+1)", "4",
         "Rung 1 of MainRoutine: the CPT did not run: the index Step in Recipe[Step] is 4, but Recipe has elements "
         "0 to 3 only.",
         {{"Setpoint", "55"}}},
        {"an index with a fraction", "MOV(Recipe[Level],Setpoint)", "1",
         "Rung 1 of MainRoutine: the MOV did not run: the index Level in Recipe[Level] is 1.5, which is no whole "
         "number.",
         {{"Setpoint", "55"}}},
        {"an index that names no tag", "MOV(Recipe[Stpe],Setpoint)", "1",
         "Rung 1 of MainRoutine: the MOV did not run: the index Stpe in Recipe[Stpe] names no tag.",
         {{"Setpoint", "55"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sim.Tags.Scope.clear(); // the tags are the controller's, as a run leaves the scope its program's
        ResetTagTables(sim.Tags);
        told.clear();
        list("Recipe", {"60", "75", "90", "120"});
        list("Flags", QStringList(32, QStringLiteral("1")), QStringLiteral("BOOL"));
        AddToListOfDTs(sim.Tags, "Grid", "DINT[2,3]");
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Grid[1,%1]").arg(k), "5"));
        tag("Step", "DINT", c.index);
        tag("Level", "REAL", "1.5");
        tag("Setpoint", "DINT", "55");
        tag("Lamp", "BOOL");
        tag("Passes", "DINT");
        mainRungs({"ADD(Passes,1,Passes)", c.rung});
        ASSERT_EQ(start(), "");
        passes(3);
        stop();
        for (const auto &[name, value] : c.expected)
            EXPECT_EQ(read(name), value) << name;
        EXPECT_EQ(read("Passes"), "3") << "the program stopped";
        // Told at every pass the fault lasts (the driver tells it once).
        ASSERT_EQ(told.size(), 3);
        EXPECT_EQ(told.front(), c.message);
    }
}

// The driver tells a fault once while it repeats, again when another comes,
// an empty text once a pass has run without one, and when the next run
// starts.
TEST_F(IndexedOperandsScan, TheDriverTellsEachFaultOnce)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    // The start looks the rung's tags up in the tag database.
    for (const char *name : {"Recipe", "Step", "Setpoint"})
        ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0, Style0, Value0) "
                                                 "VALUES (?1, 'MainProgram', 'DINT', 'Decimal', '0')"),
                                  {QString::fromLatin1(name)}));
    list("Recipe", {"60", "75"});
    tag("Step", "DINT", "2");
    tag("Setpoint", "DINT");
    mainRungs({"MOV(Recipe[Step],Setpoint)"});
    ScanDriver driver{sim, table};
    QStringList shown;
    driver.onRunTimeFailure = [&shown](const QString &text) { shown.push_back(text); };
    ASSERT_TRUE(driver.start(prog, 1));
    clock.advance(100);
    set("Step", "5");
    clock.advance(100);
    set("Step", "1");
    clock.advance(100);
    sim.ScanningIsOn = false;
    clock.advance(100);
    ASSERT_FALSE(driver.running());
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], "");
    EXPECT_TRUE(shown[1].contains("is 2, but Recipe has elements 0 to 1")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("is 5, but Recipe has elements 0 to 1")) << shown[2].toStdString();
    EXPECT_EQ(shown[3], "");
    EXPECT_EQ(read("Setpoint"), "75");
    ASSERT_TRUE(driver.start(prog, 1));
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.back(), "");
    sim.ScanningIsOn = false;
    clock.advance(100);
}

} // namespace
} // namespace varnholt::testing
