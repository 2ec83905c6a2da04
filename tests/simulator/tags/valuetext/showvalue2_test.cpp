#include "simulator/tags/valuetext/showvalue2.h"

#include <gtest/gtest.h>

#include <cstdint>

using varnholt::ShowValue2;

namespace {

struct Case {
    const char *value;
    const char *style;
    const char *type;
    const char *expected;
};

QString show2(const QString &value, const QString &style, const QString &type)
{
    QString s = style;
    QString t = type;
    return ShowValue2(value, s, t);
}

void checkTable(const Case *begin, const Case *end)
{
    for (const Case *c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string(c->value) + " | " + c->style + " | " + c->type);
        EXPECT_EQ(show2(QString::fromUtf8(c->value), QString::fromUtf8(c->style), QString::fromUtf8(c->type)),
                  QString::fromUtf8(c->expected));
    }
}

TEST(ShowValue2, WorkedExamples)
{
    const Case cases[] = {
        {"5", "Decimal", "DINT", "5"},
        {"2.5", "Decimal", "DINT", "2"},
        {"3.5", "Decimal", "DINT", "4"},
        {"-2.5", "Decimal", "SINT", "-2"},
        {"0.00001", "Decimal", "DINT", "0"},
        {"40000", "Decimal", "INT", "-25536"},
        {"98303", "Decimal", "INT", "32767"},
        {"98304", "Decimal", "INT", "?"},
        {"200", "Decimal", "SINT", "-56"},
        {"384", "Decimal", "SINT", "?"},
        {"4294967295", "Decimal", "DINT", "-1"},
        {"-1", "Decimal", "BOOL", "-1"},
        {"5", "Decimal", "BOOL", "?"},
        {"1.5", "Decimal", "REAL", "1.5"},
        {"1234567890123456", "Decimal", "REAL", "1.23456789012346E+15"},
        {"0.0001", "Decimal", "REAL", "0.0001"},
        {"0.00001", "Decimal", "REAL", "1E-05"},
        {"3.402823E+38", "Decimal", "REAL", "3.402823E+38"},
        // The largest REAL in its own spelling and its nine digits; half a
        // step above it no REAL holds the value.
        {"3.4028235E+38", "Decimal", "REAL", "3.4028235E+38"},
        {"3.40282347e+38", "Decimal", "REAL", "3.40282347E+38"},
        {"3.4028236E+38", "Decimal", "REAL", "?"},
        // The smallest REAL in its short spellings; below half of it a REAL
        // would hold 0.
        {"1.4E-45", "Decimal", "REAL", "1.4E-45"},
        {"-1E-45", "Decimal", "REAL", "-1E-45"},
        {"1e-46", "Decimal", "REAL", "?"},
        {"1.#INF", "Float", "REAL", "1.#INF"},
        {"-1.#INF", "Decimal", "REAL", "-1.#INF"},
        {"1.#QNAN", "Exponential", "REAL", "1.#QNAN"},
        {"1E-50", "Decimal", "DINT", "?"},
        {"16#10", "Decimal", "DINT", "16"},
        {"2#1111_1011", "Decimal", "SINT", "-5"},
        {"-5", "Binary", "SINT", "2#1111_1011"},
        {"5", "Binary", "INT", "2#0000_0000_0000_0101"},
        {"-1", "Binary", "DINT", "2#1111_1111_1111_1111_1111_1111_1111_1111"},
        {"1", "Binary", "BOOL", "2#0000_0001"},
        {"-1", "Binary", "BOOL", "2#1111_1111"},
        {"-0.4", "Binary", "SINT", "2#0000_0000"},
        {"3.5", "Binary", "SINT", "2#0000_0100"},
        {"5", "Binary", "REAL", ""},
        {"255", "Hex", "INT", "16#00FF"},
        {"-1", "Hex", "INT", "16#FFFF"},
        {"-5", "Hex", "SINT", "16#FB"},
        {"-5", "Hex", "DINT", "16#FFFF_FFFB"},
        {"16777217", "Hex", "DINT", "16#0100_0001"},
        {"2147483647", "Hex", "DINT", "16#7FFF_FFFF"},
        {"5", "Hex", "REAL", ""},
        {"65", "Octal", "DINT", "8#00_000_000_101"},
        {"8", "Octal", "INT", "8#000_010"},
        {"-1", "Octal", "SINT", "8#377"},
        {"-1", "Octal", "INT", "8#177_777"},
        {"-5", "Octal", "DINT", "8#37_777_777_773"},
        {"2147483647", "Octal", "DINT", "8#17_777_777_777"},
        {"1.5", "Float", "REAL", "1.5"},
        {"5", "Float", "INT", "5.0"},
        {"3.14159265358979", "Float", "REAL", "3.14159265"},
        {"1E+20", "Float", "REAL", "100000000000000000000.0"},
        {"1E-10", "Float", "REAL", "0.0"},
        {"123456789.5", "Exponential", "REAL", "1.23456790e+008"},
        {"-0.000123", "Exponential", "REAL", "-1.23000000e-004"},
        {"0", "Exponential", "DINT", "0.00000000e+000"},
        {"16#FF", "RetDecimal", "SINT", "-1"},
        {"16#FF", "RetDecimal", "INT", "255"},
        {"16#FFFF", "RetDecimal", "INT", "-1"},
        {"16#FFFF", "RetDecimal", "DINT", "65535"},
        {"16#FFFF_FFFF", "RetDecimal", "DINT", "-1"},
        {"16#FFFF_FFFF", "RetDecimal", "REAL", "-1"},
        {"2#1000_0000", "RetDecimal", "SINT", "-128"},
        {"2#1111_1111", "RetDecimal", "INT", "255"},
        {"8#377", "RetDecimal", "SINT", "-1"},
        {"8#177_777", "RetDecimal", "INT", "-1"},
        {"8#37_777_777_777", "RetDecimal", "DINT", "-1"},
        {"2.5", "RetDecimal", "DINT", "2.5"},
        {"16#1G", "RetDecimal", "DINT", "1"},
        {"2#12", "RetDecimal", "DINT", "4"},
        {"", "Hex", "DINT", ""},
        {"{...}", "Decimal", "DINT", ""},
        {"?", "Hex", "INT", "16#0000"},
        {"abc", "Decimal", "DINT", "0"},
        {"abc", "Binary", "SINT", "2#0000_0000"},
        {"abc", "RetDecimal", "DINT", ""},
        {"2#", "RetDecimal", "DINT", ""},
        {"5", "", "DINT", "5"},
        {"5", "Hex", "DINT[10]", "16#0000_0005"},
        {"5", "ASCII", "DINT", ""},
        {"5", "decimal", "DINT", ""},
        {"5", "Hex", "dint", ""},
    };
    checkTable(std::begin(cases), std::end(cases));
}

