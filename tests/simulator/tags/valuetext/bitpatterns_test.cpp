#include "simulator/tags/valuetext/bitpatterns.h"

#include <gtest/gtest.h>

#include <limits>

using namespace varnholt;

namespace {

TEST(RealBits, PatternsAsHexAndDint)
{
    const struct {
        const char *name;
        float value;
        const char *hex;
        std::int32_t dint;
    } cases[] = {
        {"plus zero", 0.0f, "00000000", 0},
        {"minus zero", -0.0f, "80000000", -2147483647 - 1},
        {"one", 1.0f, "3F800000", 1065353216},
        {"minus one", -1.0f, "BF800000", -1082130432},
        {"minus two", -2.0f, "C0000000", -1073741824},
        {"twelve and a half", 12.5f, "41480000", 1095237632},
        {"smallest denormal", std::numeric_limits<float>::denorm_min(), "00000001", 1},
        {"largest denormal", 1.1754942e-38f, "007FFFFF", 8388607},
        {"infinity", std::numeric_limits<float>::infinity(), "7F800000", 2139095040},
        {"minus infinity", -std::numeric_limits<float>::infinity(), "FF800000", -8388608},
        {"quiet NaN", std::numeric_limits<float>::quiet_NaN(), "7FC00000", 2143289344},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RealBitsAsHex(c.value), QString::fromLatin1(c.hex));
        EXPECT_EQ(RealBitsAsDint(c.value), c.dint);
    }
}

TEST(ToBaseDigits, DigitsReadAsDecimal)
{
    EXPECT_EQ(ToBaseDigits(0, 2), 0);
    EXPECT_EQ(ToBaseDigits(5, 2), 101);
    EXPECT_EQ(ToBaseDigits(255, 2), 11111111);
    EXPECT_EQ(ToBaseDigits(128, 2), 10000000);
    EXPECT_EQ(ToBaseDigits(8, 8), 10);
    EXPECT_EQ(ToBaseDigits(5, 1), 0);
}

TEST(HexBytes, LittleEndianByteTexts)
{
    const struct {
        const char *name;
        std::optional<QString> (*fn)(const QString &);
        const char *value;
        std::optional<QString> expected;
    } cases[] = {
        {"SINT five", SintToHexByte, "5", QStringLiteral("05")},
        {"SINT minus one", SintToHexByte, "-1", QStringLiteral("FF")},
        {"SINT folded", SintToHexByte, "200", QStringLiteral("C8")},
        {"SINT hex", SintToHexByte, "16#7F", QStringLiteral("7F")},
        {"SINT too big", SintToHexByte, "1000", std::nullopt},
        {"SINT empty", SintToHexByte, "", std::nullopt},
        {"SINT structure", SintToHexByte, "{...}", std::nullopt},
        {"INT three hundred", IntToHexBytes, "300", QStringLiteral("2C 01")},
        {"INT minus two", IntToHexBytes, "-2", QStringLiteral("FE FF")},
        {"INT zero", IntToHexBytes, "0", QStringLiteral("00 00")},
        {"INT unsigned form", IntToHexBytes, "16#FFFF", QStringLiteral("FF FF")},
        {"DINT one", DintToHexBytes, "1", QStringLiteral("01 00 00 00")},
        {"DINT minus one", DintToHexBytes, "-1", QStringLiteral("FF FF FF FF")},
        {"DINT hex", DintToHexBytes, "16#0000_0100", QStringLiteral("00 01 00 00")},
        {"DINT minimum", DintToHexBytes, "-2147483648", QStringLiteral("00 00 00 80")},
        {"DINT binary with a letter", DintToHexBytes, "2#10x1", std::nullopt},
        {"DINT below single magnitude", DintToHexBytes, "1E-50", std::nullopt},
        {"DINT unreadable is zero", DintToHexBytes, "abc", QStringLiteral("00 00 00 00")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fn(QString::fromUtf8(c.value)), c.expected);
    }
}

} // namespace
