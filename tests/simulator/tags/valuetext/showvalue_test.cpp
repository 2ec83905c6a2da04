/*
 * Checks the text ShowValue makes of a stored value for a display style and a data type, with the
 * two flags that come along in the result. A large table fixes single results, including what
 * happens to the type string, which the call may rewrite. Further tests compare non-finite REALs
 * with ShowValue2 and check how applyTo merges results into flags carried from call to call. The
 * rest feed a produced text back in and expect the same text or number.
 */
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <gtest/gtest.h>

#include <cstdint>

using varnholt::ShowValue;
using varnholt::ShowValueResult;

namespace {

// An empty optional as the expected flag means the call leaves that flag alone, which the table
// keeps apart from a written false.
constexpr std::optional<bool> kKept = std::nullopt;

struct Case {
    const char *value;
    const char *style;
    const char *type;
    const char *expected;
    // Stays empty for a REAL, for an unreadable text and for a float overflow; whole-number types
    // and BOOL otherwise write true or false.
    std::optional<bool> badValue;
    // Written true for a magnitude too large or too small for a REAL, even when the type is DINT:
    // -3.5E38 sets it there and comes back as typed.
    std::optional<bool> floatOverflow;
    // A subscript is cut off once the value is read, so DINT[10] becomes DINT, but an unreadable
    // text such as abc leaves DINT[3] whole.
    const char *typeAfter;
};

TEST(ShowValue, Examples)
{
    // Whole numbers above the maximum of a SINT, INT or DINT wrap once by the type's size and
    // beyond that are refused. A SINT takes -128 to 383: 200 gives 200 - 256 = -56, 383 gives 127,
    // and 384 gives an empty text with BadValue true. Nothing wraps from below, so -129 is
    // refused. Halves round to the even neighbour, 2.5 to 2 and 3.5 to 4. Digits after a prefix
    // are read as a plain number first, so 16#FF is 255 and then -1 in a SINT, while 16#1FF, 511,
    // is refused.
    const Case cases[] = {
        {"abc", "Decimal", "DINT[3]", "?", kKept, kKept, "DINT[3]"},
        // A REAL holding an infinity shows it, as the ladder's boxes do.
        {"1.#INF", "Decimal", "REAL", "1.#INF", kKept, kKept, "REAL"},
        {"-1.#INF", "Exponential", "REAL[4]", "-1.#INF", kKept, kKept, "REAL"},
        {"1.#QNAN", "Float", "REAL", "1.#QNAN", kKept, kKept, "REAL"},
        {"1.#INF", "Decimal", "DINT", "?", kKept, kKept, "DINT"},
        {"12abc", "Decimal", "DINT", "?", kKept, kKept, "DINT"},
        {"1_000", "Decimal", "DINT", "?", kKept, kKept, "DINT"},
        {"", "Decimal", "DINT[2]", "?", kKept, kKept, "DINT[2]"},
        {" 5 ", "Decimal", "DINT", "5", false, false, "DINT"},
        {"+7", "Decimal", "SINT", "7", false, false, "SINT"},
        {"1.5E+3", "Decimal", "DINT", "1500", false, false, "DINT"},
        {"5", "Decimal", "DINT[10]", "5", false, false, "DINT"},
        {"200", "Decimal", "SINT", "-56", false, false, "SINT"},
        {"300", "Decimal", "SINT", "44", false, false, "SINT"},
        {"383", "Decimal", "SINT", "127", false, false, "SINT"},
        {"384", "Decimal", "SINT", "", true, false, "SINT"},
        {"-129", "Decimal", "SINT", "", true, false, "SINT"},
        {"65536", "Decimal", "INT", "0", false, false, "INT"},
        {"98303", "Decimal", "INT", "32767", false, false, "INT"},
        {"98304", "Decimal", "INT", "", true, false, "INT"},
        {"32767.4", "Decimal", "INT", "", true, false, "INT"},
        {"4294967295", "Decimal", "DINT", "-1", false, false, "DINT"},
        {"6442450943", "Decimal", "DINT", "2147483647", false, false, "DINT"},
        {"6442450944", "Decimal", "DINT", "", true, false, "DINT"},
        {"-2147483649", "Decimal", "DINT", "", true, false, "DINT"},
        {"2", "Decimal", "BOOL", "", true, false, "BOOL"},
        {"0.5", "Decimal", "BOOL", "", true, false, "BOOL"},
        {"-1", "Decimal", "BOOL", "-1", false, false, "BOOL"},
        {"16#FFFF_FFFF", "Decimal", "DINT", "-1", false, false, "DINT"},
        {"16#FFFF", "Decimal", "INT", "-1", false, false, "INT"},
        {"16#FFFF", "Decimal", "DINT", "65535", false, false, "DINT"},
        {"16#FF", "Decimal", "SINT", "-1", false, false, "SINT"},
        {"16#1FF", "Decimal", "SINT", "", true, false, "SINT"},
        {"16#FG", "Decimal", "INT", "15", false, false, "INT"},
        {"16#", "Decimal", "INT", "0", false, false, "INT"},
        {"8#", "Decimal", "INT", "0", false, false, "INT"},
        {"2#", "Decimal", "INT", "0", false, false, "INT"},
        {"8#377", "Decimal", "SINT", "-1", false, false, "SINT"},
        {"8#000_017", "Decimal", "INT", "15", false, false, "INT"},
        {"8#000_017", "Octal", "INT", "8#000_017", false, false, "INT"},
        {"2#1111_1111", "Decimal", "SINT", "-1", false, false, "SINT"},
        {"2#1_0000_0000", "Decimal", "SINT", "0", false, false, "SINT"},
        {"2#0000_0101", "Binary", "INT", "2#0000_0000_0000_0101", false, false, "INT"},
        {"2.5", "Decimal", "DINT", "2", false, false, "DINT"},
        {"3.5", "Decimal", "DINT", "4", false, false, "DINT"},
        {"-2.5", "Decimal", "DINT", "-2", false, false, "DINT"},
        {"-1.5", "Decimal", "SINT", "-2", false, false, "SINT"},
        {"1.5", "Hex", "DINT", "16#0000_0002", false, false, "DINT"},
        {"-0.4", "Binary", "INT", "2#0000_0000_0000_0000", false, false, "INT"},
        {"2147483647", "Hex", "DINT", "16#7FFF_FFFF", false, false, "DINT"},
        {"2147483647", "Octal", "DINT", "8#17_777_777_777", false, false, "DINT"},
        {"1E39", "Decimal", "REAL", "1E39", kKept, true, "REAL"},
        {"-3.5E38", "Decimal", "DINT", "-3.5E38", kKept, true, "DINT"},
        {"1E-46", "Decimal", "REAL", "1E-46", kKept, true, "REAL"},
        {"3.4E38", "Decimal", "REAL", "3.4E+38", kKept, false, "REAL"},
        {"0", "Decimal", "REAL", "0", kKept, false, "REAL"},
        // A character value shows the number it holds, not an empty cell.
        {"65", "ASCII", "DINT", "65", false, false, "DINT"},
        {"-1", "ASCII", "SINT", "-1", false, false, "SINT"},
        {"5", "ascii", "DINT", "", false, false, "DINT"},
        {"5", "Hex", "REAL", "", kKept, false, "REAL"},
        {"5", "Octal", "REAL", "", kKept, false, "REAL"},
        {"5", "Binary", "REAL", "", kKept, false, "REAL"},
        {"1", "Float", "REAL", "1.0", kKept, false, "REAL"},
        {"3.14159265358979", "Float", "REAL", "3.14159265", kKept, false, "REAL"},
        {"-0.000001", "Float", "REAL", "-0.000001", kKept, false, "REAL"},
        {"1234567890", "Float", "REAL", "1234567890.0", kKept, false, "REAL"},
        {"123", "Exponential", "REAL", "1.23000000e+002", kKept, false, "REAL"},
        {"0", "Exponential", "REAL", "0.00000000e+000", kKept, false, "REAL"},
        {"-0.5", "Exponential", "REAL", "-5.00000000e-001", kKept, false, "REAL"},
        {"1.5", "Decimal", "REAL", "1.5", kKept, false, "REAL"},
        {"1E15", "Decimal", "REAL", "1E+15", kKept, false, "REAL"},
        {"1", "Binary", "BOOL", "2#0000_0001", false, false, "BOOL"},
        {"1", "Octal", "BOOL", "8#001", false, false, "BOOL"},
        {"1", "Hex", "BOOL", "16#01", false, false, "BOOL"},
        {"-1", "Binary", "BOOL", "2#1111_1111", false, false, "BOOL"},
        {"-1", "Octal", "BOOL", "8#377", false, false, "BOOL"},
        {"-1", "Hex", "BOOL", "16#FF", false, false, "BOOL"},
        {"2#1111_1111", "Decimal", "BOOL", "", true, false, "BOOL"},
        {"100", "Binary", "SINT", "2#0110_0100", false, false, "SINT"},
        {"100", "Octal", "SINT", "8#144", false, false, "SINT"},
        {"100", "Hex", "SINT", "16#64", false, false, "SINT"},
        {"-128", "Binary", "SINT", "2#1000_0000", false, false, "SINT"},
        {"-128", "Octal", "SINT", "8#200", false, false, "SINT"},
        {"-128", "Hex", "SINT", "16#80", false, false, "SINT"},
        {"15", "Binary", "INT", "2#0000_0000_0000_1111", false, false, "INT"},
        {"-1", "Octal", "INT", "8#177_777", false, false, "INT"},
        {"5", "Binary", "DINT", "2#0000_0000_0000_0000_0000_0000_0000_0101", false, false, "DINT"},
        {"5", "Octal", "DINT", "8#00_000_000_005", false, false, "DINT"},
        {"16777217", "Binary", "DINT", "2#0000_0001_0000_0000_0000_0000_0000_0001", false, false, "DINT"},
        {"16777217", "Octal", "DINT", "8#00_100_000_001", false, false, "DINT"},
        {"-2147483648", "Octal", "DINT", "8#20_000_000_000", false, false, "DINT"},
        {"-2147483648", "Hex", "DINT", "16#8000_0000", false, false, "DINT"},
        {"16#00 FF", "Decimal", "INT", "255", false, false, "INT"},
        {"2#12", "Decimal", "DINT", "?", kKept, kKept, "DINT"},
        {"2#1 1", "Decimal", "DINT", "?", kKept, kKept, "DINT"},
        {"2#" "1111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
         "1111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
         "11111111111111111111111111111111111111111111111111111111111111111",
         "Decimal", "REAL",
         "1111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
         "1111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
         "11111111111111111111111111111111111111111111111111111111111111111",
         kKept, true, "REAL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " | " + c.style + " | " + c.type);
        // A fresh string for each row, because ShowValue takes the type by reference and may
        // shorten it.
        QString type = QString::fromUtf8(c.type);
        const ShowValueResult r = ShowValue(QString::fromUtf8(c.value), QString::fromUtf8(c.style), type);
        EXPECT_EQ(r.text, QString::fromUtf8(c.expected));
        EXPECT_EQ(r.BadValue, c.badValue);
        EXPECT_EQ(r.FloatOverflow, c.floatOverflow);
        EXPECT_EQ(type, QString::fromUtf8(c.typeAfter));
    }
}

// Monitor Tags (ShowValue) and the other views (ShowValue2) show a REAL's
// infinity in the same words, in every style.
TEST(ShowValue, ANonFiniteRealShowsTheSameInEveryView)
{
    for (const char *held : {"1.#INF", "-1.#INF", "1.#QNAN"})
        for (const char *style : {"Decimal", "Float", "Exponential"}) {
            QString type = QStringLiteral("REAL");
            // Copied before ShowValue runs, so nothing that call does to type can reach the second
            // function.
            QString type2 = type;
            QString style2 = QString::fromLatin1(style);
            const QString monitor = ShowValue(QLatin1String(held), QLatin1String(style), type).text;
            EXPECT_EQ(monitor, QLatin1String(held)) << held << " " << style;
            EXPECT_EQ(varnholt::ShowValue2(QLatin1String(held), style2, type2), monitor) << held << " " << style;
        }
}

// Runs one pair of flags through five results in a row, as applyTo only overwrites a flag whose
// optional is filled. The order matters: each expectation rests on what the calls before it left
// behind.
TEST(ShowValue, FlagsApplyOnlyWhereTheCallWritesThem)
{
    // Both start true so that a flag left alone can be told from one written false.
    bool badValue = true;
    bool floatOverflow = true;
    QString type = QStringLiteral("REAL");
    // A REAL result carries FloatOverflow false and no BadValue, so just the second flag changes.
    ShowValue(QStringLiteral("1.5"), QStringLiteral("Decimal"), type).applyTo(badValue, floatOverflow);
    EXPECT_TRUE(badValue);
    EXPECT_FALSE(floatOverflow);

    type = QStringLiteral("SINT");
    // 1000 lies above 383, the last number a SINT wraps, so BadValue is written true.
    ShowValue(QStringLiteral("1000"), QStringLiteral("Decimal"), type).applyTo(badValue, floatOverflow);
    EXPECT_TRUE(badValue);
    // An unreadable text fills neither optional; the true seen here is the one left by the 1000.
    ShowValue(QStringLiteral("abc"), QStringLiteral("Decimal"), type).applyTo(badValue, floatOverflow);
    EXPECT_TRUE(badValue);
    ShowValue(QStringLiteral("1"), QStringLiteral("Decimal"), type).applyTo(badValue, floatOverflow);
    EXPECT_FALSE(badValue);
    // An overflow writes FloatOverflow alone, so the cleared badValue stays false.
    ShowValue(QStringLiteral("1E40"), QStringLiteral("Decimal"), type).applyTo(badValue, floatOverflow);
    EXPECT_FALSE(badValue);
    EXPECT_TRUE(floatOverflow);
}

// Re-formatting a cell's own text changes nothing.
TEST(ShowValue, EverySintAndIntTextReadsBackToItself)
{
    // Both ranges are run in full. BOOL would not pass: -1 in Binary shows 2#1111_1111, which does
    // not read back as a BOOL.
    const struct {
        const char *type;
        int lo;
        int hi;
    } types[] = {{"SINT", -128, 127}, {"INT", -32768, 32767}};
    for (const auto &t : types) {
        for (const char *style : {"Binary", "Octal", "Hex", "Decimal"}) {
            int failures = 0;
            // Stops after five failures for a style, since a broken conversion would otherwise
            // report up to 65536 INT values.
            for (int v = t.lo; v <= t.hi && failures < 5; ++v) {
                QString type = QString::fromLatin1(t.type);
                const QString text = ShowValue(QString::number(v), QString::fromLatin1(style), type).text;
                const QString again = ShowValue(text, QString::fromLatin1(style), type).text;
                // Reading under Decimal recovers the number whatever style wrote it: -128 becomes
                // 2#1000_0000, which reads as 128 and wraps to -128.
                const QString back = ShowValue(text, QStringLiteral("Decimal"), type).text;
                // Both checks are needed, as a text can be stable under its own style and still
                // stand for the wrong number.
                if (again != text || back != QString::number(v)) {
                    ++failures;
                    ADD_FAILURE() << t.type << " " << style << " " << v << " -> " << text.toStdString() << " -> "
                                  << again.toStdString() << " / " << back.toStdString();
                }
            }
        }
    }
}

TEST(ShowValue, SampledDintBinaryTextsAreFortyOneCharactersAndReadBack)
{
    // A fixed seed gives the same 4000 values on each run; the unsigned product wraps modulo 2^32,
    // which the language defines, where a signed one would overflow.
    std::uint32_t x = 12345u;
    for (int i = 0; i < 4000; ++i) {
        x = x * 1664525u + 1013904223u;
        // Reads the same 32 bits as signed, so values from 2147483648 up become negative and the
        // sign bit is exercised too.
        const auto v = static_cast<std::int32_t>(x);
        QString type = QStringLiteral("DINT");
        for (const char *style : {"Binary", "Octal", "Hex"}) {
            const QString text = ShowValue(QString::number(v), QString::fromLatin1(style), type).text;
            // Compares the characters; == on two const char pointers would compare addresses.
            if (QByteArray(style) == "Binary") {
                // Two for the prefix, 32 digits and 7 underscores between groups of four make 41.
                ASSERT_EQ(text.size(), 41) << v;
            }
            ASSERT_EQ(ShowValue(text, QStringLiteral("Decimal"), type).text, QString::number(v)) << text.toStdString();
        }
    }
}

TEST(ShowValue, RealTextsReadBackWithinTheirRounding)
{
    const double samples[] = {0.1, -2.5, 3.14159265358979, 123456.789, 3.4e38, -1e20, 1.5e-30};
    for (const double v : samples) {
        QString type = QStringLiteral("REAL");
        // Seventeen significant digits carry a double without loss, so any rounding seen comes
        // from ShowValue.
        const QString dec = ShowValue(QString::number(v, 'g', 17), QStringLiteral("Decimal"), type).text;
        EXPECT_EQ(ShowValue(dec, QStringLiteral("Decimal"), type).text, dec);
        const QString exp = ShowValue(QString::number(v, 'g', 17), QStringLiteral("Exponential"), type).text;
        EXPECT_EQ(ShowValue(exp, QStringLiteral("Exponential"), type).text, exp);
        // Exponential keeps eight decimals after the leading digit, a relative error of at most
        // 5e-9, so 1e-8 leaves room. Passing through single precision could lose about 6e-8 and
        // fail here. abs keeps the tolerance positive for -2.5 and -1e20.
        EXPECT_NEAR(exp.toDouble(), v, std::abs(v) * 1e-8);
    }
}

} // namespace
