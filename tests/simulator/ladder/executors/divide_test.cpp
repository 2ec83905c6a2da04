// MOD and DIV on tags and literals of both arithmetic types.

#include "executorsfixture.h"

#include "simulator/ladder/executors/divide.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/ladder/scan/rungcompiler.h"

#include <cmath>
#include <map>
#include <string>

namespace varnholt::testing {
namespace {

class DivideTest : public ExecutorsFixture {
protected:
    void SetUp() override
    {
        tag("D", "DINT", "-99");
        tag("R", "REAL", "-99");
        tag("I", "INT", "-99");
        tag("A", "DINT");
        tag("B", "DINT");
        tag("RA", "REAL");
        tag("RB", "REAL");
    }
    void set(const char *t, const char *v) { writeTag(sim, t, v); }
};

TEST_F(DivideTest, Cases)
{
    const struct {
        bool div;
        const char *a, *av, *b, *bv, *dest, *expected;
    } cases[] = {
        // MOD: the remainder takes Source A's sign.
        {false, "A", "7", "B", "3", "D", "1"},
        {false, "A", "-7", "B", "3", "D", "-1"},
        {false, "A", "7", "B", "-3", "D", "1"},
        // REAL operands keep their fractions, each its 32-bit value (7.9 is 7.9000001).
        {false, "RA", "7.9", "2.5", nullptr, "R", "0.4000001"},
        {false, "RA", "7.9", "2.5", nullptr, "D", "0"},
        {false, "A", "7", "RB", "0.5", "R", "0"},
        {false, "A", "-2147483648", "B", "-1", "D", "-99"}, // does not fit: Dest kept
        // DIV truncates integers, divides REALs in single precision.
        {true, "A", "7", "B", "2", "D", "3"},
        {true, "A", "7", "B", "2", "R", "3"},
        {true, "A", "-7", "B", "2", "D", "-3"},
        {true, "7.0", nullptr, "2", nullptr, "R", "3.5"},
        {true, "7", nullptr, "2", nullptr, "R", "3"},
        // The REAL quotient to 7 significant digits, which a DINT rounds half to even.
        {true, "10", nullptr, "3.0", nullptr, "R", "3.333333"},
        {true, "RA", "2", "3.0", nullptr, "R", "0.6666667"},
        {true, "RA", "1E+20", "3.0", nullptr, "R", "3.333333E+19"},
        {true, "RA", "-5.0000004", "2", nullptr, "D", "-2"},
        {true, "10", nullptr, "4.0", nullptr, "D", "2"},
        {true, "7.0", nullptr, "2", nullptr, "D", "4"},
        {true, "A", "-2147483648", "B", "-1", "D", "-99"},
        {true, "-2147483648", nullptr, "-1", nullptr, "D", "-99"},
        // A literal Dest changes nothing.
        {true, "A", "7", "B", "2", "5", nullptr},
    };
    for (const auto &c : cases) {
        writeTag(sim, "D", "-99");
        writeTag(sim, "R", "-99");
        if (c.av)
            set(c.a, c.av);
        if (c.bv)
            set(c.b, c.bv);
        (c.div ? ExecDIV : ExecMOD)(sim, c.a, c.b, c.dest);
        if (c.expected) {
            EXPECT_EQ(read(c.dest), c.expected) << (c.div ? "DIV " : "MOD ") << c.a << "=" << (c.av ? c.av : "")
                                                 << " " << c.b << "=" << (c.bv ? c.bv : "") << " -> " << c.dest;
        }
    }
    EXPECT_EQ(read("D"), "-99");
}

TEST_F(DivideTest, ZeroDivisorMatrixIsTheSameForBoth)
{
    const struct {
        const char *a, *av, *b, *bv, *dest, *expected;
    } cases[] = {
        {"A", "5", "B", "0", "D", "5"},
        {"RA", "-2.5", "0", nullptr, "R", "-inf"},
        {"0", nullptr, "0.0", nullptr, "D", "-1"},
        {"-1", nullptr, "0.0", nullptr, "D", "0"},
        {"A", "3", "RB", "0", "R", "inf"},
        {"A", "5", "B", "0", "I", "5"},
    };
    for (auto exec : {ExecMOD, ExecDIV})
        for (const auto &c : cases) {
            if (c.av)
                set(c.a, c.av);
            if (c.bv)
                set(c.b, c.bv);
            exec(sim, c.a, c.b, c.dest);
            if (QString(c.expected).endsWith("inf")) {
                const float v = sim.Tags.RealValues[resolveEntry(sim.Tags, sim.Tags.RealValues, c.dest)].Value;
                EXPECT_TRUE(std::isinf(v)) << c.a;
                EXPECT_EQ(v < 0, c.expected[0] == '-') << c.a;
            } else {
                EXPECT_EQ(read(c.dest), c.expected) << c.a << " / " << c.b;
            }
        }
}

TEST(DivideRules, ResultTexts)
{
    EXPECT_EQ(divResult({"", Arith::Dint}, {"4", Arith::Dint}, Arith::Dint), "0");
    EXPECT_EQ(modResult({"x", Arith::Dint}, {"4", Arith::Dint}, Arith::Dint), std::nullopt);
    EXPECT_EQ(divResult({"1", Arith::Dint}, {"x", Arith::Real}, Arith::Real), "1.$"); // no number: a zero divisor
    EXPECT_EQ(modResult({"-7.5", Arith::Real}, {"2", Arith::Dint}, Arith::Real), "-1.5");
}

TEST_F(DivideTest, WritesReachAliasesAndObeyForces)
{
    alias("Out", "Local:1:I.Data");
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({"Local:1:I.Data.3", "1"});
    ExecDIV(sim, "32", "4", "Out");
    EXPECT_EQ(sim.IO.InputWords[1], 8);
    ExecMOD(sim, "7", "4", "Out");
    EXPECT_EQ(sim.IO.InputWords[1], 11);
}

// In the scan the operands are read and written where they were bound and
// their types kept with the instruction; every result must be the one the
// operand texts give, also after a tag changes its type or the scope changes.
TEST_F(DivideTest, InTheScanAsOnTheTexts)
{
    tag("D2", "DINT");
    tag("R2", "REAL");
    tag("I2", "INT");
    InstructionTable table = makeInstructionTable();
    const struct {
        const char *a, *av, *b, *bv;
    } cases[] = {
        {"A", "7", "B", "2"},      {"A", "-7", "B", "2"},     {"RA", "7.9", "RB", "2.5"}, {"RA", "7.9", "B", "2"},
        {"A", "7", "RB", "0.5"},   {"A", "5", "B", "0"},      {"RA", "-2.5", "B", "0"},   {"7.0", nullptr, "2", nullptr},
        {"10", nullptr, "3.0", nullptr}, {"A", "-2147483648", "B", "-1"}, {"RA", "1E+30", "RB", "1E-30"},
    };
    // One compiled instruction per case and destination, kept across the runs.
    std::map<std::string, CompiledInstr> compiled;
    const auto runBoth = [&](const char *mnemonic, const char *a, const char *b, const char *dest,
                             const char *twin) {
        writeTag(sim, dest, "-99");
        writeTag(sim, twin, "-99");
        CompiledInstr &in = compiled[std::string(mnemonic) + a + b + dest];
        in.Param = QStringList{mnemonic, a, b, dest};
        in.heldParam = in.Param;
        in.info = table.find(mnemonic);
        ScanRegisters regs;
        ScanProgram p;
        ExecFrame f{sim, regs, p, in, in.Param, true, {}};
        (void)in.info->exec(f);
        (QLatin1String(mnemonic) == QLatin1String("DIV") ? ExecDIV : ExecMOD)(sim, a, b, twin);
        EXPECT_EQ(read(dest), read(twin)) << mnemonic << " " << a << "=" << read(a).toStdString() << " " << b << "="
                                          << read(b).toStdString() << " into " << dest;
    };
    const auto runAll = [&] {
        for (const auto &c : cases) {
            if (c.av)
                set(c.a, c.av);
            if (c.bv)
                set(c.b, c.bv);
            for (const char *mnemonic : {"DIV", "MOD"})
                for (const auto &[dest, twin] : {std::pair{"D", "D2"}, {"R", "R2"}, {"I", "I2"}})
                    runBoth(mnemonic, c.a, c.b, dest, twin);
        }
    };
    // A program's own A, a REAL, hides the controller's DINT A in its scope.
    const QString controller = sim.Tags.Scope;
    sim.Tags.Scope = QStringLiteral("MainProgram");
    AddToListOfDTs(sim.Tags, "A", "REAL");
    ASSERT_TRUE(AddArrayTag(sim.Tags, "A", "0"));
    sim.Tags.Scope = controller;
    runAll();
    sim.Tags.Scope = QStringLiteral("MainProgram");
    runAll();
    sim.Tags.Scope = controller;
    // B and the DINT destinations become REAL: the kept types must follow.
    for (const char *name : {"B", "D", "D2"}) {
        DelArrayTag(sim.Tags, name);
        DelFromListOfDTs(sim.Tags, name);
        tag(name, "REAL");
    }
    runAll();
}

} // namespace
} // namespace varnholt::testing
