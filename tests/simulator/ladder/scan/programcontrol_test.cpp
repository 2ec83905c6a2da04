// Subroutines, returns, jumps, master control zones, Add-On Instruction
// calls with their prescan and postscan routines, Step Mode and the
// first-scan bit.

#include "scanfixture.h"

namespace varnholt::testing {
namespace {

class Control : public ScanFixture {
protected:
    void SetUp() override
    {
        for (const char *t : {"a", "b", "c", "y", "z", "w", "fs"})
            tag(t, "BOOL");
        tag("n", "DINT");
        tag("x", "DINT", "7");
        tag("in", "DINT");
        tag("out", "DINT");
    }
};

TEST_F(Control, SubroutineCallLeavesTheRestOfTheRung)
{
    set("a", "1");
    program({routine("Main", {"XIC(a)JSR(Sub,0)OTE(y)", "OTE(z)"}), routine("Sub", {"OTE(w)"})});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("w"), "1");
    EXPECT_EQ(read("z"), "1");
    set("y", "1");
    passes(1);
    EXPECT_EQ(read("y"), "1"); // OTE(y) never ran while the JSR was taken
    set("a", "0");
    passes(1);
    EXPECT_EQ(read("y"), "0");
}

TEST_F(Control, CallSegmentsEachExchangeInputs)
{
    int exchanges = 0;
    engine.hooks.exchangeInputs = [&] { ++exchanges; };
    set("a", "1");
    program({routine("Main", {"XIC(a)JSR(Sub,0)", "OTE(z)"}), routine("Sub", {"OTE(w)"})});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(exchanges, 3); // main, the call, the return
}

TEST_F(Control, InputsReachTheSubroutineAndItsReturnReachesTheCallThatMadeIt)
{
    set("a", "1");
    program({routine("Main", {"XIC(a)JSR(Sub,1,x,out)"}), routine("Sub", {"SBR(in)", "RET(in)"})});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("in"), "7");
    EXPECT_EQ(read("out"), "7"); // a call made once delivers its result
    stop();

    // Two calls of one subroutine in a pass: each gets its own result.
    for (const char *t : {"A_C", "A_F", "B_C", "B_F", "C", "F"})
        tag(t, "DINT");
    set("A_C", "100");
    set("B_C", "0");
    program({routine("MainRoutine", {"JSR(CtoF,1,A_C,A_F)", "JSR(CtoF,1,B_C,B_F)"}),
             routine("CtoF", {"SBR(C)", "MUL(C,9,F)DIV(F,5,F)ADD(F,32,F)", "RET(F)"})});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("A_F"), "212");
    EXPECT_EQ(read("B_F"), "32");
}

TEST_F(Control, ReturnAndTemporaryEndEndTheirRoutine)
{
    const struct {
        const char *name;
        std::vector<ScanRoutine> routines;
    } cases[] = {
        {"RET in main", {routine("Main", {"OTE(y)RET()", "OTE(z)"})}},
        {"TND in main", {routine("Main", {"OTE(y)TND()", "OTE(z)"})}},
        {"RET in sub", {routine("Main", {"JSR(Sub,0)", "OTE(y)"}), routine("Sub", {"RET()", "OTE(z)"})}},
        {"TND in sub", {routine("Main", {"JSR(Sub,0)", "OTE(y)"}), routine("Sub", {"TND()", "OTE(z)"})}},
    };
    for (const auto &c : cases) {
        set("y", "0");
        set("z", "0");
        program(c.routines);
        ASSERT_EQ(start(), "");
        passes(2);
        EXPECT_EQ(read("y"), "1") << c.name;
        EXPECT_EQ(read("z"), "0") << c.name;
        stop();
    }
}

TEST_F(Control, JumpSkipsToItsLabelAcrossPasses)
{
    set("a", "1");
    mainRungs({"OTE(w)", "XIC(a)JMP(L1)", "OTE(y)", "LBL(L1)OTE(z)"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("y"), "0");
    EXPECT_EQ(read("z"), "1");
    // A label above the jump is found when the routine restarts.
    mainRungs({"LBL(Up)OTE(w)", "OTE(y)", "XIC(a)JMP(Up)", "OTE(z)"});
    set("y", "0");
    set("z", "0");
    set("w", "0");
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("z"), "0");
    EXPECT_EQ(read("y"), "1");
    set("y", "0");
    passes(1);
    EXPECT_EQ(read("w"), "1");
    EXPECT_EQ(read("y"), "1");
}