TEST(ShowValue2, EdgesOfFoldRangeAndMagnitude)
{
    const Case cases[] = {
        {"383", "Decimal", "SINT", "127"},
        {"6442450943", "Decimal", "DINT", "2147483647"},
        {"6442450944", "Decimal", "DINT", "?"},
        {"-2147483649", "Decimal", "DINT", "?"},
        {"-2147483648", "Binary", "DINT", "2#1000_0000_0000_0000_0000_0000_0000_0000"},
        {"-2147483648", "Hex", "DINT", "16#8000_0000"},
        {"-2147483648", "Octal", "DINT", "8#20_000_000_000"},
        {"0.5", "Decimal", "BOOL", "?"},
        {"2", "Decimal", "BOOL", "?"},
        {"1", "Octal", "BOOL", "8#001"},
        {"1", "Hex", "BOOL", "16#01"},
        {"127.4", "Decimal", "SINT", "?"},
        {"126.5", "Decimal", "SINT", "126"},
        {"126.5", "Binary", "SINT", "2#0111_1110"},
        {"1.5", "Exponential", "REAL", "1.50000000e+000"},
        {"1.5", "RetDecimal", "REAL", "1.5"},
        {"?", "Decimal", "DINT", "0"},
        {"?", "Binary", "SINT", "2#0000_0000"},
        {"?", "Float", "REAL", "0.0"},
        {"?", "Exponential", "REAL", "0.00000000e+000"},
        {"?", "RetDecimal", "DINT", "0"},
        {"1.401298E-45", "Decimal", "REAL", "1.401298E-45"},
        {"1E-46", "Decimal", "REAL", "?"},
        {"-3.402823E+38", "Decimal", "REAL", "-3.402823E+38"},
        {"-1E+39", "Decimal", "REAL", "?"},
        {"1E+400", "Decimal", "REAL", "?"},
        {"1E-400", "Decimal", "REAL", "?"},
        {"x16#10", "Decimal", "DINT", "0"},
        {"384", "ASCII", "SINT", "?"},
        {"abc", "Float", "REAL", "0.0"},
        {" 5 ", "Decimal", "DINT", "5"},
        {"16#F_F", "Decimal", "INT", "255"},
        {"16#F F", "Decimal", "INT", "15"},
        {"16#1_0000_0000", "Decimal", "DINT", "0"},
        {"16#2_0000_0000", "Decimal", "DINT", "?"},
        {"16#1_0000_0000", "Decimal", "REAL", "4294967296"},
        {"2#1_0000_0000_0000_0000_0000_0000_0000_0000", "Decimal", "DINT", "0"},
        {"2#10_0000_0000_0000_0000_0000_0000_0000_0000", "Decimal", "DINT", "?"},
        {"2#1x1", "Decimal", "DINT", "?"},
        {"2#1 1", "Hex", "SINT", "?"},
        {"-0.4", "Decimal", "DINT", "0"},
        {"1E+15", "Decimal", "REAL", "1E+15"},
    };
    checkTable(std::begin(cases), std::end(cases));
}

