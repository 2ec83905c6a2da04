// The instructions that compute every true scan: arithmetic, conversions,
// moves and logic, each through its table entry.

#include "executorsfixture.h"

#include "simulator/ladder/executors/instructiontable.h"

#include <cmath>

namespace varnholt::testing {
namespace {

class MathTest : public ExecutorsFixture {
protected:
    void SetUp() override
    {
        tag("D", "DINT", "-99");
        tag("I", "INT", "-99");
        tag("R", "REAL", "-99");
        tag("B", "BOOL", "1");
        tag("Big", "REAL", "3E+09");
        tag("Neg", "REAL", "-2.7");
    }
    Executor find(const QString &mnemonic)
    {
        const InstructionInfo *row = table.find(mnemonic);
        return row ? row->exec : nullptr;
    }
    // Runs one instruction; the Dest's value after it ("fail" on a failure).
    QString run(const QStringList &param, bool rungIn = true)
    {
        InstrRun r(sim, param, rungIn);
        const Executor exec = find(param[0]);
        EXPECT_NE(exec, nullptr) << param[0].toStdString();
        if (!exec || exec(r.frame) == ExecStatus::Failed)
            return QStringLiteral("fail");
        return read(param.back());
    }

    const InstructionTable table = makeInstructionTable();
};

TEST_F(MathTest, Cases)
{
    const struct {
        QStringList param;
        const char *expected;
    } cases[] = {
        {{"ADD", "2.5", "0", "D"}, "2"},
        {{"ADD", "2.5", "0", "R"}, "2.5"},
        {{"ADD", "3000000000", "0", "D"}, "-1294967296"},
        {{"ADD", "5000000000", "0", "D"}, "0"},
        {{"ADD", "1", "?", "D"}, "-99"},
        {{"SUB", "1", "3", "D"}, "-2"},
        // Past the 64-bit range: an overflow, the destination keeps its value.
        {{"MUL", "1E+300", "1E+300", "R"}, "fail"},
        {{"ADD", "1.7E+308", "1.7E+308", "D"}, "fail"},
        {{"SUB", "-1.7E+308", "1.7E+308", "R"}, "fail"},
        {{"SQR", "-16", "D"}, "4"},
        {{"NEG", "Unknown", "D"}, "0"},
        {{"ABS", "-7.5", "R"}, "7.5"},
        {{"TRN", "Neg", "R"}, "-2"},
        {{"TRN", "3.9", "R"}, "3"},
        {{"LOG", "1000", "R"}, "3"},
        {{"LN", "0", "R"}, "fail"},
        {{"SIN", "1.5707963", "R"}, "1"},
        {{"DEG", "1", "R"}, "57.295776"}, // the REAL holds the float nearest 57.2957779
        {{"RAD", "180", "R"}, "3.1415927"},
        {{"TOD", "1234", "D"}, "4660"},
        // Whole numbers over the whole range: 16#8765_4321, 16#9999_9999, 16#1677_7217.
        {{"TOD", "87654321", "D"}, "-2023406815"},
        {{"TOD", "99999999", "D"}, "-1717986919"},
        {{"TOD", "16777217", "D"}, "376926743"},
        {{"TOD", "100000000", "D"}, "0"},
        {{"FRD", "-2023406815", "D"}, "87654321"},
        {{"FRD", "16#9999_9999", "D"}, "99999999"},
        {{"TOD", "-1", "D"}, "0"},
        {{"TOD", "12.5", "D"}, "18"},
        {{"TOD", "13.5", "D"}, "20"},
        {{"FRD", "4660", "D"}, "1234"},
        {{"FRD", "16#12A4", "D"}, "1204"},
        {{"FRD", "-1", "D"}, "0"},
        {{"ASN", "1.5", "R"}, "0"},
        {{"ASN", "-2", "R"}, "fail"},
        {{"ACS", "0.5", "D"}, "1"}, // 1.0471976 rounded as MOV rounds
        {{"AND", "12", "10", "D"}, "8"},
        {{"OR", "12", "10", "D"}, "14"},
        {{"XOR", "12", "10", "D"}, "6"},
        {{"AND", "2.5", "7", "D"}, "2"},
        {{"AND", "3.5", "7", "D"}, "4"},
        // A masked move keeps Dest's bits where the mask holds 0: -99 is
        // 16#FFFFFF9D, so 16#FFFFF090 of it stays and 16#0F00 comes in.
        {{"MVM", "16#FF00", "16#0F0F", "D"}, "-112"},
        {{"MVM", "16#FF00", "-1", "D"}, "65280"},
        {{"MVM", "16#FF00", "0", "D"}, "-99"},
        {{"NOT", "0", "I"}, "-1"},
        {{"AND", "Big", "7", "D"}, "fail"},
        {{"CLR", "R"}, "0"},
        {{"CLR", "5"}, "5"},
        {{"MOV", "B", "D"}, "1"},
        {{"MOV", "2.5", "D"}, "2"},
        {{"MOV", "1", "?"}, "0"},
        {{"DIV", "7", "2", "D"}, "3"},
        {{"MOD", "7", "", "D"}, "-99"},
    };
    for (const auto &c : cases) {
        for (const char *t : {"D", "I", "R"})
            writeTag(sim, t, "-99");
        const QString got = run(c.param);
        EXPECT_EQ(got, c.expected) << c.param.join(' ').toStdString();
        if (got == "fail" && c.param.size() > 2) // a failure leaves the destination alone
            EXPECT_EQ(read(c.param.back()), "-99") << c.param.join(' ').toStdString();
    }
}

// An overflow is told with the instruction and the destination it spared.
TEST_F(MathTest, OverflowSaysWhyTheDestinationKeptItsValue)
{
    InstrRun r(sim, {"MUL", "1E+300", "1E+300", "R"}, true);
    EXPECT_EQ(find("MUL")(r.frame), ExecStatus::Failed);
    EXPECT_EQ(read("R"), "-99");
    EXPECT_EQ(r.regs.Notice,
              "the MUL result is past the range of a floating-point number (an overflow): R keeps its value");
}

// ACS and ASN give the single-precision angle: the 32-bit value nearest
// the textbook arc cosine or arc sine of the 32-bit source, every digit
// of it (ACS(0.5) is 1.0471976, not 1.047198's 1.0471981).
TEST_F(MathTest, ArcFunctionsWriteTheirSinglePrecisionAngle)
{
    const auto held = [this] { return sim.Tags.RealValues[resolveEntry(sim.Tags, sim.Tags.RealValues, "R")].Value; };
    for (const float x : {0.5f, -1.0f, 1.0f, 0.3f, -0.7f, 0.123456f, -0.999f}) {
        SCOPED_TRACE(x);
        const QString source = QString::number(double(x), 'g', 9);
        ASSERT_NE(run({"ACS", source, "R"}), "fail");
        EXPECT_EQ(held(), float(std::acos(double(x))));
        ASSERT_NE(run({"ASN", source, "R"}), "fail");
        EXPECT_EQ(held(), float(std::asin(double(x))));
    }
}

// XPY's power reaches a REAL as its nearest 32-bit value and a DINT with
// every digit.
TEST_F(MathTest, PowerKeepsEveryDigitOfItsType)
{
    const auto held = [this] { return sim.Tags.RealValues[resolveEntry(sim.Tags, sim.Tags.RealValues, "R")].Value; };
    ASSERT_NE(run({"XPY", "1.1", "7", "R"}), "fail");
    EXPECT_EQ(held(), float(std::pow(double(1.1f), 7.0)));
    EXPECT_EQ(run({"XPY", "4097", "2", "D"}), QString::number(4097 * 4097));
}

TEST_F(MathTest, NothingOnAFalseRung)
{
    for (const QStringList &p : {QStringList{"ADD", "1", "2", "D"}, QStringList{"MOV", "1", "D"},
                                 QStringList{"CLR", "D"}, QStringList{"TOD", "1", "D"},
                                 QStringList{"BTD", "1", "0", "D", "0", "1"}}) {
        run(p, false);
        EXPECT_EQ(read("D"), "-99") << p.join(' ').toStdString();
    }
}

TEST_F(MathTest, WritesReachAliasesAndObeyForces)
{
    alias("Out", "Local:1:I.Data");
    alias("AD", "D");
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({"Local:1:I.Data.3", "1"});
    run({"MOV", "0", "Out"});
    EXPECT_EQ(sim.IO.InputWords[1], 8);
    run({"ADD", "1", "2", "AD"});
    EXPECT_EQ(read("D"), "3");
}

} // namespace
} // namespace varnholt::testing
