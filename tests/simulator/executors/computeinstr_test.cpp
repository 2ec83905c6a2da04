// CPT, DTR and XPY run by the scan engine, and CPT inside an Add-On
// Instruction's routine.

#include "tests/simulator/scan/scanfixture.h"

#include "simulator/executors/computeinstr.h"
#include "simulator/executors/registerexecutors.h"

namespace varnholt::testing {
namespace {

class ComputeScanTest : public ScanFixture {
protected:
    // The base class is constructed first, so its table exists here, and the executors are in it
    // before a test body calls start().
    ComputeScanTest() { registerExecutorInstructions(table); }
};

TEST_F(ComputeScanTest, CptWritesOnTrueRungsOnly)
{
    tag("Go", "BOOL", "1");
    tag("A", "DINT", "4");
    tag("Tmr.ACC", "DINT", "1500");
    tag("Result", "REAL", "-1");
    tag("Kept", "DINT", "5");
    // The second rung puts an OTE after the failing CPT, so After shows whether the rung stayed
    // true.
    mainRungs({"XIC(Go)CPT(Result,(A+Tmr.ACC)/2);", "XIC(Go)CPT(Kept,?)OTE(After);"});
    tag("After", "BOOL", "0");
    ASSERT_EQ(start(), "");
    passes(1);
    // (4 + 1500) / 2 = 752.
    EXPECT_EQ(read("Result"), "752");
    EXPECT_EQ(read("Kept"), "5") << "an expression not entered writes nothing";
    EXPECT_EQ(read("After"), "1") << "the failure leaves the rung as it was";
    set("Go", "0");
    set("A", "100");
    // Were the CPT to run on this false rung, the new A would give (100 + 1500) / 2 = 800.
    passes(1);
    EXPECT_EQ(read("Result"), "752");
}

TEST_F(ComputeScanTest, DtrPassesPowerOnlyWhenTheMaskedSourceChanges)
{
    tag("Go", "BOOL", "1");
    tag("Src", "DINT", "255");
    tag("Ref", "DINT", "15");
    tag("Out", "BOOL", "0");
    mainRungs({"XIC(Go)DTR(Src,15,Ref)OTE(Out);"});
    ASSERT_EQ(start(), "");
    // 255 masked with 15 is 15, equal to Ref, so no power passes.
    passes(1);
    EXPECT_EQ(read("Out"), "0");
    EXPECT_EQ(read("Ref"), "15");
    set("Src", "254");
    // 254 masked with 15 is 14, which differs from 15: Out comes on and Ref takes the 14, so the
    // next pass finds no change.
    passes(1);
    EXPECT_EQ(read("Out"), "1");
    EXPECT_EQ(read("Ref"), "14");
    passes(1);
    EXPECT_EQ(read("Out"), "0") << "true for one scan only";
    // A false rung keeps the reference up to date.
    set("Go", "0");
    set("Src", "3");
    passes(1);
    EXPECT_EQ(read("Ref"), "3");
}

TEST_F(ComputeScanTest, FailingDtrClearsTheRung)
{
    tag("Go", "BOOL", "1");
    tag("Ref", "DINT", "1");
    tag("Out", "BOOL", "1");
    // 5000000000 is beyond the DINT maximum of 2147483647, which makes the source fail.
    mainRungs({"XIC(Go)DTR(5000000000,15,Ref)OTE(Out);"});
    ASSERT_EQ(start(), "");
    set("Out", "1");
    // Go is 1 and Out was just set to 1, so a 0 afterwards means the DTR took the power away and
    // the OTE ran on a false rung. A failing CPT, by contrast, leaves the rung true.
    passes(1);
    EXPECT_EQ(read("Out"), "0");
}

TEST_F(ComputeScanTest, XpyInSinglePrecision)
{
    tag("D1", "REAL", "0");
    tag("D2", "REAL", "0");
    tag("D3", "REAL", "0");
    tag("D4", "REAL", "9");
    // The last rung asks for the square root of -8; D4 starts at 9 so that a stray write would
    // show.
    mainRungs({"XPY(2,10,D1);", "XPY(2,0.5,D2);", "XPY(0.1,2,D3);", "XPY(-8,0.5,D4);"});
    ASSERT_EQ(start(), "");
    passes(1);
    EXPECT_EQ(read("D1"), "1024");
    // Roots and 0.1 have no exact binary form, so these results are compared within a tolerance.
    EXPECT_NEAR(read("D2").toDouble(), 1.4142135, 1e-6);
    EXPECT_NEAR(read("D3").toDouble(), 0.0100000003, 1e-9);
    EXPECT_EQ(read("D4"), "9") << "a power without a real result writes nothing";
}

TEST_F(ComputeScanTest, CptInsideAnInstanceNamesItsMembers)
{
    tag("Tank1.Level", "DINT", "40");
    tag("Tank1.Result", "DINT", "0");
    tag("Result", "DINT", "0");
    ScanRegisters regs;
    regs.AOIInstance = QStringLiteral("Tank1");
    sim.ScanningIsOn = true;
    ScanProgram p;
    CompiledInstr in;
    // Calls the executor without a scan. The parameters are the mnemonic, the destination and the
    // expression, both written with the short names used inside the instruction.
    ExecFrame f{sim, regs, p, in, {"CPT", "Result", "Level*2"}, true, {}};
    ASSERT_EQ(ExecCPT(f), ExecStatus::Done);
    EXPECT_EQ(f.Param[1], "Tank1.Result");
    EXPECT_EQ(read("Tank1.Level"), "40");
    EXPECT_EQ(read("Tank1.Result"), "80");
    // The outer tag of the same short name must stay untouched; 40 * 2 went to Tank1's member.
    EXPECT_EQ(read("Result"), "0");
}

TEST_F(ComputeScanTest, TheSameInstructionInsideAnInstanceAfterARunOutsideWritesTheMember)
{
    // The compiled instruction ran outside any instance first; inside Tank1
    // the executor rewrites the text, and the write must land on the member.
    tag("Tank1.Level", "DINT", "40");
    tag("Tank1.Result", "DINT", "0");
    tag("Level", "DINT", "5");
    tag("Result", "DINT", "0");
    sim.ScanningIsOn = true;
    ScanProgram p;
    // Both frames share this one object, so whatever the first run leaves in it is still there for
    // the second.
    CompiledInstr in;
    in.Param = QStringList{"CPT", "Result", "Level*2"};
    ScanRegisters outside;
    ExecFrame first{sim, outside, p, in, in.Param, true, {}};
    ASSERT_EQ(ExecCPT(first), ExecStatus::Done);
    // 5 * 2 = 10 comes from the outer Level. The same 10 at the end proves that the second run,
    // with 40 * 2 = 80, wrote only inside Tank1.
    ASSERT_EQ(read("Result"), "10");

    ScanRegisters inside;
    inside.AOIInstance = QStringLiteral("Tank1");
    ExecFrame second{sim, inside, p, in, in.Param, true, {}};
    ASSERT_EQ(ExecCPT(second), ExecStatus::Done);
    EXPECT_EQ(read("Tank1.Result"), "80");
    EXPECT_EQ(read("Result"), "10");
}

} // namespace
} // namespace varnholt::testing
