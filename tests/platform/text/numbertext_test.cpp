/*
 * Covers reading numbers from text and rounding them to 16 and 32 bit integers. Val is the lenient
 * reader that takes what a text begins with, while IsNumeric and readPlainNumber want the whole
 * text to be one decimal number. CInt and CLng take a double or a text, round ties to the even
 * neighbour and return an empty optional where no integer of their size results. The same inputs
 * recur in several tables, so the differences between the readers can be compared row by row.
 */
#include "platform/text/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform::text;

namespace {

struct ValCase {
    const char *name;
    QString text;
    double expected;
};

TEST(Val, ReadsTheNumberATextBeginsWith)
{
    // Blanks, tabs and line feeds are skipped even between digits, so "1 2 3" is 123, and reading
    // stops at the first character that does not fit. An exponent without digits is dropped: "1E+"
    // is 1. Hex and octal literals that fit 16 bits are taken as signed 16 bit numbers, so &HFFFF
    // is 65535 - 65536 = -1, while &H10000 needs a 17th bit and stays 65536. From there the same
    // rule holds at 32 bits. An ampersand without a letter means octal: &17 is 8 + 7 = 15.
    const ValCase cases[] = {
        {"empty", "", 0},
        {"integer", "12", 12},
        {"trailing letters", "  12abc", 12},
        {"blanks anywhere", "1 2 3", 123},
        {"tab and line feed", "\t7\n", 7},
        {"negative", "-5", -5},
        {"plus", "+5", 5},
        {"blank after sign", "- 5", -5},
        {"leading point", ".5", 0.5},
        {"trailing point", "5.", 5},
        {"second point ends", "1.2.3", 1.2},
        {"exponent", "1E3", 1000},
        {"lower-case negative exponent", "1e-2", 0.01},
        {"exponent without digits", "1E", 1},
        {"exponent sign without digits", "1E+", 1},
        {"comma ends", "1,5", 1},
        {"word", "abc", 0},
        {"double sign", "--5", 0},
        {"radix literal of the tags", "16#FF", 16},
        {"hex byte", "&HFF", 255},
        {"hex 16 bits negative", "&HFFFF", -1},
        {"hex 16 bits minimum", "&H8000", -32768},
        {"hex above 16 bits", "&H10000", 65536},
        {"hex 32 bits negative", "&HFFFFFFFF", -1},
        {"hex 32 bits minimum", "&H80000000", -2147483648.0},
        {"hex lower case", "&hff", 255},
        {"hex stops at non-digit", "&H1G", 1},
        {"hex without digits", "&H", 0},
        {"octal", "&O17", 15},
        {"octal by ampersand alone", "&17", 15},
        {"octal 16 bits", "&O177777", -1},
        {"over-wide hex reads 0", "&H1FFFFFFFF", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Val(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(Val, OutOfRangeMagnitudesStayOutOfRange)
{
    // tryVal tells an over-wide literal from a real zero; Val gives 0 for both.
    EXPECT_FALSE(tryVal(u"&H1FFFFFFFF").has_value());
    EXPECT_EQ(Val(u"1E400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val(u"-1E400"), -std::numeric_limits<double>::infinity());
    // 1E-400 is below the smallest double, yet the result must stay above zero, so that a text
    // with a nonzero number is not read as 0. A zero mantissa, as in 0E-400, still gives 0.
    const double tiny = Val(u"1E-400");
    EXPECT_GT(tiny, 0.0);
    EXPECT_LT(tiny, 1e-300);
    EXPECT_EQ(Val(u"0E-400"), 0.0);
}

TEST(Val, TheTextsOfAnInfinityReadAsIt)
{
    // What doubleText and singleText write for values past the range: a
    // REAL divided by zero is read back as the infinity it holds, never as
    // the 1 its text begins with.
    EXPECT_EQ(Val(u"1.#INF"), std::numeric_limits<double>::infinity());
    // The sign and the blanks around the text are accepted here as well.
    EXPECT_EQ(Val(u" -1.#INF "), -std::numeric_limits<double>::infinity());
    // A NaN compares unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(Val(u"1.#QNAN")));
    EXPECT_EQ(Val(u"1.#INFX"), 1.0); // any other text reads as it begins
    // An ordinary number gives an empty optional, which leaves it to the normal reading.
    EXPECT_FALSE(nonFiniteValue(u"1.5").has_value());
}

TEST(IsNumeric, AcceptsOnlyOnePlainDecimalNumber)
{
    // Blanks may stand around the number but not inside it, so "- 5" and "1 2" fail here although
    // Val reads -5 and 12. "12abc", "1E" and &H10 also have a value for Val and are refused here,
    // because something is left over after the decimal number or the text is not decimal at all.
    const struct {
        const char *name;
        QString text;
        bool expected;
    } cases[] = {
        {"integer", "12", true},
        {"blanks around", " 12 ", true},
        {"tab around", "\t12", true},
        {"signed exponent", "+1.5E+3", true},
        {"lower-case exponent", "1e5", true},
        {"leading point", "-.5", true},
        {"trailing point", "5.", true},
        {"point alone", ".", false},
        {"empty", "", false},
        {"blank", " ", false},
        {"word", "abc", false},
        {"number then letters", "12abc", false},
        {"digit groups", "1_000", false},
        {"thousands separator", "1,000", false},
        {"decimal comma", "1,5", false},
        {"exponent without digits", "1E", false},
        {"exponent alone", "E5", false},
        {"blank after sign", "- 5", false},
        {"blank inside", "1 2", false},
        {"hex literal", "&H10", false},
        {"C hex", "0x10", false},
        {"infinity word", "inf", false},
        {"nan word", "nan", false},
        {"two points", "1.2.3", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNumeric(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(ReadPlainNumber, ValuesAreExact)
{
    // An empty optional is unequal to every double, so these comparisons also fail when the text
    // is refused.
    EXPECT_EQ(readPlainNumber(u" -2.5E+1 "), -25.0);
    EXPECT_EQ(readPlainNumber(u"0.1"), 0.1);
    EXPECT_EQ(readPlainNumber(u"3.402823E+38"), 3.402823E+38);
    EXPECT_EQ(readPlainNumber(u"1.401298E-45"), 1.401298E-45);
    EXPECT_EQ(readPlainNumber(u"4294967295"), 4294967295.0);
    // -0.0 == 0.0 holds, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(*readPlainNumber(u"-0")));
    EXPECT_FALSE(readPlainNumber(u"1,5").has_value());
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour)
{
    // Only exact halves go to the even side: 2.5 gives 2, but 2.5000001 gives 3. The value 1e300
    // has no fraction and fits no integer type, so it must come back unchanged.
    const struct {
        double value;
        double expected;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999999, 2}, {2.5000001, 3}, {-0.4, 0}, {126.5, 126}, {1e300, 1e300},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.expected);
    }
}

TEST(CInt, RoundsHalfToEvenAndReportsOverflow)
{
    // The range is checked after rounding, not before. 32767.4 rounds to 32767 and fits, while
    // 32767.5 rounds to the even 32768 and overflows. At the other end -32768.5 lies below the
    // minimum but rounds to the even -32768 and is accepted.
    const struct {
        const char *name;
        double value;
        std::optional<std::int16_t> expected;
    } cases[] = {
        {"tie down", 2.5, 2},
        {"tie up", 3.5, 4},
        {"negative tie", -2.5, -2},
        {"negative tie odd", -1.5, -2},
        {"maximum", 32767.4, 32767},
        {"rounds past maximum", 32767.5, std::nullopt},
        {"minimum tie", -32768.5, -32768},
        {"below minimum", -32768.6, std::nullopt},
        {"not a number", std::nan(""), std::nullopt},
        {"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CInt(c.value), c.expected);
    }
}

TEST(CLng, RoundsHalfToEvenAndReportsOverflow)
{
    // As for CInt, with 32 bit limits: 2147483646.5 goes down to its even neighbour, and
    // 2147483647.5 goes up to 2147483648, which no longer fits. 4294967295 is refused, not wrapped
    // to -1 as the literal &HFFFFFFFF is.
    const struct {
        const char *name;
        double value;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"tie down", 2.5, 2},
        {"maximum", 2147483647.0, 2147483647},
        {"tie below maximum", 2147483646.5, 2147483646},
        {"rounds past maximum", 2147483647.5, std::nullopt},
        {"minimum tie", -2147483648.5, -2147483648},
        {"below minimum", -2147483649.0, std::nullopt},
        {"unsigned maximum", 4294967295.0, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLng(c.value), c.expected);
    }
}

TEST(CIntText, AcceptsPlainNumbersAndAmpersandLiterals)
{
    // The whole text has to be a number here: &H and &H1G give nothing, where Val reads 0 and 1.
    // An ampersand literal gets its sign first and its range check second, so &HFFFFFFFF is -1 and
    // fits both types, while &H10000 is 65536 and fits only CLng.
    const struct {
        const char *name;
        QString text;
        std::optional<std::int16_t> cint;
        std::optional<std::int32_t> clng;
    } cases[] = {
        {"fraction", "12.5", 12, 12},
        {"blanks", " 7 ", 7, 7},
        {"hex 16 bits", "&HFFFF", -1, -1},
        {"hex 32 bits", "&HFFFFFFFF", -1, -1},
        {"hex above 16 bits", "&H10000", std::nullopt, 65536},
        {"octal", "&O17", 15, 15},
        {"too big for INT", "40000", std::nullopt, 40000},
        {"word", "abc", std::nullopt, std::nullopt},
        {"empty", "", std::nullopt, std::nullopt},
        {"bare prefix", "&H", std::nullopt, std::nullopt},
        {"hex then junk", "&H1G", std::nullopt, std::nullopt},
        {"number then junk", "5x", std::nullopt, std::nullopt},
        {"question mark", "?", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CInt(QStringView(c.text)), c.cint);
        EXPECT_EQ(CLng(QStringView(c.text)), c.clng);
    }
}

} // namespace
