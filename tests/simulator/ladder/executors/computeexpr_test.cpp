// Compute expressions evaluated from tables: precedence, signs, functions,
// tag texts with members and subscripts, and the texts that must fail.

#include "simulator/ladder/executors/computeexpr.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/values/valuetexts.h"

#include <gtest/gtest.h>

#include <QHash>

#include <cmath>
#include <optional>

namespace varnholt::testing {
namespace {

struct Case {
    const char *expression;
    const char *expected; // nullptr: the evaluation fails
};

class ComputeExprTest : public ::testing::Test {
protected:
    QHash<QString, QString> tags{{"A", "0.5"},
                                 {"B", "1"},
                                 {"Neg", "-2"},
                                 {"Three", "3"},
                                 {"Timer1.ACC", "1500"},
                                 {"Arr[2]", "7"},
                                 {"Local:1:I.Data", "12"},
                                 {"MODE", "4"},
                                 {"ORDER", "6"},
                                 {"Cosine", "9"},
                                 {"ABSValue", "11"},
                                 {"AANDB", "13"},
                                 {"E", "1E-05"},
                                 {"Tiny", "2.5E-07"},
                                 {"Tank1.Level", "40"}};
    QStringList looked;

    std::optional<QString> eval(const QString &text)
    {
        const auto tokens = tokenizeExpression(text);
        if (!tokens)
            return std::nullopt;
        return evaluateTokens(*tokens, [this](const QString &name) {
            looked << name;
            return tags.value(name, QStringLiteral("0"));
        });
    }