TEST_F(Control, BackwardJumpInASubroutineFindsItsLabelWhenTheSubroutineRunsAgain)
{
    for (const char *t : {"Before", "After", "K"})
        tag(t, "DINT");
    program({routine("MainRoutine", {"ADD(Before,1,Before)", "JSR(Loop,0)", "ADD(After,1,After)"}),
             routine("Loop", {"CLR(K)", "LBL(Top)ADD(K,1,K)", "LES(K,5)JMP(Top)"})});
    ASSERT_EQ(start(), "");
    // As in the main routine: the jump skips the rest of its routine, and
    // the label above it is found when the routine runs again. The caller
    // goes on meanwhile.
    passes(1);
    EXPECT_EQ(read("After"), "1");
    EXPECT_EQ(read("K"), "1");
    passes(4);
    EXPECT_EQ(read("Before"), "5");
    EXPECT_EQ(read("After"), "5");
    EXPECT_EQ(read("K"), "5"); // CLR(K) was skipped at every pass the jump was pending
    passes(1);
    EXPECT_EQ(read("K"), "1"); // no jump at K 5: the next call starts at CLR(K)
    EXPECT_EQ(read("After"), "6");
}

TEST_F(Control, JumpToMissingLabelSkipsEveryLaterRungAndSaysWhere)
{
    std::vector<QString> told;
    engine.hooks.runTimeFailure = [&](const QString &text) { told.push_back(text); };
    set("a", "1");
    mainRungs({"OTE(w)", "XIC(a)JMP(Nowhere)", "OTE(y)", "XIC(c)LBL(Nowhere)OTE(z)"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("w"), "1");
    set("w", "0");
    passes(2);
    EXPECT_EQ(read("w"), "0"); // the later passes skip every rung
    EXPECT_EQ(read("y"), "0");
    EXPECT_EQ(read("z"), "0");
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "Rung 1 of MainRoutine: the JMP to Nowhere finds no rung of MainRoutine that begins "
                           "with LBL(Nowhere): from there on every rung of MainRoutine is skipped. Begin a rung of "
                           "MainRoutine with LBL(Nowhere).");
    stop();

    // In a subroutine only that routine is lost; the caller goes on.
    told.clear();
    tag("n2", "DINT");
    program({routine("MainRoutine", {"JSR(Sub,0)", "ADD(n2,1,n2)"}), routine("Sub", {"JMP(Gone)", "OTE(y)"})});
    ASSERT_EQ(start(), "");
    passes(3);
    EXPECT_EQ(read("n2"), "3");
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told.back().startsWith("Rung 0 of Sub: the JMP to Gone finds no rung of Sub"))
        << told.back().toStdString();
}

