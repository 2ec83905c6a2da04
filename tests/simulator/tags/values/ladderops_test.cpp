// Ladder operands kept in step with tags: rename, preset fill, toggle.

#include "valuesfixture.h"

#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/valueaccess.h"

#include <functional>
#include <memory>

namespace varnholt::testing {
namespace {

// Each test gets a fresh object, so operands, rungs and tags set by one test do not reach the
// next. Ladder functions reach the grid through sim.Ladder, and the tests read the results back
// through at().
class LadderOpsTest : public ValuesFixture {
protected:
    void SetUp() override
    {
        sim.Ladder = &grid;
        ProgRow rung{};
        rung[progfield::RungText] = "XIC(Pump)XIC(Pump_Run)OTE(Pump.EN)XIO(Tank.Pump)XIC(pump)MOV(Tbl[Pump],Pump(C))JSR(Pump,0);";
        // Both inserts go to the front, so the program row added second ends up at ProgData[0] and
        // this rung at ProgData[1]. The rename test relies on those indexes.
        sim.ProgData.insert(sim.ProgData.begin(), rung);
        ProgRow program{};
        program[progfield::ProgName] = "MainProgram";
        program[progfield::RungText] = "kept";
        sim.ProgData.insert(sim.ProgData.begin(), program);
    }
    // Returns a reference, so the same call lays out an operand string and reads it back. The two
    // leading 1s match the first two numbers of the selections used in the toggle test.
    QString &at(int rung, int element) { return grid.grid[{1, 1, rung, element}]; }