    void check(const Case &c)
    {
        const auto r = eval(QString::fromLatin1(c.expression));
        if (!c.expected)
            EXPECT_FALSE(r.has_value()) << c.expression << " gave " << r.value_or(QString()).toStdString();
        else
            EXPECT_EQ(r.value_or(QStringLiteral("<fails>")).toStdString(), c.expected) << c.expression;
    }
};

TEST_F(ComputeExprTest, OperatorsAndPrecedence)
{
    const Case cases[] = {
        {"2+3*4", "14"},       {"(2+3)*4", "20"},     {"2**3**2", "64"},     {"8/2*4", "16"},
        {"2-3+4", "3"},        {"10/0", "0"},         {"7MOD3", "1"},        {"(7MOD3)+1", "2"},
        {"-7MOD3", "-1"},      {"7MOD0", "7"},        {"2*-3", "-6"},        {"-2*-3", "6"},
        {"-2**2", "4"},        {"2--3", "5"},         {"2+-3", "-1"},        {"2-3*-4", "14"},
        {"5AND3", "1"},        {"5OR3", "7"},         {"5XOR3", "6"},        {"1OR2AND3", "3"},
        {"{2+3}*2", "10"},     {"2 * ( 3 + 1 )", "8"}, {"123456789+1", "123456792"},
        {"1/3", "0.33333334"}, {"(1/3)*3", "1"},      {"1.5E-3*2", "0.003"},
    };
    for (const Case &c : cases)
        check(c);
}

// Each operator's result is held as a 32-bit REAL, rounded once; a name is
// its value (a REAL text as its 32-bit value, whole digits as they are).
// Whole numbers near 2^24, signs and zero give what 32-bit arithmetic gives.
TEST_F(ComputeExprTest, StepsAreHeldAsThirtyTwoBitReals)
{
    using platform::text::doubleText;
    using platform::text::exactSingleText;
    const double values[] = {0,         -0.0,       1,          -1,         0.5,        9999999,    -9999999,
                             10000000,  16777216,   16777217,   123456789,  1e15 - 1,   1e15,       -1e15 + 1,
                             2147483647, -2147483648.0, 4294967295.0, 1234567.5, 0.1,     3e38,
                             1e15 + 1,  -1e16 - 3};
    // Whole values as their full digits.
    const auto tagText = [](double v) {
        return v == std::trunc(v) && std::fabs(v) < 1e17 ? QString::number(qint64(v)) : doubleText(v);
    };
    for (const double a : values) {
        for (const double b : {0.0, 1.0, -1.0, 2.0, 0.25}) {
            tags[QStringLiteral("A")] = tagText(a);
            tags[QStringLiteral("B")] = tagText(b);
            const double ra = values::operandNumber(tags[QStringLiteral("A")]);
            const double rb = values::operandNumber(tags[QStringLiteral("B")]);
            // A step as the chain holds it: the nearest 32-bit REAL.
            const auto held = [](double raw) {
                return std::isfinite(float(raw)) ? std::optional<double>(double(float(raw))) : std::nullopt;
            };
            const auto chain = [&](std::optional<double> first, double (*next)(double, double)) {
                return first ? held(next(*first, ra)) : std::nullopt;
            };
            const auto minus = [](double x, double y) { return x - y; };
            const auto plus = [](double x, double y) { return x + y; };
            const std::pair<const char *, std::optional<double>> steps[] = {
                {"A+B", held(ra + rb)},
                {"A-B", held(ra - rb)},
                {"A*B", held(ra * rb)},
                {"(A+B)-A", chain(held(ra + rb), minus)},
                {"(A*B)+A", chain(held(ra * rb), plus)},
            };
            for (const auto &[expression, result] : steps) {
                // A whole result below 10^15 as its digits, any other as the REAL's text.
                const QString expected = !result ? QStringLiteral("<fails>")
                                         : std::fabs(*result) < 1e15 && *result == std::trunc(*result)
                                             ? doubleText(*result)
                                             : exactSingleText(float(*result));
                EXPECT_EQ(eval(QString::fromLatin1(expression)).value_or(QStringLiteral("<fails>")).toStdString(),
                          expected.toStdString())
                    << expression << " with A " << doubleText(a).toStdString() << ", B " << doubleText(b).toStdString();
            }
            // A name alone is its value: a whole one below 10^15 as its
            // digits, a REAL's as the REAL's text, any other with the digits
            // that read back as it.
            const auto written = [](double v) {
                if (std::fabs(v) < 1e15 && v == std::trunc(v))
                    return doubleText(v);
                if (std::fabs(v) < 3.5e38 && double(float(v)) == v)
                    return exactSingleText(float(v));
                return platform::text::roundTripText(v);
            };
            EXPECT_EQ(eval(QStringLiteral("A")).value_or(QStringLiteral("<fails>")), written(ra))
                << doubleText(a).toStdString();
            // A function's result is its 15-digit text.
            EXPECT_EQ(eval(QStringLiteral("ABS A")).value_or(QStringLiteral("<fails>")), doubleText(std::fabs(ra)))
                << doubleText(a).toStdString();
        }
    }
}

TEST_F(ComputeExprTest, Functions)
{
    const Case cases[] = {
        {"SIN(A)+LN(B)*2", "0.47942555"},
        {"SIN(0.5)", "0.479425538604203"},
        {"SIN(0)", "0"},
        {"COS(0)", "1"},
        {"SQR(16)", "4"},
        {"SQR(-4)", "0"},
        {"LN(1)", "0"},
        {"LOG(100)", "2"},
        {"LOG(0)", "0"},
        {"TRN(-2.7)", "-2"},
        {"ABS(-3)", "3"},
        {"abs(-3)", "3"},
        // A function's result is its 15-digit text; a literal is the number
        // it reads as, so DEG shows that the single-precision pi is not pi.
        {"DEG(3.141593)", "180.000014838886"},
        {"RAD(180)", "3.14159274101257"},
        {"ACS(0.5)", "1.0471975511966"},
        {"ACS(1)", "0"},
        {"ACS(-1)", "3.141593"},
        {"ASN(1)", "1.57079632679489"},
        {"ASN(-1)", "-1.57079632679489"},
        {"ACS(2)", "0"},
        {"ACS(-1)*1", "3.141593"},
        // NOT answers whether its operand is 1: 1 gives 0, anything else 1.
        {"NOT(1)", "0"},
        {"NOT(0)", "1"},
        {"NOT(5)", "1"},
        {"NOT(-1)", "1"},
        {"NOT(B)", "0"},
        {"NOT(Three)", "1"},
        {"NOT 1", "0"},
        {"NOT 0", "1"},
        {"NOT(1)+1", "1"},
        {"13 AND NOT(5)", "1"},
        {"TOD(16777217)", "376926743"},
        {"TOD(99999999)", "-1717986919"},
        {"FRD(TOD(87654321))", "87654321"},
        {"TOD(1234)", "4660"},
        {"FRD(4660)", "1234"},
        {"FRD(-1)", "0"},
        {"-SIN(0.5)", "-0.479425538604203"},
        {"ABS(Neg)*2", "4"},
    };
    for (const Case &c : cases)
        check(c);
}

TEST_F(ComputeExprTest, TagTextsAreWholeOperands)
{
    const Case cases[] = {
        {"Timer1.ACC/1000", "1.5"},
        {"Arr[2]+1", "8"},
        {"Local:1:I.Data*2", "24"},
        {"MODE+ORDER", "10"},
        {"Cosine", "9"},
        {"ABSValue", "11"},
        {"A AND B", "0"},
        {"Three AND B", "1"},
        {"AANDB", "13"},
        {"Neg+Three", "1"},
        {"E*2", "2E-05"},
        {"Tiny*4", "1E-06"},
        {"E", "1E-05"},
        {"Missing+1", "1"},
    };
    for (const Case &c : cases)
        check(c);
    EXPECT_TRUE(looked.contains("Timer1.ACC"));
    EXPECT_TRUE(looked.contains("Local:1:I.Data"));
}

TEST_F(ComputeExprTest, MalformedTextsFail)
{
    const Case cases[] = {
        {"", nullptr},     {"()", nullptr},      {"2+", nullptr},      {"*2", nullptr},
        {"2*/3", nullptr}, {")2(", nullptr},     {"(2+3", nullptr},    {"?", nullptr},
        {"Arr[2", nullptr}, {"-8**0.5", nullptr}, {"0**-1", nullptr},  {"5000000000AND1", nullptr},
        {"2E", nullptr},   {"2 3", nullptr},     {"1E+300*1E+300", nullptr},
    };
    for (const Case &c : cases)
        check(c);
}

TEST(FirstTagNameTest, Cases)
{
    const struct {
        const char *text;
        const char *name;
    } cases[] = {{"(Tank_Level+5)*2", "Tank_Level"}, {"?", "?"}, {"+-*", "?"}, {"", "?"},
                 {"-?A", "?"}, {"2*Level", "2"}, {"  Flow.PV", "Flow"}};
    for (const auto &c : cases)
        EXPECT_EQ(FirstTagName(QString::fromLatin1(c.text)).toStdString(), c.name) << c.text;
}

} // namespace
} // namespace varnholt::testing
