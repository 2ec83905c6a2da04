// The byte and bit-text conversions of the raw data images: value texts to
// the bytes of their width (refused, never folded, when they have none),
// BOOL bits, REAL patterns and the bit texts the definition window offers.

#include "simulator/aoi/aoiimagebytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace varnholt::aoi {
namespace {

TEST(ImageValues, IntegersToTheirPatternOrRefused)
{
    const struct Case {
        int bytes;
        const char *value;
        std::optional<std::uint32_t> pattern;
    } cases[] = {
        {1, "5", 0x05},          {1, "-1", 0xFF},         {1, "-128", 0x80},      {1, "127", 0x7F},
        {1, "16#FF", 0xFF},      {1, "200", 0xC8},        {1, "300", std::nullopt}, {1, "400", std::nullopt},
        {1, "-129", std::nullopt}, {1, "12.5", 0x0C},     {1, "13.5", 0x0E},      {1, "", 0x00},
        {1, "?", 0x00},          {1, "??", 0x00},         {1, "16#1FF", std::nullopt},
        {2, "1", 0x0001},        {2, "-1", 0xFFFF},       {2, "-32768", 0x8000},  {2, "16#1234", 0x1234},
        {2, "40000", 0x9C40},    {2, "100000", std::nullopt},
        {4, "1", 1},             {4, "-2", 0xFFFFFFFE},   {4, "16#1234_5678", 0x12345678},
        {4, "4294967295", 0xFFFFFFFF}, {4, "16#FFFF_FFFF", 0xFFFFFFFF}, {4, "2#0000_0101", 5},
        {4, "8#17", 15},         {4, "1E+20", std::nullopt}, {4, "1E+39", std::nullopt}, {4, "1E-50", 0},
        {4, "abc", std::nullopt}, {4, "2#10x1", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes of '" + c.value + "'");
        EXPECT_EQ(integerPattern(QString::fromUtf8(c.value), c.bytes), c.pattern);
    }
}

TEST(ImageValues, BoolsAndReals)
{
    EXPECT_EQ(boolBit(u""_qs), false);
    EXPECT_EQ(boolBit(u"??"_qs), false);
    EXPECT_EQ(boolBit(u"0"_qs), false);
    EXPECT_EQ(boolBit(u"1"_qs), true);
    EXPECT_EQ(boolBit(u"-1"_qs), true); // any number but 0 sets the bit
    EXPECT_EQ(boolBit(u"2"_qs), true);
    EXPECT_EQ(boolBit(u"TRUE"_qs), std::nullopt);

    const struct Case {
        const char *value;
        std::optional<float> real;
    } reals[] = {{"1.5", 1.5f}, {"-2", -2.0f}, {"", 0.0f}, {"abc", 0.0f}, {"2.5e2xyz", 250.0f},
                 {".5", 0.5f},  {"3.5e38", std::nullopt}, {"1e39", std::nullopt}};
    for (const auto &c : reals) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(realValue(QString::fromUtf8(c.value)), c.real);
    }
}

TEST(ImageValues, RealBitTextsRoundTrip)
{
    const struct Case {
        float value;
        std::uint32_t bits;
    } cases[] = {{0.0f, 0}, {1.0f, 0x3F800000}, {-1.0f, 0xBF800000}, {-2.5f, 0xC0200000},
                 {100.0f, 0x42C80000}, {0.1f, 0x3DCCCCCD}, {std::numeric_limits<float>::infinity(), 0x7F800000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        QString text = FloatToBinary32Bit(c.value);
        ASSERT_EQ(text.size(), 32);
        EXPECT_EQ(text.toUInt(nullptr, 2), c.bits);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Binary32BitToFloat(text).value()), c.bits);
        EXPECT_EQ(text.size(), 32);
    }
    QString one = u"1"_qs;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Binary32BitToFloat(one).value()), 1u); // the smallest denormal
    EXPECT_EQ(one, QString(31, u'0') + u'1');
    QString wide = u"1"_qs + QString(32, u'0');
    EXPECT_EQ(Binary32BitToFloat(wide), 0.0f) << "only the last 32 characters count";
    EXPECT_EQ(wide.size(), 32);
    QString digits = u"9"_qs + QString(31, u'0');
    EXPECT_EQ(Binary32BitToFloat(digits), std::nullopt) << "a byte beyond 255";
}