TEST(ShowValue2, WritesBackStyleAndTypeOnlyForAValue)
{
    QString style;
    QString type = QStringLiteral("DINT[10]");
    EXPECT_EQ(ShowValue2(QStringLiteral("5"), style, type), QStringLiteral("5"));
    EXPECT_EQ(style, QStringLiteral("Decimal"));
    EXPECT_EQ(type, QStringLiteral("DINT"));

    QString emptyStyle;
    QString arrayType = QStringLiteral("INT[2,3]");
    EXPECT_EQ(ShowValue2(QString(), emptyStyle, arrayType), QString());
    EXPECT_TRUE(emptyStyle.isEmpty());
    EXPECT_EQ(arrayType, QStringLiteral("INT[2,3]"));
    EXPECT_EQ(ShowValue2(QStringLiteral("{...}"), emptyStyle, arrayType), QString());
    EXPECT_TRUE(emptyStyle.isEmpty());
    EXPECT_EQ(arrayType, QStringLiteral("INT[2,3]"));

    QString hexStyle = QStringLiteral("Hex");
    QString intArray = QStringLiteral("INT[2,3]");
    EXPECT_EQ(ShowValue2(QStringLiteral("98304"), hexStyle, intArray), QStringLiteral("?"));
    EXPECT_EQ(intArray, QStringLiteral("INT"));

    const QString value = QStringLiteral("?");
    QString s = QStringLiteral("Decimal");
    QString t = QStringLiteral("DINT");
    ShowValue2(value, s, t);
    EXPECT_EQ(value, QStringLiteral("?"));
}

// Each radix text of every SINT and INT value reads back to the value.
TEST(ShowValue2, EverySintAndIntRoundTripsThroughEveryRadix)
{
    const struct {
        const char *type;
        int lo;
        int hi;
    } types[] = {{"SINT", -128, 127}, {"INT", -32768, 32767}};
    for (const auto &t : types) {
        for (const char *style : {"Binary", "Octal", "Hex", "Decimal"}) {
            int failures = 0;
            for (int v = t.lo; v <= t.hi && failures < 5; ++v) {
                const QString text = show2(QString::number(v), QString::fromLatin1(style), QString::fromLatin1(t.type));
                const QString back = show2(text, QStringLiteral("RetDecimal"), QString::fromLatin1(t.type));
                if (back != QString::number(v)) {
                    ++failures;
                    ADD_FAILURE() << t.type << " " << style << " " << v << " -> " << text.toStdString() << " -> "
                                  << back.toStdString();
                }
            }
        }
    }
}

TEST(ShowValue2, SampledDintsRoundTripThroughEveryRadix)
{
    std::uint32_t x = 0x9E3779B9u;
    std::vector<std::int64_t> samples = {-2147483648LL, -2147483647LL, -65536, -32769, -129, -1, 0, 1,
                                         127, 128, 255, 256, 32767, 32768, 65535, 16777217, 2147483647LL};
    for (int i = 0; i < 4000; ++i) {
        x = x * 1664525u + 1013904223u;
        samples.push_back(static_cast<std::int32_t>(x));
    }
    for (const std::int64_t v : samples) {
        for (const char *style : {"Binary", "Octal", "Hex", "Decimal"}) {
            const QString text = show2(QString::number(v), QString::fromLatin1(style), QStringLiteral("DINT"));
            ASSERT_EQ(show2(text, QStringLiteral("RetDecimal"), QStringLiteral("DINT")), QString::number(v))
                << style << " " << text.toStdString();
        }
        EXPECT_EQ(show2(QString::number(v), QStringLiteral("Binary"), QStringLiteral("DINT")).size(), 41);
    }
}

TEST(ShowValue2, SampledRealsReadBackThroughDecimal)
{
    const double samples[] = {0.1, -2.5, 3.14159265358979, 1e-40, 1.401298e-45, 123456.789,
                              3.402823e38, -1e20, 6.02214076e23, 0.000123456789012345};
    for (const double v : samples) {
        const QString text = show2(QString::number(v, 'g', 17), QStringLiteral("Decimal"), QStringLiteral("REAL"));
        const QString again = show2(text, QStringLiteral("Decimal"), QStringLiteral("REAL"));
        EXPECT_EQ(again, text) << v;
        EXPECT_NEAR(text.toDouble(), v, std::abs(v) * 1e-14) << v;
    }
}

} // namespace
