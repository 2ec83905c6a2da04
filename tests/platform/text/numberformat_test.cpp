/*
 * Pins down, character by character, how numbers are turned into text. doubleText and singleText
 * give the short form with 15 and 7 significant digits, exactSingleText adds digits where 7 would
 * lose the value, and formatNumber follows a pattern. Each test walks a table of values and
 * expected texts, and the exact form is also read back through Val.
 */
#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform::text;

namespace {

struct TextCase {
    const char *name;
    double value;
    const char *expected;
};

TEST(DoubleText, FifteenDigitsPlainOrExponentForm)
{
    // The form is chosen after rounding to 15 digits. 99999999999999.99 rounds to 100000000000000,
    // which has 15 digits and stays plain, while 999999999999999.9 rounds up to a sixteenth digit
    // and becomes 1E+15. At the small end 0.0001 is still plain and 0.00001 is not. The exponent
    // has at least two digits, and a negative zero loses its sign.
    const TextCase cases[] = {
        {"zero", 0, "0"},
        {"negative zero", -0.0, "0"},
        {"one", 1, "1"},
        {"negative", -5, "-5"},
        {"fraction", 1.5, "1.5"},
        {"smallest plain fraction", 0.0001, "0.0001"},
        {"first exponent fraction", 0.00001, "1E-05"},
        {"largest plain", 123456789012345.0, "123456789012345"},
        {"first exponent whole", 1e15, "1E+15"},
        {"rounded mantissa", 1234567890123456.0, "1.23456789012346E+15"},
        {"binary noise dropped", 0.1 + 0.2, "0.3"},
        {"third", 1.0 / 3.0, "0.333333333333333"},
        {"single maximum text", 3.402823E+38, "3.402823E+38"},
        {"single minimum text", 1.401298E-45, "1.401298E-45"},
        {"negative small", -1.5e-7, "-1.5E-07"},
        {"three exponent digits", 1e100, "1E+100"},
        {"carry stays plain", 99999999999999.99, "100000000000000"},
        {"carry into exponent form", 999999999999999.9, "1E+15"},
        {"unsigned 32 bits", 4294967295.0, "4294967295"},
        {"infinity", std::numeric_limits<double>::infinity(), "1.#INF"},
    };
    for (const auto &c : cases) {
        // Adds the row's name to a failure message, as the loop's line number alone would not tell
        // which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doubleText(c.value), QString::fromLatin1(c.expected));
    }
}

TEST(SingleText, SevenDigitsPlainOrExponentForm)
{
    const struct {
        const char *name;
        // The literal is rounded to a float before the function sees it: 16777217 lies between two
        // floats and arrives as 16777216, which gives 1.677722E+07 in seven digits.
        float value;
        const char *expected;
    } cases[] = {
        {"seven digits plain", 1234567.0f, "1234567"},
        {"eight digits", 12345678.0f, "1.234568E+07"},
        {"nine digits", 123456789.0f, "1.234568E+08"},
        {"tenth", 0.1f, "0.1"},
        {"twelve and a half", 12.5f, "12.5"},
        {"first exponent fraction", 0.00001f, "1E-05"},
        {"largest single", 3.4028235e38f, "3.402823E+38"},
        {"smallest denormal", std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {"negative", -2.5f, "-2.5"},
        {"rounded to single", 16777217.0f, "1.677722E+07"},
        {"zero", 0.0f, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(singleText(c.value), QString::fromLatin1(c.expected));
    }
}

TEST(ExactSingleText, ReadsBackAsTheSameFloatAndKeepsEveryExactSevenDigitText)
{
    // The seven-digit text stays whenever it reads back as the same float, as 1.234568E+08 does
    // for 123456800. For 16777216 it would read back as 16777220, so the whole number is written
    // out instead. Whole numbers stay plain up to nine digits. 2147483647 arrives as the float
    // 2147483648, has ten digits and gets the exponent form, where eight digits are enough to find
    // the same float again.
    const struct {
        const char *name;
        float value;
        const char *expected;
    } cases[] = {
        {"exact in seven digits", 1234567.0f, "1234567"},
        {"tenth", 0.1f, "0.1"},
        {"whole, eight digits", 16777217.0f, "16777216"},
        {"whole, nine digits", 123456789.0f, "123456792"},
        {"seven digits read back: unchanged", 123456800.0f, "1.234568E+08"},
        {"whole past nine digits", 2147483647.0f, "2.1474836E+09"},
        {"fraction needing eight digits", 1.0f / 3.0f, "0.33333334"},
        // Its seven digits read back, though six would too: the text kept.
        {"seven digits where six would do", 9.629711e-35f, "9.629711E-35"},
        {"largest single", 3.4028235e38f, "3.4028235E+38"},
        {"smallest denormal", std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {"negative", -2.5f, "-2.5"},
        {"zero", 0.0f, "0"},
        {"infinity", std::numeric_limits<float>::infinity(), "1.#INF"},
        {"negative infinity", -std::numeric_limits<float>::infinity(), "-1.#INF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = exactSingleText(c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.expected));
        // Val returns a double, and the double 0.1 differs from 0.1f widened to double. The cast
        // rounds it to the nearest float, which is the value that has to match.
        if (std::isfinite(c.value))
            EXPECT_EQ(static_cast<float>(Val(text)), c.value);
    }
}

TEST(FormatNumber, PatternsOfTheSuite)
{
    // A 0 in the pattern forces a digit and a # allows one, so 5 becomes 5.0 and 1.5 gets no
    // trailing zeros. The places before the point set no upper limit: 1e20 keeps its 21 digits.
    // Ties go away from zero, 2.5 to 3 and -2.5 to -3, unlike in CInt. A value that rounds to zero
    // drops its minus sign. In the exponent form 9.9999999999 rounds up to ten and is shifted to
    // 1.00000000e+001. The zeros after the e set the least number of exponent digits, and e-
    // writes a sign only for a negative exponent.
    const struct {
        const char *name;
        double value;
        const char *pattern;
        const char *expected;
    } cases[] = {
        {"float fraction", 1.5, "#######0.0#######", "1.5"},
        {"float whole", 5, "#######0.0#######", "5.0"},
        {"float eight decimals", 3.14159265358979, "#######0.0#######", "3.14159265"},
        {"float all integer digits", 1e20, "#######0.0#######", "100000000000000000000.0"},
        {"float rounds to zero", 1e-10, "#######0.0#######", "0.0"},
        {"float negative rounds to zero", -1e-10, "#######0.0#######", "0.0"},
        {"float small negative", -0.000001, "#######0.0#######", "-0.000001"},
        {"float large whole", 1234567890, "#######0.0#######", "1234567890.0"},
        {"float half away", 0.123456785, "#######0.0#######", "0.12345679"},
        {"float zero", 0, "#######0.0#######", "0.0"},
        {"exponential half away", 123456789.5, "0.00000000e+000", "1.23456790e+008"},
        {"exponential negative small", -0.000123, "0.00000000e+000", "-1.23000000e-004"},
        {"exponential zero", 0, "0.00000000e+000", "0.00000000e+000"},
        {"exponential whole", 123, "0.00000000e+000", "1.23000000e+002"},
        {"exponential negative half", -0.5, "0.00000000e+000", "-5.00000000e-001"},
        {"exponential carry", 9.9999999999, "0.00000000e+000", "1.00000000e+001"},
        {"exponential wide exponent", 1e300, "0.00000000e+000", "1.00000000e+300"},
        {"whole half away", 2.5, "###0", "3"},
        {"whole negative half away", -2.5, "###0", "-3"},
        {"whole rounds down", 0.4, "###0", "0"},
        {"two decimals", 1234.5678, "###0.00", "1234.57"},
        {"one decimal", 0.05, "###0.0", "0.1"},
        {"up to nine decimals", 12.34, "##0.0########", "12.34"},
        {"six decimals fixed", 5, "#######0.000000", "5.000000"},
        {"upper-case exponent", 1.5e-5, "0.00E+00", "1.50E-05"},
        {"minus-only exponent sign", 1234, "0.0e-0", "1.2e3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected));
    }
}

} // namespace