TEST(ImageValues, BitTextsToNumbers)
{
    QString five = u"101"_qs;
    EXPECT_EQ(BinToByte(five), 5);
    EXPECT_EQ(five, u"00000101"_qs);
    QString nine = u"111111111"_qs;
    EXPECT_EQ(BinToByte(nine), 255);
    QString big = u"90000000"_qs;
    EXPECT_EQ(BinToByte(big), std::nullopt) << "a digit above 1 that passes 255";

    EXPECT_EQ(BinStrToLong(u"1010"), 10);
    EXPECT_EQ(BinStrToLong(u""), 0);
    EXPECT_EQ(BinStrToLong(u"1x1"), 5);
    EXPECT_EQ(BinStrToLong(QString(31, u'1')), 0x7FFFFFFF);
    EXPECT_EQ(BinStrToLong(u"1"_qs + QString(31, u'0')), std::nullopt);

    EXPECT_EQ(baseconv(5, 2), 101);
    EXPECT_EQ(baseconv(255, 2), 11111111);
    EXPECT_EQ(baseconv(0, 2), 0);
}

TEST(ImageValues, RecordImagesByMemberName)
{
    const struct Case {
        const char *type;
        std::map<QString, QString> values;
        const char *image;
    } cases[] = {
        {"TIMER", {{u"PRE"_qs, u"500"_qs}, {u"ACC"_qs, u"250"_qs}, {u"EN"_qs, u"1"_qs}, {u"TT"_qs, u"1"_qs}},
         "00 00 00 C0 F4 01 00 00 FA 00 00 00"},
        {"TIMER", {}, "00 00 00 00 00 00 00 00 00 00 00 00"},
        {"TIMER", {{u"PRE"_qs, u"16#1F4"_qs}}, "00 00 00 00 F4 01 00 00 00 00 00 00"},
        {"TIMER", {{u"EN"_qs, u"TRUE"_qs}, {u"TT"_qs, u"01"_qs}}, "00 00 00 00 00 00 00 00 00 00 00 00"},
        {"COUNTER", {{u"PRE"_qs, u"10"_qs}, {u"ACC"_qs, u"3"_qs}, {u"CU"_qs, u"1"_qs}},
         "00 00 00 80 0A 00 00 00 03 00 00 00"},
        {"COUNTER", {{u"CD"_qs, u"1"_qs}, {u"OV"_qs, u"1"_qs}}, "00 00 00 50 00 00 00 00 00 00 00 00"},
        {"CONTROL",
         {{u"LEN"_qs, u"8"_qs}, {u"POS"_qs, u"2"_qs}, {u"EN"_qs, u"1"_qs}, {u"DN"_qs, u"1"_qs}, {u"FD"_qs, u"1"_qs}},
         "00 00 00 A1 08 00 00 00 02 00 00 00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(recordImageBytes(QString::fromUtf8(c.type), c.values), QString::fromUtf8(c.image));
    }
    EXPECT_EQ(recordImageBytes(u"DINT", {}), std::nullopt);
}

TEST(ImageValues, ImageText)
{
    EXPECT_EQ(imageText({}), QString());
    EXPECT_EQ(imageText({0x01, 0xAB, 0x00}), u"01 AB 00"_qs);
    for (const char *good : {"", "00", "01 FF", "0A 0B 0C"})
        EXPECT_TRUE(isImageText(QString::fromUtf8(good))) << good;
    for (const char *bad : {" 00", "00 ", "0a", "000", "00  01", "00\n01", "0G"})
        EXPECT_FALSE(isImageText(QString::fromUtf8(bad))) << bad;
}

} // namespace
} // namespace varnholt::aoi
