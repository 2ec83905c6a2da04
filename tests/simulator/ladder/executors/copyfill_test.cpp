// COP, FLL and SIZE runs, SWPB and BTD bit work.

#include "executorsfixture.h"

#include "simulator/ladder/executors/copyfill.h"

namespace varnholt::testing {
namespace {

// Runs the copy, fill, size, byte-swap and bit-distribute executors on simulated tags and checks
// both what they return and the tag texts they leave. SetUp lays out the same arrays and scalars
// before each test. Cases within a test share those tags, so the table loops reset the destination
// before a call, or the text of the case before would leak into the comparison.
class CopyFillTest : public ExecutorsFixture {
protected:
    void SetUp() override
    {
        // Each element holds ten times its index, so a copied value tells which element it came
        // from.
        array("A", "DINT", 10, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"});
        array("B", "DINT", 10);
        array("F", "REAL", 3, {"2.5", "3.5", "-1.5"});
        // N follows B among the DINT tags and Behind follows N, so a write running past the end of
        // one shows up in the next.
        tag("N", "DINT", "0");
        tag("Behind", "DINT", "0");
    }
    // B's elements as one text.
    QString b()
    {
        // All ten elements are compared at once, which also catches a write before or after the
        // intended range.
        QStringList v;
        for (int i = 0; i < 10; ++i)
            v << read(elementText("B", i));
        return v.join(' ');
    }
};

TEST_F(CopyFillTest, CopyWritesLengthElementsWithinTheDestination)
{
    // A run is cut at the destination's end: Length 5 at B[8] writes only 10 and 20. A literal
    // source is repeated into every element, and a zero or negative Length copies nothing yet
    // still returns true.
    const struct {
        const char *source, *dest, *length, *expected;
    } cases[] = {
        {"A[2]", "B[0]", "3", "20 30 40 0 0 0 0 0 0 0"},
        {"A[0]", "B[0]", "0", "0 0 0 0 0 0 0 0 0 0"},
        {"A[0]", "B[0]", "-1", "0 0 0 0 0 0 0 0 0 0"},
        {"A[1]", "B[8]", "5", "0 0 0 0 0 0 0 0 10 20"},
        {"7", "B[0]", "10", "7 7 7 7 7 7 7 7 7 7"},
        {"A[8]", "B[0]", "4", "80 90 0 0 0 0 0 0 0 0"}, // past the source's end reads 0
        {"F[0]", "B[0]", "3", "2 4 -2 0 0 0 0 0 0 0"},  // halves to even
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(ExecFLL(sim, "0", "B[0]", "10"));
        EXPECT_TRUE(ExecCOP(sim, c.source, c.dest, c.length));
        EXPECT_EQ(b(), c.expected) << c.source << " " << c.dest << " " << c.length;
    }
    EXPECT_TRUE(ExecCOP(sim, "A[4]", "N", "10"));
    EXPECT_EQ(read("N"), "40");
    EXPECT_EQ(read("Behind"), "0");
    EXPECT_FALSE(ExecCOP(sim, "A[0]", "B[0]", "40000"));
    EXPECT_FALSE(ExecCOP(sim, "A[x]", "B[0]", "2"));
}

TEST_F(CopyFillTest, OverlapInBothDirections)
{
    // Elements are copied one at a time from the lowest up. A[0] goes to A[1], which is then the
    // source for A[2], so 0 spreads to A[3] and A[4] keeps 40.
    EXPECT_TRUE(ExecCOP(sim, "A[0]", "A[1]", "3"));
    EXPECT_EQ(read("A[1]") + read("A[2]") + read("A[3]") + read("A[4]"), "00040"); // upward repeats A[0]
    // Moving down, each source element is read before it is overwritten; A[8] lies outside the
    // three written and keeps its 80.
    EXPECT_TRUE(ExecCOP(sim, "A[6]", "A[5]", "3"));
    EXPECT_EQ(read("A[5]") + " " + read("A[6]") + " " + read("A[7]") + " " + read("A[8]"), "60 70 80 80");
}

TEST_F(CopyFillTest, StructuresCopyMemberByMember)
{
    control("C1", 7, 3);
    writeTag(sim, "C1.DN", "1");
    AddToListOfDTs(sim.Tags, "Cs", "CONTROL[2]");
    control("Cs[0]", 0, 0);
    control("Cs[1]", 0, 0);
    EXPECT_TRUE(ExecCOP(sim, "C1", "Cs[1]", "1"));
    // LEN 7, POS 3 and DN 1 joined into one text.
    EXPECT_EQ(read("Cs[1].LEN") + read("Cs[1].POS") + read("Cs[1].DN"), "731");
    EXPECT_EQ(read("Cs[0].LEN"), "0");
}

TEST_F(CopyFillTest, FillWritesLengthElements)
{
    // REAL literals round half to even on the way into a DINT: 7.5 gives 8, 6.5 gives 6.
    const struct {
        const char *source, *dest, *length, *expected;
    } cases[] = {
        {"3", "B[2]", "2", "0 0 3 3 0 0 0 0 0 0"},
        {"1", "B[0]", "0", "0 0 0 0 0 0 0 0 0 0"},
        {"1", "B[0]", "-1", "0 0 0 0 0 0 0 0 0 0"},
        {"7.5", "B[7]", "5", "0 0 0 0 0 0 0 8 8 8"},
        {"6.5", "B[0]", "1", "6 0 0 0 0 0 0 0 0 0"},
        {"A[3]", "B[0]", "10", "30 30 30 30 30 30 30 30 30 30"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(ExecFLL(sim, "0", "B[0]", "10"));
        EXPECT_TRUE(ExecFLL(sim, c.source, c.dest, c.length));
        EXPECT_EQ(b(), c.expected) << c.source << " " << c.dest << " " << c.length;
    }
    EXPECT_TRUE(ExecFLL(sim, "A[1]", "A[0]", "3")); // Source read once
    EXPECT_EQ(read("A[0]") + read("A[1]") + read("A[2]") + read("A[3]"), "10101030");
    EXPECT_EQ(read("N"), "0") << "the tag listed after B: a fill to B's end stops there";
    // A plain tag is one element: a Length of 1 or more fills it, 0 none.
    EXPECT_TRUE(ExecFLL(sim, "4", "N", "0"));
    EXPECT_EQ(read("N"), "0");
    EXPECT_TRUE(ExecFLL(sim, "4", "N", "3"));
    EXPECT_EQ(read("N"), "4");
    EXPECT_EQ(read("Behind"), "0");
}

TEST_F(CopyFillTest, SizeOfEachDimension)
{
    AddToListOfDTs(sim.Tags, "M", "DINT[4,5]");
    AddToListOfDTs(sim.Tags, "L", "DINT[4 5 6]");
    // A dimension counts from 0, and a subscript on the source makes no difference. It has to be a
    // number: N holds 0, yet naming it as the dimension gives no size.
    const struct {
        const char *source, *dim, *expected;
    } cases[] = {
        {"A", "0", "10"},  {"A", "1", "-1"},  {"M[0, 0]", "0", "4"}, {"M", "1", "5"},    {"M", "2", "-1"},
        {"L", "2", "6"},   {"N", "0", "-1"},  {"Nope", "0", "-1"},   {"A", "3", "-1"},   {"A", "N", "-1"},
    };
    for (const auto &c : cases) {
        writeTag(sim, "Behind", "-1");
        ExecSIZE(sim, c.source, c.dim, "Behind");
        EXPECT_EQ(read("Behind"), c.expected) << c.source << " " << c.dim;
    }
}

TEST_F(CopyFillTest, SwapBytes)
{
    tag("I", "INT");
    tag("S", "SINT", "3");
    const struct {
        const char *source, *mode, *dest, *expected;
    } cases[] = {
        {"305419896", "REVERSE", "N", "2018915346"}, // 16#1234_5678 -> 16#7856_3412
        {"305419896", "WORD", "N", "1450709556"},    // 16#5678_1234
        {"305419896", "2", "N", "873625686"},        // 16#3412_7856
        {"-2", "0", "N", "-16777217"},               // 16#FEFF_FFFF
        {"4660", "REVERSE", "I", "13330"},           // 16#1234 -> 16#3412
        {"4660", "reverse", "I", "13330"},
        {"4660", "reverse", "N", "-1"},
        {"S", "0", "N", "-1"},
        {"4660", "0", "S", "3"},
    };
    for (const auto &c : cases) {
        writeTag(sim, "N", "-1");
        ExecSWPB(sim, c.source, c.mode, c.dest);
        EXPECT_EQ(read(c.dest), c.expected) << c.source << " " << c.mode;
    }
    writeTag(sim, "I", "-2");
    // The INT -2 widens to 16#FFFF_FFFE before the swap, giving 16#FEFF_FFFF. Without the sign it
    // would be 16#0000_FFFE and end as -16842752.
    ExecSWPB(sim, "I", "REVERSE", "N");
    EXPECT_EQ(read("N"), "-16777217"); // sign-extended first
}

TEST_F(CopyFillTest, BitFieldDistribute)
{
    tag("I", "INT");
    tag("S", "SINT", "-1");
    tag("R", "REAL", "1.5");
    // First case: 16#ABCD shifted right by 4 is 16#ABC, its low 8 bits are 16#BC, and these land
    // at bit 8. A field that does not fit is dropped whole, not cut: 4 bits at bit 30 leave 77.
    const struct {
        const char *source, *sbit, *dest, *dbit, *len, *start, *expected;
    } cases[] = {
        {"43981", "4", "N", "8", "8", "0", "48128"},               // 16#ABCD -> 16#BC00
        {"43981", "0", "N", "24", "8", "0", "-855638016"},         // 16#CD00_0000
        {"43981", "0", "I", "12", "4", "0", "-12288"},             // 16#D000
        {"43981", "0", "N", "0", "0", "77", "77"},                 // Length 0 writes Dest back
        {"43981", "0", "N", "30", "4", "77", "77"},                // beyond Dest's bits
        {"S", "8", "N", "0", "8", "0", "255"},                     // sign extension
        {"2#1010", "1", "N", "0", "3", "0", "5"},
        {"2#1010", "2", "N", "0", "3", "9", "9"},                  // beyond the literal's digits
        {"43981", "0", "R", "0", "8", "1.5", "1.5"},
        {"43981", "0", "7", "0", "8", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        // A null start marks the literal destination, which has no tag to set or read back.
        if (c.start)
            writeTag(sim, c.dest, c.start);
        EXPECT_TRUE(ExecBTD(sim, c.source, c.sbit, c.dest, c.dbit, c.len));
        if (c.expected) {
            EXPECT_EQ(read(c.dest), c.expected) << c.source << " " << c.sbit << " " << c.dbit << " " << c.len;
        }
    }
    // A bit number that cannot be read returns false, unlike the table's cases, which return true
    // even when nothing is written.
    EXPECT_FALSE(ExecBTD(sim, "1", "x", "N", "0", "1"));
}

TEST_F(CopyFillTest, WritesReachAliasesAndObeyForces)
{
    alias("Out", "Local:1:I.Data");
    alias("AB", "B");
    sim.ForcesEnabled = true;
    sim.Forces.InputForces.push_back({"Local:1:I.Data.3", "1"});
    EXPECT_TRUE(ExecFLL(sim, "0", "Out", "1"));
    // The force holds bit 3 at 1 against the written 0, so the word reads 8.
    EXPECT_EQ(sim.IO.InputWords[1], 8);
    EXPECT_TRUE(ExecCOP(sim, "A[9]", "AB[1]", "1"));
    EXPECT_EQ(read("B[1]"), "90");
}

} // namespace
} // namespace varnholt::testing
