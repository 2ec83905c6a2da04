#include "simulator/tags/valuetext/bitpatterns.h"
#include "simulator/tags/valuetext/l5xformat.h"
#include "simulator/tags/valuetext/rangetests.h"
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Random texts built from the characters the readers care about: every entry
// point must answer each of them with a text, never crash or hang.
TEST(ValueTextFuzz, RandomTextsAlwaysGiveAnAnswer)
{
    const QString prefixes[] = {"16#", "8#", "2#", "TON,", "XIC,"};
    const QString alphabet = QStringLiteral("0123456789ABCDEFabcdefh#_.:/,+-eE? LocalZ[]{}&Hx");
    const QString styles[] = {"Decimal", "Float", "Exponential", "Binary", "Octal", "Hex", "RetDecimal", "ASCII", ""};
    const QString types[] = {"BOOL", "SINT", "INT", "DINT", "REAL", "DINT[3]", "TIMER"};
    std::uint32_t x = 2463534242u;
    auto next = [&x]() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const int length = int(next() % 24);
        for (int k = 0; k < length; ++k)
            text += alphabet[int(next() % alphabet.size())];
        if (next() % 4 == 0)
            text.prepend(prefixes[next() % std::size(prefixes)]);
        QString style = styles[next() % std::size(styles)];
        QString type = types[next() % std::size(types)];
        QString type2 = type;
        const QString shown = varnholt::ShowValue2(text, style, type2);
        const auto r = varnholt::ShowValue(text, style, type);
        if (r.FloatOverflow.value_or(false)) {
            EXPECT_FALSE(r.BadValue.has_value());
        }
        const auto l5x = varnholt::L5XFormat(text);
        EXPECT_TRUE(l5x.ok() || l5x.text.isEmpty());
        varnholt::IsItReal(text);
        if (shown == u"?" && type2 == u"DINT") {
            EXPECT_FALSE(varnholt::DintToHexBytes(text).has_value());
        }
    }
}

} // namespace

namespace {

TEST(ValueTextFuzz, VeryLongLiteralsAreOutOfRangeNotNumbers)
{
    const QString binary = QStringLiteral("2#1") + QString(1100, u'0');
    const QString hex = QStringLiteral("16#1") + QString(300, u'0');
    for (const QString &text : {binary, hex}) {
        QString style = QStringLiteral("Decimal");
        QString type = QStringLiteral("REAL");
        EXPECT_EQ(varnholt::ShowValue2(text, style, type), QStringLiteral("?"));
        const auto r = varnholt::ShowValue(text, style, type);
        EXPECT_EQ(r.FloatOverflow, true);
    }
}

} // namespace