TEST_F(Control, MasterControlZones)
{
    set("a", "0");
    mainRungs({"XIC(a)MCR()", "OTE(y)", "MCR()OTE(z)", "OTE(w)"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("y"), "0"); // inside a zone opened by a false MCR
    EXPECT_EQ(read("z"), "1"); // the rung beginning with MCR runs normally and closes the zone
    EXPECT_EQ(read("w"), "1");
    set("a", "1");
    passes(1);
    EXPECT_EQ(read("y"), "1"); // a true MCR has no effect
}

TEST_F(Control, SelfCallingRoutineStopsWithAMajorFault)
{
    program({routine("Main", {"JSR(Main,0)"})});
    ASSERT_EQ(start(), "");
    for (int i = 0; i < 1000 && !engine.finished(); ++i)
        engine.step();
    EXPECT_TRUE(engine.finished());
    EXPECT_FALSE(sim.ScanningIsOn);
    EXPECT_TRUE(engine.majorFault().startsWith("Major fault"));
    EXPECT_LE(engine.registers().ScanStack.size(), std::size_t(kMostNestedCalls + 1));
}

TEST_F(Control, StepModeRunsOnePassAndFirstScanBitIsOneInItsFirstSegmentOnly)
{
    mainRungs({"XIC(S:FS)OTL(fs)", "OTE(y)", "XIO(S:FS)OTL(z)"});
    sim.Scan.SinglePass = true;
    ASSERT_EQ(start(), "");
    EXPECT_EQ(segment(), ScanEngine::Step::Finished);
    EXPECT_FALSE(sim.ScanningIsOn);
    EXPECT_EQ(read("fs"), "1");
    EXPECT_EQ(read("z"), "0");
    EXPECT_EQ(sim.STATUSSCOLONFS, "0");
    set("fs", "0");
    ASSERT_EQ(start(), ""); // a continuous run: S:FS is 1 in its first segment only
    passes(2);
    EXPECT_EQ(read("fs"), "1");
    EXPECT_EQ(read("z"), "1");
    set("fs", "0");
    passes(1);
    EXPECT_EQ(read("fs"), "0");
}

// A Step Mode pass goes on through a call, as a pass Online does: the
// subroutine and the rungs after the call run, each call and return a
// segment of its own, and the run ends when the main routine does.
TEST_F(Control, StepModeRunsTheWholePassThroughItsCalls)
{
    set("a", "1");
    program({routine("Main", {"XIC(a)JSR(Sub,0)", "OTE(y)"}), routine("Sub", {"OTE(w)"})});
    sim.Scan.SinglePass = true;
    ASSERT_EQ(start(), "");
    EXPECT_EQ(segment(), ScanEngine::Step::SegmentEnd); // the call
    EXPECT_EQ(segment(), ScanEngine::Step::SegmentEnd); // the subroutine
    EXPECT_EQ(segment(), ScanEngine::Step::Finished);   // the rest of the main routine
    EXPECT_EQ(read("w"), "1");
    EXPECT_EQ(read("y"), "1");
    EXPECT_FALSE(sim.Scan.SinglePass);

    // A later pass of Step Mode carries on with S:FS off.
    set("w", "0");
    sim.Scan.SinglePass = true;
    sim.ScanningIsOn = true;
    ASSERT_EQ(engine.start(prog, 1, false), "");
    EXPECT_EQ(sim.STATUSSCOLONFS, "0");
}

TEST_F(Control, StoppingEndsAtOnceWithoutRunningTheRoutineAgain)
{
    mainRungs({"OTE(y)", "OTE(z)"});
    ASSERT_EQ(start(), "");
    engine.step(); // rung 0
    sim.ScanningIsOn = false; // Offline chosen between the rungs
    set("y", "0");
    EXPECT_EQ(engine.step(), ScanEngine::Step::Finished);
    EXPECT_EQ(read("y"), "0");
    EXPECT_EQ(read("z"), "0");
}

class AOIScan : public Control {
protected:
    void define(const char *name, bool prescan, bool postscan)
    {
        AOIDefnRow row;
        row[defnfield::Name] = QLatin1String(name);
        row[defnfield::ExecutePrescan] = prescan ? "true" : "false";
        row[defnfield::ExecutePostscan] = postscan ? "true" : "false";
        sim.Types.AOIDefns.push_back(row);
    }
};

TEST_F(AOIScan, CallRunsLogicOrEnableInFalseAndLeavesTheRung)
{
    define("Pump", false, false);
    tag("P1", "DINT");
    set("a", "1");
    program({routine("Main", {"XIC(a)Pump(P1)OTE(y)", "OTE(z)"}), routine("AOI_Pump_Logic", {"OTE(w)"}),
             routine("AOI_Pump_EnableInFalse", {"OTE(c)"})});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("w"), "1");
    EXPECT_EQ(read("c"), "0");
    EXPECT_EQ(read("y"), "0");
    EXPECT_EQ(read("z"), "1");
    set("a", "0");
    passes(1);
    EXPECT_EQ(read("c"), "1");
}

TEST_F(AOIScan, PrescanFirstAndPostscanAtTheEnd)
{
    define("Pump", true, true);
    program({routine("Main", {"Pump(P1)", "XIC(b)OTE(y)"}), routine("AOI_Pump_Logic", {"OTE(w)"}),
             routine("AOI_Pump_Prescan", {"OTL(b)", "XIC(S:FS)OTL(fs)"}), routine("AOI_Pump_Postscan", {"OTE(z)"})});
    ASSERT_EQ(start(), "");
    EXPECT_EQ(segment(), ScanEngine::Step::SegmentEnd); // the prescan routine, its own segment
    EXPECT_EQ(read("b"), "1");
    EXPECT_EQ(read("fs"), "1");
    EXPECT_EQ(engine.registers().ScanRout, 1);
    passes(1);
    EXPECT_EQ(read("y"), "1");
    EXPECT_EQ(read("z"), "0");
    sim.ScanningIsOn = false;
    int guard = 0;
    while (engine.step() != ScanEngine::Step::Finished && ++guard < 100) {
    }
    EXPECT_EQ(read("z"), "1"); // the postscan routine ran
    EXPECT_FALSE(sim.ScanningIsOn);
}

} // namespace
} // namespace varnholt::testing
