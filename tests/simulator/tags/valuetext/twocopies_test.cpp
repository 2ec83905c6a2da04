/*
 * Runs the same value, style and type through ShowValue2 and ShowValue and fixes where their
 * results part, so that a change to one does not pull the other along unseen.
 */
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <gtest/gtest.h>

namespace {

TEST(TwoCopiesOfValueText, EachKeepsItsOwnResult)
{
    // The ShowValue2 result stands before the ShowValue one. ShowValue2 takes what digits it
    // finds: 2#12 gives 1 * 2 + 2 = 4 and 16#F F stops at the blank with 15, where ShowValue
    // answers ? and 255. For a value the type cannot hold, such as 384 in a SINT, ShowValue2 gives
    // ? and ShowValue an empty text.
    const struct {
        const char *value;
        const char *style;
        const char *type;
        const char *showValue2;
        const char *showValue;
    } cases[] = {
        {"abc", "Decimal", "DINT", "0", "?"},
        {"abc", "Binary", "SINT", "2#0000_0000", "?"},
        {"?", "Decimal", "DINT", "0", "?"},
        {"", "Decimal", "DINT", "", "?"},
        {"{...}", "Decimal", "DINT", "", "?"},
        {"384", "Decimal", "SINT", "?", ""},
        {"5", "Decimal", "BOOL", "?", ""},
        {"1E39", "Decimal", "REAL", "?", "1E39"},
        {"1E-46", "Decimal", "REAL", "?", "1E-46"},
        {"x16#10", "Decimal", "DINT", "0", "?"},
        {"2#12", "Decimal", "DINT", "4", "?"},
        {"2#", "Decimal", "INT", "0", "0"},
        {"2#", "Hex", "INT", "16#0000", "16#0000"},
        {"16#F F", "Decimal", "INT", "15", "255"},
        {"5", "", "DINT", "5", ""},
        {"16#FF", "Decimal", "SINT", "-1", "-1"},
        {"2.5", "Decimal", "DINT", "2", "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " | " + c.style + " | " + c.type);
        QString style2 = QString::fromUtf8(c.style);
        QString type2 = QString::fromUtf8(c.type);
        EXPECT_EQ(varnholt::ShowValue2(QString::fromUtf8(c.value), style2, type2), QString::fromUtf8(c.showValue2));
        QString type = QString::fromUtf8(c.type);
        EXPECT_EQ(varnholt::ShowValue(QString::fromUtf8(c.value), QString::fromUtf8(c.style), type).text,
                  QString::fromUtf8(c.showValue));
    }
}

} // namespace
