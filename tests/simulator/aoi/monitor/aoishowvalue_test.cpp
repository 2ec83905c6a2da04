#include "simulator/aoi/monitor/aoishowvalue.h"

#include "platform/text/numbertext.h"

#include <QStringList>

#include <gtest/gtest.h>


#include <cmath>
#include <ostream>

using varnholt::aoimonitor::ShowValue;

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

struct Case {
    const char *value;
    const char *style;
    const char *type;
    const char *shown;
};

std::ostream &operator<<(std::ostream &os, const Case &c)
{
    return os << '"' << c.value << "\" " << c.style << ' ' << c.type << " -> \"" << c.shown << '"';
}

class AOIShowValueEdges : public ::testing::TestWithParam<Case> {};

TEST_P(AOIShowValueEdges, GivesTheGridText)
{
    const Case &c = GetParam();
    const QString value = QString::fromLatin1(c.value);
    const QString style = QString::fromLatin1(c.style);
    const QString type = QString::fromLatin1(c.type);
    EXPECT_EQ(ShowValue(value, style, type), QString::fromLatin1(c.shown));
    // Stored fields go in as they are and stay so.
    EXPECT_EQ(value, QString::fromLatin1(c.value));
    EXPECT_EQ(style, QString::fromLatin1(c.style));
    EXPECT_EQ(type, QString::fromLatin1(c.type));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, AOIShowValueEdges,
    ::testing::Values(
        // No value and no style.
        Case{"", "Hex", "DINT", "16#0000_0000"}, Case{"?", "Decimal", "INT", "0"}, Case{"??", "", "SINT", "0"},
        Case{"12", "", "DINT", "12"},
        // Unreadable.
        Case{"abc", "Decimal", "DINT", "?"}, Case{"12abc", "Hex", "REAL", "?"}, Case{"abc", "", "", "?"},
        // Radix texts read in two's complement, folded once.
        Case{"16#FF", "Decimal", "SINT", "-1"}, Case{"2#1000_0000", "Decimal", "SINT", "-128"},
        Case{"8#377", "Decimal", "SINT", "-1"}, Case{"16#FFFF_FFFF", "Decimal", "DINT", "-1"},
        Case{"2#12", "Decimal", "DINT", "4"},
        // Radix styles at the type's width.
        Case{"255", "Hex", "SINT", "16#FF"}, Case{"-2", "Hex", "INT", "16#FFFE"},
        Case{"10", "Octal", "DINT", "8#00_000_000_012"}, Case{"16777217", "Hex", "DINT", "16#0100_0001"},
        Case{"2147483647", "Hex", "DINT", "16#7FFF_FFFF"}, Case{"5", "Binary", "SINT", "2#0000_0101"},
        Case{"-1", "Octal", "INT", "8#177_777"}, Case{"1", "Binary", "BOOL", "2#0000_0001"},
        Case{"-0.3", "Hex", "SINT", "16#00"},
        // The one unsigned wrap, then the range.
        Case{"300", "Decimal", "SINT", "44"}, Case{"400", "Decimal", "SINT", ""}, Case{"-129", "Decimal", "SINT", ""},
        Case{"65535", "Decimal", "INT", "-1"}, Case{"-1", "Decimal", "BOOL", "-1"}, Case{"2", "Decimal", "BOOL", ""},
        Case{"127.5", "Decimal", "SINT", ""}, Case{"200", "Float", "SINT", "-56.0"},
        // Whole numbers for the integer types, halves to even.
        Case{"2.5", "Decimal", "DINT", "2"}, Case{"3.5", "Decimal", "DINT", "4"}, Case{"-1.5", "Decimal", "SINT", "-2"},
        Case{"1.5", "Decimal", "REAL", "1.5"},
        // Single precision passes through as read.
        Case{"1E+39", "Decimal", "DINT", "1E+39"}, Case{"1E-50", "Hex", "REAL", "1E-50"},
        Case{"2#1", "Decimal", "DINT", "1"},
        // Float and Exponential.
        Case{"5", "Float", "DINT", "5.0"}, Case{"5", "Exponential", "DINT", "5.00000000e+000"},
        Case{"123.456", "Exponential", "REAL", "1.23456000e+002"}, Case{"0", "Exponential", "REAL", "0.00000000e+000"},
        Case{"-0.001", "Exponential", "REAL", "-1.00000000e-003"},
        // Types without width.
        Case{"5", "Hex", "REAL", ""}, Case{"5", "Octal", "Tank", ""}, Case{"5", "Binary", "REAL", "101"},
        Case{"0", "Binary", "REAL", ""},
        // The grid has no character form: ASCII, like any style it does not
        // know, shows nothing. RetDecimal gives a radix text back in decimal.
        Case{"65", "ASCII", "DINT", ""}, Case{"-1", "ASCII", "SINT", ""}, Case{"", "ASCII", "INT", ""},
        Case{"5", "NullType", "DINT", ""}, Case{"16#FF", "RetDecimal", "INT", "255"},
        Case{"16#FF", "RetDecimal", "SINT", "-1"}, Case{"2#1010", "RetDecimal", "DINT", "10"},
        Case{"8#17", "RetDecimal", "", "15"}, Case{"?", "RetDecimal", "DINT", "0"},
        // Dimensions are cut from the type.
        Case{"12", "Hex", "INT[4]", "16#000C"}, Case{"70000", "Decimal", "INT[4]", "4464"},
        // A REAL's infinity shows as the ladder and Monitor Tags show it.
        Case{"1.#INF", "Decimal", "REAL", "1.#INF"}, Case{"-1.#INF", "Exponential", "REAL[2]", "-1.#INF"},
        Case{"1.#INF", "Decimal", "DINT", "?"}));

// Every text the formatter writes reads back as the value it shows, so a
// change of style formats the cell's own text again without drift.
TEST(AOIShowValueReadBack, EveryStyleReadsBackToTheValueShown)
{
    struct Typed {
        const char *type;
        std::vector<const char *> values;
    };
    const std::vector<Typed> table{
        {"SINT", {"0", "5", "-1", "-128", "127", "16#FF"}},
        {"INT", {"0", "-2", "32767", "-32768", "8#177_777"}},
        {"DINT", {"0", "1500", "-2147483648", "2147483647", "2#1010"}},
        {"BOOL", {"0", "1"}},
        {"REAL", {"0", "1.5", "-0.001", "123.456"}},
    };
    for (const Typed &t : table) {
        const QString type = QString::fromLatin1(t.type);
        const bool integer = type != u"REAL";
        for (const char *v : t.values) {
            const QString decimal = ShowValue(QString::fromLatin1(v), QStringLiteral("Decimal"), type);
            QStringList styles{QStringLiteral("Decimal"), QStringLiteral("Float"), QStringLiteral("Exponential")};
            if (integer)
                styles << QStringLiteral("Binary") << QStringLiteral("Octal") << QStringLiteral("Hex");
            for (const QString &style : styles) {
                const QString text = ShowValue(QString::fromLatin1(v), style, type);
                ASSERT_FALSE(text.isEmpty()) << v << ' ' << style.toStdString();
                if (style == u"Exponential") {
                    // Eight decimals: the value to that precision.
                    const double expected = *platform::text::readPlainNumber(decimal);
                    EXPECT_NEAR(*platform::text::readPlainNumber(text), expected, std::abs(expected) * 1e-8 + 1e-12)
                        << v << ' ' << t.type;
                    continue;
                }
                EXPECT_EQ(ShowValue(text, QStringLiteral("Decimal"), type), decimal)
                    << v << ' ' << t.type << ' ' << text.toStdString();
            }
        }
    }
}

} // namespace
