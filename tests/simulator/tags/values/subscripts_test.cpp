// A tag text whose subscripts name tags, taken apart into its pieces and
// index tags; texts of number subscripts and expressions are left alone.

#include "simulator/tags/values/subscripts.h"

#include <gtest/gtest.h>

namespace varnholt::values {
namespace {

// Each row runs one text through all three functions. A row with no pieces expects
// parseSubscripted to return nothing, which happens both for texts without index tags, such as
// "Recipe[2]", and for brackets that don't pair up, such as "Vals[i".
TEST(Subscripts, TagTextsAreTakenApartAtTheirIndexTags)
{
    const struct Case {
        const char *text;
        bool tagSubscript;     // hasTagSubscript
        bool oneTag;           // isOneTagText
        QStringList pieces;    // empty: parseSubscripted gives nothing
        QStringList indexes;   // tag (group:dimension)
        QString withValues;    // the text with 4, 5, ... in place of the index tags
    } cases[] = {
        {"Recipe[Step]", true, true, {"Recipe[", "]"}, {"Step 0:0"}, "Recipe[4]"},
        {"Recipe[2]", false, true, {}, {}, ""},
        {"Grid[Row, 3].5", true, true, {"Grid[", ", 3].5"}, {"Row 0:0"}, "Grid[4, 3].5"},
        {"Grid[2,Col]", true, true, {"Grid[2,", "]"}, {"Col 0:1"}, "Grid[2,4]"},
        {"Tanks[i].Levels[j]", true, true, {"Tanks[", "].Levels[", "]"}, {"i 0:0", "j 1:0"}, "Tanks[4].Levels[5]"},
        {"Timers[ n ].ACC", true, true, {"Timers[ ", " ].ACC"}, {"n 0:0"}, "Timers[ 4 ].ACC"},
        {"Vals[Picks[0]]", true, true, {"Vals[", "]"}, {"Picks[0] 0:0"}, "Vals[4]"},
        {"Vals[_k](C)", true, true, {"Vals[", "](C)"}, {"_k 0:0"}, "Vals[4](C)"},
        {"Vals[i]*2+Vals[j]", true, false, {"Vals[", "]*2+Vals[", "]"}, {"i 0:0", "j 1:0"}, "Vals[4]*2+Vals[5]"},
        {"Local:1:I.Data.3", false, true, {}, {}, ""},
        {"Vals[i", true, false, {}, {}, ""},
        {"Vals]i[", false, false, {}, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(hasTagSubscript(text), c.tagSubscript);
        EXPECT_EQ(isOneTagText(text), c.oneTag);
        const std::optional<SubscriptedText> parsed = parseSubscripted(text);
        // The result must be present exactly when the row lists pieces. A mismatch ends the whole
        // test here, so the rows after it are not tried.
        ASSERT_EQ(parsed.has_value(), !c.pieces.isEmpty());
        if (!parsed)
            continue;
        EXPECT_EQ(QStringList(parsed->pieces.begin(), parsed->pieces.end()), c.pieces);
        QStringList indexes;
        std::vector<std::int32_t> values;
        // The group counts the brackets from 0 and the dimension counts places inside one bracket,
        // numbers included: Col in "Grid[2,Col]" is 0:1 because the 2 takes place 0. A subscripted
        // index such as Picks[0] stays one index tag.
        for (const SubscriptedText::Index &i : parsed->indexes) {
            indexes << QStringLiteral("%1 %2:%3").arg(i.tag).arg(i.group).arg(i.dimension);
            // The size is read before the push, so the first index tag gets 4 and the second 5, as
            // the withValues column expects.
            values.push_back(std::int32_t(4 + values.size()));
        }
        EXPECT_EQ(indexes, c.indexes);
        EXPECT_EQ(parsed->withValues(values), c.withValues);
    }
}

TEST(Subscripts, EachBracketNamesItsListWithTheIndexesBeforeIt)
{
    const std::optional<SubscriptedText> parsed = parseSubscripted(QStringLiteral("Tanks[i].Levels[j, k]"));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->groups.size(), 2u);
    // One value for each index tag in text order, across all brackets: i is 3, j is 1 and k is 2.
    const std::vector<std::int32_t> values{3, 1, 2};
    EXPECT_EQ(parsed->listOf(parsed->groups[0], values), "Tanks");
    // A list's name takes in only the values of earlier brackets: i becomes 3, while j and k
    // belong to the bracket being named and stay out.
    EXPECT_EQ(parsed->listOf(parsed->groups[1], values), "Tanks[3].Levels");
    EXPECT_EQ(parsed->groups[1].subscripts, 2);
    EXPECT_EQ(dimensionsOf(QStringLiteral("DINT[3,4]")), (std::vector<std::int32_t>{3, 4}));
    // Dimensions may be parted by spaces as well as commas, and a type without brackets has none.
    EXPECT_EQ(dimensionsOf(QStringLiteral("REAL[2 3 4]")), (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_TRUE(dimensionsOf(QStringLiteral("DINT")).empty());
}

} // namespace
} // namespace varnholt::values
