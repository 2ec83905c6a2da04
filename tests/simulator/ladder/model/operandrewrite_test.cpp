/*
 * Checks the functions that change or question the operands of loaded rungs: writing current
 * values into presets, renaming a tag, and telling which instruction or tag type an operand stands
 * for. Each test loads its rungs through ProgBuilder into a Simulator of its own, calls the
 * function and reads back the stored text in ProgData, the split elements in Routines.LADS, or
 * both. Values come from a lookup backed by a map; only the last test opens a tag database, in
 * memory. ProgData counts program and routine rows as well as rungs, while rungElements takes
 * program and routine numbers from 1 and rung numbers from 0.
 */
#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/ladder/model/routinetables.h"

#include "ladderfixture.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/queryplan.h"

#include <gtest/gtest.h>

#include <map>

using namespace varnholt;
using laddertest::ProgBuilder;
using laddertest::rungElements;

namespace {

// Member values by path (blanks inside subscripts ignored); a path not in
// the map cannot be read. Every path asked is recorded.
struct Values {
    std::map<QString, QString> values;
    QStringList asked;

    // The returned function holds a pointer to this object, so the Values must outlive it and stay
    // where it is. In return, entries changed between two calls are seen by the next lookup
    // without a new one being made.
    ValueLookup lookUp()
    {
        return [this](const QString &path) {
            QString key = path;
            key.remove(u' ');
            asked << key;
            const auto it = values.find(key);
            return it == values.end() ? QString() : it->second;
        };
    }
};

// Timers and counters take PRE and ACC of their tag, while the sequencer, shift and FIFO
// instructions take LEN and POS of their control tag. BSL has room for the length alone: with
// Ctl.LEN at 8 its 5 becomes 8, and Ctl.POS goes nowhere. Blanks around a rewritten operand stay
// in the stored text but are gone from the elements.
TEST(UpdateRungPresets, RewritesTextsAndElements)
{
    const struct {
        const char *name;
        const char *text;
        const char *after;
        const char *elements;
    } cases[] = {
        {"timer", "XIC(a)TON(Delay1,1000,0);", "XIC(a)TON(Delay1,2500,120);", "XIC,a | TON,Delay1,2500,120"},
        {"element of a two-dimensional array", "TON(Delay[1, 2], 1000 ,0);", "TON(Delay[1, 2], 3 ,4);",
         "TON,Delay[1,2],3,4"},
        {"counter beside a compute", "CPT(X,(A+B)*2)CTU(C1,?,?);", "CPT(X,(A+B)*2)CTU(C1,10,5);",
         "CPT,X,(A+B)*2 | CTU,C1,10,5"},
        {"sequencer", "SQO(Arr[0],16#FF,Out,Ctl,4,0);", "SQO(Arr[0],16#FF,Out,Ctl,8,2);",
         "SQO,Arr[0],16#FF,Out,Ctl,8,2"},
        {"bit shift", "BSL(Arr[0],Ctl,Bit,5);", "BSL(Arr[0],Ctl,Bit,8);", "BSL,Arr[0],Ctl,Bit,8"},
        {"FIFO", "FFL(Src,Arr[0],Ctl,5,0);", "FFL(Src,Arr[0],Ctl,8,2);", "FFL,Src,Arr[0],Ctl,8,2"},
        {"nothing to rewrite", "XIC(a) OTE(b);", "XIC(a) OTE(b);", "XIC,a | OTE,b"},
        {"too few operands", "TON(Delay1);", "TON(Delay1);", "TON,Delay1"},
        {"value not readable", "TON(Lost,1000,0);", "TON(Lost,1000,0);", "TON,Lost,1000,0"},
    };
    Values v;
    // Lost has no entry on purpose: its row shows that an operand whose value cannot be read keeps
    // the 1000 and 0 it had.
    v.values = {{"Delay1.PRE", "2500"}, {"Delay1.ACC", "120"}, {"Delay[1,2].PRE", "3"}, {"Delay[1,2].ACC", "4"},
                {"C1.PRE", "10"},       {"C1.ACC", "5"},       {"Ctl.LEN", "8"},        {"Ctl.POS", "2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Simulator sim;
        ProgBuilder(sim).program("P").routine("R").rung(QString::fromUtf8(c.text)).load();
        // With both names empty there is no instance, so a path is looked up as the rung writes
        // it, with no prefix.
        UpdateRungPresets(sim, QString(), QString(), v.lookUp());
        // Row 0 is the program and row 1 the routine, which leaves the one rung in row 2.
        EXPECT_EQ(sim.ProgData[2][progfield::RungText], QString::fromUtf8(c.after));
        EXPECT_EQ(rungElements(sim, 1, 1, 0), QString::fromUtf8(c.elements));
    }
}

// With an instance, the values are the instance's members and only the
// instruction's own routines change: a timer elsewhere keeps its preset.
TEST(UpdateRungPresets, InstanceContextTouchesOnlyTheInstructionsRoutines)
{
    Simulator sim;
    // The rows are program 0, then routine and rung in turn, so the three rungs stand in rows 2, 4
    // and 6. AOI_Mixer_Logic is loaded because its name begins like that of the Mix routine, and a
    // loose match of names would reach it too.
    ProgBuilder(sim)
        .program("MainProgram")
        .routine("MainRoutine")
        .rung("TON(Delay1,1000,0)Mix(Inst1,?);")
        .routine("AOI_Mix_Logic")
        .rung("TON(Delay1,1000,0);")
        .routine("AOI_Mixer_Logic")
        .rung("TON(Delay1,1000,0);")
        .load();
    Values v;
    // The bare Delay1 paths hold 0 as a trap: a lookup that left out the instance would write 0
    // where 700 and 30 are expected.
    v.values = {{"Inst1.Delay1.PRE", "700"}, {"Inst1.Delay1.ACC", "30"}, {"Delay1.PRE", "0"}, {"Delay1.ACC", "0"}};
    UpdateRungPresets(sim, "Mix", "Inst1", v.lookUp());
    EXPECT_EQ(sim.ProgData[2][progfield::RungText], QStringLiteral("TON(Delay1,1000,0)Mix(Inst1,?);"));
    EXPECT_EQ(sim.ProgData[4][progfield::RungText], QStringLiteral("TON(Delay1,700,30);"));
    EXPECT_EQ(sim.ProgData[6][progfield::RungText], QStringLiteral("TON(Delay1,1000,0);"));
    EXPECT_EQ(rungElements(sim, 1, 1, 0), QStringLiteral("TON,Delay1,1000,0 | Mix,Inst1,?"));
    EXPECT_EQ(rungElements(sim, 1, 2, 0), QStringLiteral("TON,Delay1,700,30"));
    EXPECT_EQ(rungElements(sim, 1, 3, 0), QStringLiteral("TON,Delay1,1000,0"));
    // Looks at the questions and not just the results: a bare Delay1 path would show up here even
    // if its answer was never used.
    for (const QString &path : v.asked)
        EXPECT_TRUE(path.startsWith(QStringLiteral("Inst1.Delay1."))) << path.toStdString();

    // The instruction's name can come from the routine on view.
    sim.Routines.ProgNo = 1;
    // Routine 3 is AOI_Mixer_Logic, so with the first name left empty the instruction is taken to
    // be Mixer.
    sim.Routines.RoutNo = 3;
    v.values = {{"Inst2.Delay1.PRE", "9"}, {"Inst2.Delay1.ACC", "1"}};
    UpdateRungPresets(sim, QString(), "Inst2", v.lookUp());
    EXPECT_EQ(rungElements(sim, 1, 3, 0), QStringLiteral("TON,Delay1,9,1"));
    // The Mix routine still has the numbers of the first call, since the second one worked for
    // Mixer alone.
    EXPECT_EQ(rungElements(sim, 1, 2, 0), QStringLiteral("TON,Delay1,700,30"));
}

// A rename reaches the name where it stands as a tag's whole name, and
// nothing that only reads alike: another tag's member, a module address,
// an instruction's or a function's name, a longer name, another case.
TEST(LADSReplace, RenamesTheWholeTagNameOnly)
{
    // The old name counts only where a path begins, whatever subscript, bit or member follows:
    // Level[2] becomes Lvl[2], but in Tank.Level it is a member and stays. A subscript begins a
    // path of its own, so Tbl[Level] becomes Tbl[Lvl]. An old name with a dot follows the same
    // rule, which is why Plant.Inst.Level is left alone.
    const struct {
        const char *name;
        const char *rung;
        const char *oldName;
        const char *newName;
        const char *elements;
    } cases[] = {
        {"an operand", "XIC(Level)OTE(Out);", "Level", "Lvl", "XIC,Lvl | OTE,Out"},
        {"a longer name that begins alike", "XIC(Level_2)XIC(Level2);", "Level", "Lvl", "XIC,Level_2 | XIC,Level2"},
        {"a name that ends alike", "XIC(MyLevel);", "Level", "Lvl", "XIC,MyLevel"},
        {"another case", "XIC(level);", "Level", "Lvl", "XIC,level"},
        {"an array and a subscript", "MOV(Level[2],Tbl[Level]);", "Level", "Lvl", "MOV,Lvl[2],Tbl[Lvl]"},
        {"a bit and a member of the name", "XIC(Level.3)MOV(Level.PRE,x);", "Level", "Lvl", "XIC,Lvl.3 | MOV,Lvl.PRE,x"},
        {"a member of another tag", "XIC(Tank.Level)XIC(Tbl[1].Level);", "Level", "Lvl",
         "XIC,Tank.Level | XIC,Tbl[1].Level"},
        {"an instruction of that name", "Level(Inst,Level);", "Level", "Lvl", "Level,Inst,Lvl"},
        {"a module address", "XIC(Local:1:I.Data)MOV(Data,x);", "Data", "D", "XIC,Local:1:I.Data | MOV,D,x"},
        {"a module's slot name", "XIC(Local:1:I.Data.0);", "Local", "Loc", "XIC,Local:1:I.Data.0"},
        {"a compute expression", "CPT(x,ABS(Level)+Level*2);", "Level", "Lvl", "CPT,x,ABS(Lvl)+Lvl*2"},
        {"a function of that name", "CPT(x,ABS(Level));", "ABS", "Abs1", "CPT,x,ABS(Level)"},
        {"an instance's member", "MOV(Inst.Level,x)MOV(Inst.LevelHi,y);", "Inst.Level", "Inst.Lvl",
         "MOV,Inst.Lvl,x | MOV,Inst.LevelHi,y"},
        {"an instance that is another tag's member", "MOV(Plant.Inst.Level,x);", "Inst.Level", "Inst.Lvl",
         "MOV,Plant.Inst.Level,x"},
        {"inside branches", "[XIC(Level),XIO(Level)]OTE(Level);", "Level", "Lvl",
         "BST,1 | XIC,Lvl | NXB,1 | XIO,Lvl | BND,1 | OTE,Lvl"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Simulator sim;
        // The rung comment holds the old name, so a rename that ran over the comment as well would
        // be caught.
        ProgBuilder(sim).program("P").routine("R").rung(QString::fromUtf8(c.rung), "Level low").load();
        LADSReplace(sim, QString::fromUtf8(c.oldName), QString::fromUtf8(c.newName));
        EXPECT_EQ(rungElements(sim, 1, 1, 0), QString::fromUtf8(c.elements));
        // Position 0 of a rung is its comment; the elements follow from 1.
        EXPECT_EQ(sim.Routines.LADS.cell(1, 1, 0, 0), QStringLiteral("Level low")) << "the rung comment stays";
    }
}

// The routines a rename reaches are the filter's, in every program; a rung
// that could not be split keeps its text, renamed as its stored text is.
TEST(LADSReplace, ReachesTheRoutinesTheFilterTakesAndTheKeptTexts)
{
    Simulator sim;
    ProgBuilder(sim)
        .program("P")
        .routine("AOI_Mix_Logic")
        .rung("XIC(Level)OTE(Out);")
        .rung("XIC(Level")
        .routine("MainRoutine")
        .rung("XIC(Level);")
        .program("Q")
        .routine("AOI_Mix_Logic")
        .rung("XIC(Level);")
        .load();
    // The check on the kept text below means something only if the split of this rung failed, so
    // that is made sure of first.
    ASSERT_EQ(sim.Routines.LADS.rung(1, 1, 1)->keptText, QStringLiteral("XIC(Level"));
    LADSReplace(sim, "Level", "Lvl", [](const QString &routine) { return routine == u"AOI_Mix_Logic"; });
    EXPECT_EQ(rungElements(sim, 1, 1, 0), QStringLiteral("XIC,Lvl | OTE,Out"));
    EXPECT_EQ(sim.Routines.LADS.rung(1, 1, 1)->keptText, QStringLiteral("XIC(Lvl"));
    EXPECT_EQ(rungElements(sim, 1, 2, 0), QStringLiteral("XIC,Level")) << "not a routine the filter takes";
    // The filter is given the routine's name without its program, so the routine of the same name
    // in the second program is renamed as well.
    EXPECT_EQ(rungElements(sim, 2, 1, 0), QStringLiteral("XIC,Lvl"));
    // No filter: every routine.
    LADSReplace(sim, "Level", "Lvl");
    // This rung still held Level after the filtered call, so the change can only come from the
    // second one.
    EXPECT_EQ(rungElements(sim, 1, 2, 0), QStringLiteral("XIC,Lvl"));
}

// InstrSel counts the rung comment as 0 and the elements from 1, so 2 is the TON behind the XIC.
// With -1 nothing is selected and the name is empty. At 0 the first word of the comment is given,
// cut before the comma: "Start, then wait" gives "Start".
TEST(CurrentInstr, SelectedMnemonicOrComment)
{
    Simulator sim;
    ProgBuilder(sim).program("P").routine("R").rung("XIC(a)TON(T,1,0);", "Start, then wait").load();
    sim.Routines.ProgNo = 1;
    sim.Routines.RoutNo = 1;
    sim.Routines.RungSel = 0;
    sim.Routines.InstrSel = -1;
    EXPECT_EQ(CurrentInstr(sim), QString());
    sim.Routines.InstrSel = 2;
    EXPECT_EQ(CurrentInstr(sim), QStringLiteral("TON"));
    sim.Routines.InstrSel = 0;
    EXPECT_EQ(CurrentInstr(sim), QStringLiteral("Start"));
}

// The first half needs only the tables in memory; the second asks for the types of tags, which are
// read from the database. The order of the steps matters, since later answers depend on the
// routine on view and on the rows inserted so far.
TEST(AOIPropsTests, LocalTagsAndInstanceTypes)
{
    Simulator sim;
    ProgBuilder(sim).program("MainProgram").routine("MainRoutine").rung(";").routine("AOI_Mix_Logic").rung(";").load();
    AOITagRow local;
    local[aoitagfield::Owner] = "Mix";
    local[aoitagfield::Name] = "Delay1";
    sim.Types.AOITags.push_back(local);
    sim.Routines.ProgNo = 1;
    sim.Routines.RoutNo = 2;
    // Routine 2 is AOI_Mix_Logic, which makes Mix the owner whose tags are searched. Asked from
    // MainRoutine, the same name is not local, because that routine belongs to no instruction.
    EXPECT_TRUE(IsAOILocalTag(sim, "Delay1"));
    EXPECT_FALSE(IsAOILocalTag(sim, "Delay2"));
    sim.Routines.RoutNo = 1;
    EXPECT_FALSE(IsAOILocalTag(sim, "Delay1"));
    // The name is whatever lies between AOI_ and _Logic, further underscores included. In
    // AOI_Logic the two would have to share one underscore, so nothing is left and the result is
    // empty.
    EXPECT_EQ(aoiOfRoutine("AOI_Mix_Tank_Logic"), QStringLiteral("Mix_Tank"));
    EXPECT_EQ(aoiOfRoutine("AOI_Logic"), QString());
    EXPECT_EQ(aoiOfRoutine("MainRoutine"), QString());

    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(sim.conn));
    // A plain tag goes into Table00, while the member path Plant.Mixer goes into Table01, whose
    // columns have names of their own; both places have to be searched.
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0) VALUES (?, ?, ?)"),
                              {QStringLiteral("Inst1"), kControllerScope, QStringLiteral("Mix")}));
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table01 (Col1, ProgName1, DataType1) VALUES (?, ?, ?)"),
                              {QStringLiteral("Plant.Mixer"), kControllerScope, QStringLiteral("Mix")}));
    // The query plans can be asked for only once the schema exists, as the indexes come with it.
    for (const QString &sql : OperandRewriteStatementTexts())
        varnholt::testing::expectLookupByIndex(sim.conn, sql);
    EXPECT_TRUE(TagIsOfAOIType(sim, "Inst1", "Mix"));
    // Types are compared whole: Mixer begins with Mix but is another type.
    EXPECT_FALSE(TagIsOfAOIType(sim, "Inst1", "Mixer"));
    EXPECT_TRUE(TagIsOfAOIType(sim, "Plant.Mixer", "Mix"));
    EXPECT_FALSE(TagIsOfAOIType(sim, "Inst9", "Mix"));
    // From a program's routine the operand finds the controller's tag when
    // the program has none of that name, and the program's when it has one.
    sim.ProgTagsVisible = "MainProgram";
    EXPECT_TRUE(TagIsOfAOIType(sim, "Inst1", "Mix"));
    EXPECT_TRUE(TagIsOfAOIType(sim, "Plant.Mixer", "Mix"));
    // From here on there are two tags named Inst1, the controller's Mix and the program's DINT, so
    // the answer shows which scope was searched first.
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0) VALUES (?, ?, ?)"),
                              {QStringLiteral("Inst1"), QStringLiteral("MainProgram"), QStringLiteral("DINT")}));
    EXPECT_FALSE(TagIsOfAOIType(sim, "Inst1", "Mix")) << "the program's own Inst1 is a DINT";
    EXPECT_TRUE(TagIsOfAOIType(sim, "Inst1(C)", "Mix")) << "\"(C)\" names the controller's";
    ASSERT_EQ(operandScope(sim), ProgName4No(sim, sim.Routines.ProgNo)) << "the routine's program";
    sim.Routines.ProgNo = 0; // no routine on view: the tag views' scope
    sim.ProgTagsVisible = "OtherProgram";
    // With ProgNo at 0 the scope is taken from ProgTagsVisible. OtherProgram has no Inst1, so the
    // search goes on to the controller's Mix and passes over the DINT of MainProgram.
    EXPECT_EQ(operandScope(sim), "OtherProgram");
    EXPECT_TRUE(TagIsOfAOIType(sim, "Inst1", "Mix")) << "another program's tag is never found";
}

} // namespace
