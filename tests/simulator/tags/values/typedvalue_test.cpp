// The reader of typed values at its edges: radix patterns of each width,
// whole numbers written with a point or an exponent, the holders that are
// never negative, and what is no number at all.

#include "simulator/tags/values/typedvalue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varnholt {
namespace {

TEST(TypedValue, EachTypeTakesWhatItHoldsAsTyped)
{
    struct Case {
        const char *type, *typed;
        TypedRefusal refusal;
        double value = 0; // when accepted
    };
    const Case cases[] = {
        {"DINT", "12", TypedRefusal::None, 12},
        {"DINT", " +12 ", TypedRefusal::None, 12},
        {"DINT", "1.0", TypedRefusal::None, 1},
        {"DINT", "1e3", TypedRefusal::None, 1000},
        {"DINT", "12.5", TypedRefusal::Fraction},
        {"DINT", "-2147483648", TypedRefusal::None, -2147483648.0},
        {"DINT", "2147483648", TypedRefusal::OutOfRange},
        {"DINT", "16#FFFF_FFFF", TypedRefusal::None, -1},
        {"DINT", "16#1_0000_0000", TypedRefusal::OutOfRange},
        {"DINT[10]", "7", TypedRefusal::None, 7},
        {"SINT", "16#FF", TypedRefusal::None, -1},
        {"SINT", "16#100", TypedRefusal::OutOfRange},
        {"SINT", "-129", TypedRefusal::OutOfRange},
        {"INT", "8#177777", TypedRefusal::None, -1},
        {"INT", "2#1_0000_0000_0000_0000", TypedRefusal::OutOfRange},
        {"BOOL", "1", TypedRefusal::None, 1},
        {"BOOL", "-1", TypedRefusal::OutOfRange},
        {"BOOL", "2#1", TypedRefusal::None, 1},
        {"BOOL", "2#10", TypedRefusal::OutOfRange},
        {"REAL", "-0.125", TypedRefusal::None, -0.125},
        {"REAL", "1e-40", TypedRefusal::None, 1e-40},
        {"REAL", "1.5e-50", TypedRefusal::RealTooSmall},
        {"REAL", "3.5e38", TypedRefusal::RealOverflow},
        // The edges a REAL holds: the largest as it is written, and the
        // smallest, which 1e-45 is stored as; half of it is stored as 0.
        {"REAL", "3.4028235e38", TypedRefusal::None, 3.4028235e38},
        {"REAL", "-3.4028235e38", TypedRefusal::None, -3.4028235e38},
        {"REAL", "3.4028236e38", TypedRefusal::RealOverflow},
        {"REAL", "1e-45", TypedRefusal::None, 1e-45},
        {"REAL", "7e-46", TypedRefusal::RealTooSmall},
        {"REAL", "1e400", TypedRefusal::RealOverflow},
        // No number: the digits of a radix must all be its own.
        {"DINT", "", TypedRefusal::Empty},
        {"DINT", "  ", TypedRefusal::Empty},
        {"DINT", "abc", TypedRefusal::NotANumber},
        {"DINT", "3 4", TypedRefusal::NotANumber},
        {"DINT", "1_000", TypedRefusal::NotANumber},
        {"DINT", "16#", TypedRefusal::NotANumber},
        {"DINT", "8#19", TypedRefusal::NotANumber},
        {"DINT", "2#102", TypedRefusal::NotANumber},
        {"DINT", "-16#10", TypedRefusal::NotANumber},
        {"REAL", "1.5.2", TypedRefusal::NotANumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.typed + "'");
        const TypedValue v = readTypedValue(QString::fromLatin1(c.typed), ValueHolder::of(QString::fromLatin1(c.type)));
        EXPECT_EQ(v.refusal, c.refusal) << v.reason.toStdString();
        EXPECT_EQ(v.reason.isEmpty(), c.refusal == TypedRefusal::None);
        if (v.accepted()) {
            EXPECT_EQ(v.value, c.value);
        }
    }
}

TEST(TypedValue, AHolderNamedByTheStudentsWordsAndNeverNegative)
{
    ValueHolder preset = ValueHolder::of(u"DINT");
    preset.name = QStringLiteral("the preset of a TIMER");
    preset.notNegative = true;
    preset.numberHint = QStringLiteral("Type milliseconds.");
    const struct {
        const char *typed, *reason;
    } cases[] = {
        {"-5", "'-5' is negative: the preset of a TIMER holds 0 to 2147483647."},
        {"16#FFFF_FFFF", "'16#FFFF_FFFF' is negative: the preset of a TIMER holds 0 to 2147483647."},
        {"0", ""},
        {"x", "'x' is not a number. Type milliseconds."},
        {"2.5", "'2.5' has a fraction: the preset of a TIMER holds whole numbers only."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readTypedValue(QString::fromLatin1(c.typed), preset).reason, QString::fromLatin1(c.reason)) << c.typed;
    EXPECT_TRUE(readsTypedValues(u"REAL"));
    EXPECT_FALSE(readsTypedValues(u"TIMER"));
}

} // namespace
} // namespace varnholt
