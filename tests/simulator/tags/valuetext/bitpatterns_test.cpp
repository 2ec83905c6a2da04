/*
 * Checks the conversions between numbers and the texts of their bits. Floats are read as raw
 * patterns, whole numbers as hex bytes or as quoted characters, and four binary digits as one hex
 * digit. Each test runs a table of inputs against exact results. Byte order differs between the
 * groups: hex bytes come least significant first, character literals most significant first.
 * Unreadable input also has a different result in each group, so one group's rule can't be carried
 * over to another.
 */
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
        // The same 32 bits read as a signed number, so a set sign bit makes it negative: -1.0 is
        // BF800000, or -1082130432. The lowest value is written as -2147483647 - 1 because
        // 2147483648 doesn't fit a 32-bit int before the minus is applied.
        std::int32_t dint;
    } cases[] = {
        {"plus zero", 0.0f, "00000000", 0},
        {"minus zero", -0.0f, "80000000", -2147483647 - 1},
        {"one", 1.0f, "3F800000", 1065353216},
        {"minus one", -1.0f, "BF800000", -1082130432},
        {"minus two", -2.0f, "C0000000", -1073741824},
        {"twelve and a half", 12.5f, "41480000", 1095237632},
        {"minus two and a half", -2.5f, "C0200000", -1071644672},
        {"a tenth, every bit kept", 0.1f, "3DCCCCCD", 1036831949},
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
    // The result is an ordinary decimal integer whose digits look like the binary ones: 5 gives
    // one hundred and one, not a text.
    EXPECT_EQ(ToBaseDigits(5, 2), 101);
    EXPECT_EQ(ToBaseDigits(255, 2), 11111111);
    EXPECT_EQ(ToBaseDigits(128, 2), 10000000);
    EXPECT_EQ(ToBaseDigits(8, 8), 10);
    // A base of 1 has no digits to write a number with, and the answer is 0.
    EXPECT_EQ(ToBaseDigits(5, 1), 0);
}

TEST(HexBytes, LittleEndianByteTexts)
{
    const struct {
        const char *name;
        // A function pointer lets one table drive all three converters, which share this
        // signature.
        std::optional<QString> (*fn)(const QString &);
        const char *value;
        // Nothing is distinct from zero bytes: "1000" is too big for a SINT and gives nothing,
        // while "abc" as a DINT gives four zero bytes. 300 is hex 012C, so its low byte 2C comes
        // first. A SINT of 200 is past 127 but still fits one byte, and gives C8.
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

namespace {

// Each width keeps only its low bytes: 16706 is hex 4142, so the SINT text is 'B' and the INT text
// 'AB'. Negative values fill the upper bytes with their sign, which is why -56 starts with $FF in
// the wider forms.
TEST(AsciiLiterals, BytesMostSignificantFirstWithEscapes)
{
    const struct {
        const char *value;
        const char *sint, *intText, *dint;
    } cases[] = {
        {"65", "'A'", "'$00A'", "'$00$00$00A'"},
        {"10", "'$l'", "'$00$l'", "'$00$00$00$l'"},
        {"12", "'$p'", "'$00$p'", "'$00$00$00$p'"},
        {"13", "'$r'", "'$00$r'", "'$00$00$00$r'"},
        {"36", "'$$'", "'$00$$'", "'$00$00$00$$'"},
        {"39", "'''", "'$00''", "'$00$00$00''"},
        {"7", "'$07'", "'$00$07'", "'$00$00$00$07'"},
        {"9", "'$09'", "'$00$09'", "'$00$00$00$09'"},
        {"127", "'$7F'", "'$00$7F'", "'$00$00$00$7F'"},
        {"-56", "'$C8'", "'$FF$C8'", "'$FF$FF$FF$C8'"},
        {"-1", "'$FF'", "'$FF$FF'", "'$FF$FF$FF$FF'"},
        {"16706", "'B'", "'AB'", "'$00$00AB'"},
        {"1094861636", "'D'", "'CD'", "'ABCD'"},
        {" 66 ", "'B'", "'$00B'", "'$00$00$00B'"},
        {"66.5", "'B'", "'$00B'", "'$00$00$00B'"}, // halves go to the even neighbour
        {"67.5", "'D'", "'$00D'", "'$00$00$00D'"},
        {"abc", "$00", "$00$00", "$00$00$00$00"},
        {"", "$00", "$00$00", "$00$00$00$00"},
        {"2147483648", "$00", "$00$00", "$00$00$00$00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const QString value = QString::fromLatin1(c.value);
        // All three converters get the same text. One that can't be read, or that lies past the
        // DINT range, gives zero bytes without the surrounding quotes, even from the SINT
        // converter, which otherwise just drops the upper bytes.
        EXPECT_EQ(SintToL5X(value), QString::fromLatin1(c.sint));
        EXPECT_EQ(IntToL5X(value), QString::fromLatin1(c.intText));
        EXPECT_EQ(DintToL5X(value), QString::fromLatin1(c.dint));
    }
}

// The input must be exactly four characters, each 0 or 1. Three or five digits, a letter among
// them or no text at all give an empty result rather than a padded or shortened one.
TEST(NibbleToHex, FourBitsOrNothing)
{
    const std::pair<const char *, const char *> cases[] = {
        {"0000", "0"}, {"0001", "1"}, {"1010", "A"}, {"1111", "F"}, {"101", ""}, {"10a0", ""}, {"10100", ""}, {"", ""}};
    for (const auto &[bits, digit] : cases)
        EXPECT_EQ(NibbleToHex(QString::fromLatin1(bits)), QString::fromLatin1(digit)) << bits;
}

} // namespace
