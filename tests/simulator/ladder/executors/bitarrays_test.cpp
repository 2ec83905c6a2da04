// The bit texts of the shift instructions and their way back.

#include "executorsfixture.h"

#include "simulator/ladder/executors/bitarrays.h"

#include <random>

namespace varnholt::testing {
namespace {

TEST(BitTexts, TwoComplementForms)
{
    EXPECT_EQ(SintToBin(-1), "11111111");
    EXPECT_EQ(SintToBin(5), "00000101");
    EXPECT_EQ(IntToBin(-32768), "1000000000000000");
    EXPECT_EQ(IntToBin(-1), QString(16, u'1'));
    EXPECT_EQ(DintToBin(-2147483647 - 1), "1" + QString(31, u'0'));
    EXPECT_EQ(DintToBin(-(1 << 30) - 1), "10" + QString(30, u'1'));
    EXPECT_EQ(BinToSint("1111111"), std::nullopt);
    EXPECT_EQ(BinToInt("000000000000000x"), std::nullopt);
}

TEST(BitTexts, RoundTripOverRandomValuesForEachWidth)
{
    std::mt19937 gen(20);
    std::uniform_int_distribution<std::int64_t> any(-2147483648LL, 2147483647LL);
    for (int i = 0; i < 2000; ++i) {
        const auto v = std::int32_t(any(gen));
        EXPECT_EQ(BinToDint(DintToBin(v)), v);
        EXPECT_EQ(BinToInt(IntToBin(std::int16_t(v))), std::int16_t(v));
        EXPECT_EQ(BinToSint(SintToBin(std::int8_t(v))), std::int8_t(v));
    }
}

class BitArrayTest : public ExecutorsFixture {
protected:
    void SetUp() override
    {
        array("D", "DINT", 2, {"1", "5"});
        array("I", "INT", 2, {"-1", "3"});
        array("S", "SINT", 3, {"-1", "5", "7"});
        tag("After", "DINT", "99"); // the entry behind D in the DINT list
        tag("R", "REAL", "1.5");
    }
};

TEST_F(BitArrayTest, TextLengthCoversWholeElementsWithinTheArray)
{
    const struct {
        const char *tag;
        int length;
        int chars;
    } cases[] = {
        {"D[0]", 10, 32}, {"D[0]", 33, 64}, {"D[0]", 64, 64}, {"D[1]", 64, 32}, // the array ends at D[1]
        {"I[0]", 16, 16}, {"I[0]", 17, 32}, {"S[0]", 24, 24}, {"S[1]", 24, 16},
        {"D[0]", 0, 0},   {"R", 32, 0},     {"D", 32, 0},     {"Nope[0]", 8, 0}, {"After", 40, 32},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ArrayToBits(sim, c.tag, c.length).size(), c.chars) << c.tag << " " << c.length;
    EXPECT_EQ(ArrayToBits(sim, "D[0]", 33), DintToBin(5) + DintToBin(1));
}

TEST_F(BitArrayTest, WritesBackOnlyTheArraysElements)
{
    QString text = ArrayToBits(sim, "D[0]", 96);
    ASSERT_EQ(text.size(), 64);
    text = text.mid(1) + "1"; // the caller's left shift
    EXPECT_TRUE(BitsToArray(sim, "D[0]", 96, text + QString(32, u'1')));
    EXPECT_EQ(read("D[0]"), "3");
    EXPECT_EQ(read("D[1]"), "10");
    EXPECT_EQ(read("After"), "99");
    EXPECT_FALSE(BitsToArray(sim, "S[0]", 24, "1111"));
}

TEST_F(BitArrayTest, OnlyAnEntryOfTheValueListsNamedExactlyIsShifted)
{
    // The start is the value list's entry of that very text: an alias, a
    // text with the controller mark, an I/O word or another spelling of
    // the element is none, so nothing is read and nothing written.
    alias("Word", "Local:1:I.Data");
    alias("Later", "After");
    alias("Elem", "D[0]");
    sim.IO.InputWords[1] = 5;
    for (const char *text : {"Word", "Local:1:I.Data", "Later", "Elem", "After(C)", "D[0](C)", "d[0]", "D[00]"}) {
        EXPECT_EQ(ArrayToBits(sim, text, 8), "") << text;
        EXPECT_TRUE(BitsToArray(sim, text, 8, QString(32, u'1'))) << text;
    }
    EXPECT_EQ(sim.IO.InputWords[1], 5);
    EXPECT_EQ(read("After"), "99");
    EXPECT_EQ(read("D[0]"), "1");
    // The tag itself is its list's entry.
    EXPECT_EQ(ArrayToBits(sim, "After", 8), DintToBin(99));
    EXPECT_TRUE(BitsToArray(sim, "After", 8, DintToBin(7)));
    EXPECT_EQ(read("After"), "7");
}

} // namespace
} // namespace varnholt::testing