    LadderGridStandIn grid;
};

TEST_F(LadderOpsTest, RenameRewritesTagOperandsOnly)
{
    at(0, 1) = "XIC,Pump";
    at(0, 2) = "XIC,Pump_Run";
    at(0, 3) = "OTE,Pump.EN";
    at(0, 4) = "MOV,Pump.ACC,Pump";
    // One string can name the tag in several operands, and both must change.
    at(0, 5) = "MOV,Tbl[1,2],Dest";
    at(0, 6) = "JMP,Pump";
    at(0, 7) = "XIC,pump";
    alias("Motor1", "Pump.ACC");
    alias("Pump", "Other");
    RenTagInLADS(sim, "Pump", "Motor");
    // A whole name matches, also as a subscript, before a member or before the (C) mark. Pump_Run,
    // the member in Tank.Pump, the lower-case pump and the routine named in JSR stay.
    EXPECT_EQ(sim.ProgData[1][progfield::RungText],
              "XIC(Motor)XIC(Pump_Run)OTE(Motor.EN)XIO(Tank.Pump)XIC(pump)MOV(Tbl[Motor],Motor(C))JSR(Pump,0);");
    EXPECT_EQ(sim.ProgData[0][progfield::RungText], "kept");
    EXPECT_EQ(at(0, 1), "XIC,Motor");
    EXPECT_EQ(at(0, 2), "XIC,Pump_Run");
    EXPECT_EQ(at(0, 3), "OTE,Motor.EN");
    EXPECT_EQ(at(0, 4), "MOV,Motor.ACC,Motor");
    EXPECT_EQ(at(0, 6), "JMP,Pump"); // a label spelled like the tag
    EXPECT_EQ(at(0, 7), "XIC,pump");
    RenTagInLADS(sim, "Tbl", "Vals");
    // The comma inside the subscript does not split the operand: Tbl[1,2] keeps both indexes.
    EXPECT_EQ(at(0, 5), "MOV,Vals[1,2],Dest");
    // The alias follows its base; an alias named like the tag is renamed.
    EXPECT_EQ(sim.Tags.Symbols[1].BaseTag, "Motor.ACC");
    EXPECT_EQ(sim.Tags.Symbols[2].AliasName, "Motor");
}

// One entry's fill walks the ladder; many entries' fills (the write-back of
// a run) share one walk. Both fill the same operands.
TEST_F(LadderOpsTest, PresetFillTakesTheOperandDefinedAsPresetOrLength)
{
    using Fill = std::function<bool(const QString &, const QString &)>;
    const struct {
        const char *name;
        std::function<Fill(Simulator &)> make;
    } ways[] = {
        {"one at a time", [](Simulator &s) -> Fill { return [&s](const QString &b, const QString &v) { return TimerCounter(s, b, v); }; }},
        {"from one walk", [](Simulator &s) -> Fill {
             // The returned function outlives this lambda, so it shares ownership of the presets,
             // and every copy of it fills from the same object.
             auto presets = std::make_shared<UnsetPresets>(s);
             return [presets](const QString &b, const QString &v) { return presets->fill(b, v); };
         }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // Laid out again for each way: the first way has already replaced the question marks, and
        // the second would find nothing to fill.
        at(0, 1) = "TON,T1,?,?";
        at(0, 2) = "TON,T1,3000,?";
        at(0, 3) = "TON,T10,?,?";
        at(1, 1) = "RTO,T1,?,?";
        at(1, 2) = "BSL,Arr[0],R,?,?";
        at(1, 3) = "FFL,Src,Fifo[0],R,?,?";
        at(1, 4) = "XIC,T1";
        const Fill fill = way.make(sim);
        // One call fills both rungs. Only the first question mark, the preset, takes 5000; the
        // accumulator stays unset, a preset of 3000 is kept, and T10 is not taken for T1.
        EXPECT_TRUE(fill("T1", "5000"));
        EXPECT_EQ(at(0, 1), "TON,T1,5000,?");
        EXPECT_EQ(at(0, 2), "TON,T1,3000,?");
        EXPECT_EQ(at(0, 3), "TON,T10,?,?");
        EXPECT_EQ(at(1, 1), "RTO,T1,5000,?");
        EXPECT_EQ(at(1, 4), "XIC,T1");
        EXPECT_TRUE(fill("R", "16"));
        // The shift's source bit stays; its length is filled.
        EXPECT_EQ(at(1, 2), "BSL,Arr[0],R,?,16");
        EXPECT_EQ(at(1, 3), "FFL,Src,Fifo[0],R,16,?");
        // R's lengths are now set, so nothing is left to fill, although the source bit and the
        // position still show a question mark.
        EXPECT_FALSE(fill("R", "16"));
        EXPECT_FALSE(fill("Nothing", "1"));
    }
}

TEST_F(LadderOpsTest, ToggleBitInvertsTheSelectedOperandOrSaysWhyNot)
{
    tag("Go", "BOOL", "1");
    AddToListOfDTs(sim.Tags, "Fill1", "FILLER");
    tag("Fill1.Done", "BOOL", "0");
    sim.ScanningIsOn = true;
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({"Local:1:I.Data.3", "1"});
    // 8 is binary 1000, so bit 3 of word 1 is on and the forced input reads 1.
    sim.IO.InputWords[1] = 8;
    at(0, 1) = "XIC,Go";
    at(0, 2) = "MOV,Go,Other";
    at(0, 3) = "OTE,Done";
    at(0, 4) = "XIC,Local:1:I.Data.3";
    // The cases run in order on one simulator: Go starts at 1, the first case leaves 0, the second
    // 1, and later cases expect that 1. A refusal of None also covers selections that toggle
    // nothing.
    const struct {
        const char *name;
        LadderSelection sel;
        const char *instance;
        const char *tag;
        const char *after;
        WriteRefusal refusal;
    } cases[] = {
        {"a contact's tag goes off", {1, 1, 0, 1}, "", "Go", "0", WriteRefusal::None},
        {"and on again", {1, 1, 0, 1}, "", "Go", "1", WriteRefusal::None},
        {"a box of two operands toggles nothing", {1, 1, 0, 2}, "", "Go", "1", WriteRefusal::None},
        {"an instruction's member of the instance shown", {1, 1, 0, 3}, "Fill1", "Fill1.Done", "1", WriteRefusal::None},
        {"no rung selected", {1, 1, -1, 1}, "", "Go", "1", WriteRefusal::None},
        // The force holds the input: the toggle is refused, and says so.
        {"a forced input", {1, 1, 0, 4}, "", "Local:1:I.Data.3", "1", WriteRefusal::ForcedInput},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WriteOutcome outcome = ToggleBit(sim, c.sel, c.instance);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_EQ(read(c.tag), c.after);
    }
    // None of the toggles made while scanning redraws the grid.
    EXPECT_EQ(grid.draws, 0);
    sim.ScanningIsOn = false;
    // No operand was laid out at element 9, yet with the scan off the call reports stored and
    // draws once.
    EXPECT_TRUE(ToggleBit(sim, {1, 1, 0, 9}).stored());
    EXPECT_EQ(grid.draws, 1);
}

} // namespace
} // namespace varnholt::testing
