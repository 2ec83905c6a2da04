/*
 * Drives three text helpers with small inputs: one splits a type text into base and dimensions,
 * one raises a BOOL count to whole words of 32, one cuts a type text before its brackets. Where a
 * text can be refused, ok() decides which results are compared.
 */
#include "simulator/tags/typetext/typedims.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

struct TypeTextCase {
    const char *name;
    const char *text;
    const char *base;
    QList<int> dims;
    bool ok;
};

// The base is compared for refused texts too: it is what stands before the first opening bracket,
// or the whole text if there is none, so DINT]5[ gives DINT]5.
TEST(CheckTypeText, AcceptsOneToThreeWholeDimensionsAndNothingElse)
{
    const TypeTextCase cases[] = {
        {"single element", "DINT", "DINT", {}, true},
        {"one dimension", "DINT[5]", "DINT", {5}, true},
        {"three dimensions highest first", "Mixer[2,3,5]", "Mixer", {2, 3, 5}, true},
        {"largest dimension", "REAL[32767]", "REAL", {32767}, true},
        {"leading zeros", "INT[007]", "INT", {7}, true},
        {"empty base is not this check's concern", "[1]", "", {1}, true},
        {"zero", "DINT[0]", "DINT", {}, false},
        {"above 32767", "DINT[32768]", "DINT", {}, false},
        {"far above", "DINT[999999]", "DINT", {}, false},
        {"four dimensions", "DINT[1,2,3,4]", "DINT", {}, false},
        {"a zero among others", "DINT[0,5]", "DINT", {}, false},
        {"negative", "DINT[-4]", "DINT", {}, false},
        {"sign", "DINT[+4]", "DINT", {}, false},
        {"fraction", "DINT[2.5]", "DINT", {}, false},
        {"blank after comma", "DINT[2, 3]", "DINT", {}, false},
        {"empty list", "DINT[]", "DINT", {}, false},
        {"empty entry", "DINT[1,,2]", "DINT", {}, false},
        {"no closing bracket", "DINT[5", "DINT", {}, false},
        {"brackets reversed", "DINT]5[", "DINT]5", {}, false},
        {"text after the brackets", "DINT[5]x", "DINT", {}, false},
        {"closing bracket alone", "DINT]", "DINT]", {}, false},
        {"letters", "DINT[abc]", "DINT", {}, false},
    };
    for (const TypeTextCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TypeTextCheck check = checkTypeText(QString::fromUtf8(c.text));
        EXPECT_EQ(check.ok(), c.ok) << check.reason.toStdString();
        EXPECT_EQ(check.base, QString::fromUtf8(c.base));
        // Dimensions are compared only for an accepted text; a refused one must give a reason
        // instead.
        if (c.ok) {
            EXPECT_EQ(check.dims, c.dims);
        } else {
            EXPECT_FALSE(check.reason.isEmpty());
        }
    }
}

// The result is a multiple of 32, so 33 gives 64, while 0 and -4 still give one word. 32736 is
// 1023 words; 32737 would need 32768, above the largest dimension of 32767, and is refused.
TEST(RaiseBoolCount, RaisesToWholeWordsAndRefusesWhatNoWordCountHolds)
{
    const struct {
        const char *text;
        int count; // 0: refused
    } cases[] = {
        {"1", 32},     {"5", 32},         {"32", 32},   {"33", 64},    {"0", 32},   {"-4", 32},
        {"2.5", 32},   {"32.5", 32},      {"33.5", 64}, {"32736", 32736}, {"32737", 0}, {"32767", 0},
        {"40000", 0},  {"-40000", 0},     {"abc", 0},   {"", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const BoolCount raised = raiseBoolCount(QString::fromUtf8(c.text));
        EXPECT_EQ(raised.ok(), c.count != 0) << raised.reason.toStdString();
        // Zero can mark a refusal in the table because no accepted count there is below 32.
        if (c.count != 0) {
            EXPECT_EQ(raised.count, c.count);
        }
    }
}

TEST(BaseTypeOf, CutsBeforeTheFirstBracketWithoutTrimming)
{
    EXPECT_EQ(baseTypeOf(u"DINT[2,3]"), u"DINT");
    // The blanks on both sides of the name survive, so this result does not equal a bare DINT.
    EXPECT_EQ(baseTypeOf(u" DINT [2]"), u" DINT ");
    EXPECT_EQ(baseTypeOf(u"TIMER"), u"TIMER");
    EXPECT_EQ(baseTypeOf(u"[1]"), u"");
}

} // namespace
