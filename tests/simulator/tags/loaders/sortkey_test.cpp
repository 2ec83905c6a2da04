/*
 * Checks the sort keys that put tag rows in numeric order, and the functions that read one bit of
 * a DINT given as text. MakeSortKey takes one index to a bracket, MakeSortKeyDims also lists of
 * two or three. Both return a SortKey that tests true with a key, or false with a reason and an
 * empty key. Case tables fix exact results, a database sort checks the order, and generated texts
 * try further shapes.
 */
#include "platform/db/database.h"
#include "simulator/tags/loaders/sortkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace varnholt {
namespace {

struct KeyCase {
    const char *name;
    const char *source;
    const char *key;
};

// Both forms give the same key where every bracket holds one index; only
// the Dims form reads index lists.
TEST(MakeSortKey, KeysEverySubscriptAndTheBitNumber)
{
    // Indexes are padded to five digits and bit numbers to two, so that text order equals number
    // order. The expected keys fit adding 100000 or 100 and dropping the first digit: 3 gives
    // 00003, 123456 gives 23456, bit 123 gives 23. Numbers past the width can therefore share a
    // key with smaller ones, as 100000 and 0 do. A last part that is no number, such as PRE, stays
    // as it is.
    const KeyCase cases[] = {
        {"no subscript", "Motor", "Motor"},
        {"blanks kept without subscript", "Tank Tank", "Tank Tank"},
        {"module member", "Local:1:I Local:1:I.Data", "Local:1:I Local:1:I.Data"},
        {"bit of base tag", "Flags Flags.5", "Flags Flags.05"},
        {"member", "U U.Count", "U U.Count"},
        {"timer preset bit", "T T[3] T[3].PRE T[3].PRE.5", "T T[00003] T[00003].PRE T[00003].PRE.05"},
        {"twelve", "T T[12]", "T T[00012]"},
        {"member array element", "U U.Arr U.Arr[10]", "U U.Arr U.Arr[00010]"},
        {"element bit", "A A[2].5", "A A[00002].05"},
        {"non-numeric last part", "T T[3] T[3].PRE", "T T[00003] T[00003].PRE"},
        {"blanks inside bracket", "T T[ 7 ]", "T T[00007]"},
        {"index 0 and bit 0", "A A[0].0", "A A[00000].00"},
        {"largest five-digit index", "A A[99999]", "A A[99999]"},
        {"index of a big array", "Big Big[39999].31", "Big Big[39999].31"},
        {"already a key", "T T[00003].ACC.05", "T T[00003].ACC.05"},
        {"trailing dot", "T.", "T."},
        {"bit 31", "D D.31", "D D.31"},
        {"unclosed bracket copied", "A A[3", "A A[3"},
        {"index past five digits", "A A[123456]", "A A[23456]"},
        {"index 100000", "A A[100000]", "A A[00000]"},
        {"three-digit bit", "D D.100", "D D.00"},
        {"three-digit bit past 100", "D D.123", "D D.23"},
        {"member of a single structure", "T T.PRE", "T T.PRE"},
        {"single-digit bit", "S S.7", "S S.07"},
        {"last part ending in a bracket", "U U[1] U[1].M[2]", "U U[00001] U[00001].M[00002]"},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SortKey single = MakeSortKey(QString::fromUtf8(c.source));
        const SortKey dims = MakeSortKeyDims(QString::fromUtf8(c.source));
        EXPECT_TRUE(single) << single.failure.toStdString();
        EXPECT_EQ(single.key, QString::fromUtf8(c.key));
        EXPECT_EQ(dims.key, single.key);
    }
}

TEST(MakeSortKeyDims, KeysIndexListsBracketByBracket)
{
    // Each index in a list is padded on its own and the list is joined again with a comma and a
    // blank, so [1,2] and [ 1 ,  2 ] are keyed by the same rule and equal subscripts sort together
    // however they were typed.
    const KeyCase cases[] = {
        {"two subscripts", "A A[1, 2]", "A A[00001, 00002]"},
        {"two without blank", "T T[1,2]", "T T[00001, 00002]"},
        {"three subscripts", "R R[0, 1, 2] R[0, 1, 2].POS", "R R[00000, 00001, 00002] R[00000, 00001, 00002].POS"},
        {"each bracket by its content", "U U[1] U[1].A[2, 3]", "U U[00001] U[00001].A[00002, 00003]"},
        {"bit under three subscripts", "D D[1, 2, 3] D[1, 2, 3].17", "D D[00001, 00002, 00003] D[00001, 00002, 00003].17"},
        {"one index after several", "U U[0, 1] U[0, 1].T U[0, 1].T[2] U[0, 1].T[2].PRE",
         "U U[00000, 00001] U[00000, 00001].T U[00000, 00001].T[00002] U[00000, 00001].T[00002].PRE"},
        {"blanks around each", "M M[ 1 ,  2 ]", "M M[00001, 00002]"},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SortKey dims = MakeSortKeyDims(QString::fromUtf8(c.source));
        EXPECT_TRUE(dims) << dims.failure.toStdString();
        EXPECT_EQ(dims.key, QString::fromUtf8(c.key));
    }
    EXPECT_EQ(MakeSortKeyDims(u"A A[1, 2]", u",").key, u"A A[00001,00002]"_qs) << "the definition window's joins";
}

// A bracket that is no index gives no key: the reason names the text and
// the bracket, and no key comes with it.
TEST(MakeSortKey, ABracketThatIsNoIndexGivesNoKey)
{
    struct FailCase {
        const char *source;
        bool single; // MakeSortKey fails
        bool dims;   // MakeSortKeyDims fails
        const char *bracket;
    };
    // Only the first row separates the two functions: a list of two is an index to MakeSortKeyDims
    // but not to MakeSortKey. An empty place in a list or a fourth index fails in both. One bad
    // bracket spoils the whole text, as A[3].B[x] shows although [3] is good.
    const FailCase cases[] = {
        {"A A[1, 2]", true, false, "[1, 2]"},  {"A A[i]", true, true, "[i]"},
        {"A A[]", true, true, "[]"},           {"A A[ ]", true, true, "[ ]"},
        {"A A[1,]", true, true, "[1,]"},       {"A A[,2]", true, true, "[,2]"},
        {"A A[1,,3]", true, true, "[1,,3]"},   {"A A[1, 2, 3, 4]", true, true, "[1, 2, 3, 4]"},
        {"A A[3] A[3].B[x]", true, true, "[x]"}, {"A A[2.5]", true, true, "[2.5]"},
    };
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.source);
        const QString source = QString::fromUtf8(c.source);
        // Pairs each expectation with its result so that both functions go through the same
        // checks; !key is true where the call failed.
        for (const auto &[fails, key] : {std::pair{c.single, MakeSortKey(source)}, std::pair{c.dims, MakeSortKeyDims(source)}}) {
            EXPECT_EQ(!key, fails) << key.key.toStdString();
            if (!fails)
                continue;
            EXPECT_TRUE(key.key.isEmpty());
            EXPECT_TRUE(key.failure.contains(source)) << key.failure.toStdString();
            EXPECT_TRUE(key.failure.contains(QString::fromUtf8(c.bracket))) << key.failure.toStdString();
        }
    }
}

// The views list rows by their sort key under the database's collation, so
// the order is checked there: rows stored shuffled, read back with ORDER BY.
TEST(MakeSortKey, OrdersElementsAndBitsNumerically)
{
    // Plain text order would put T[10] before T[9]; the keys compare 00009 with 00010 instead. The
    // mixed [1,10] and [1, 11] check that blanks in a list do not affect the order, and t[101]
    // between T[100] and T[1000] that the collation ignores case.
    const char *const inOrder[] = {
        "F F.5",      "F F.17",     "M M[1,9]",  "M M[1,10]",  "M M[1, 11]", "M M[2,0]",
        "T T[9]",     "T T[9].PRE", "T T[9].PRE.2", "T T[9].PRE.10", "T T[10]", "T T[100]",
        "t t[101]",   "T T[1000].5", "T T[99999]",
    };
    platform::db::Database db;
    ASSERT_TRUE(db.open(u":memory:"_qs));
    ASSERT_TRUE(db.exec(u"CREATE TABLE k (key TEXT COLLATE TAGTEXT, source TEXT)"_qs));
    const std::size_t count = std::size(inOrder);
    for (std::size_t i = 0; i < count; ++i) {
        // Entries 0, 7, 14 and 6 go in first. The step reaches every entry once only while the
        // count has no factor 7, so a changed list may need another step.
        const QString source = QString::fromLatin1(inOrder[(i * 7) % count]); // 7 is prime to 15
        ASSERT_TRUE(db.exec(u"INSERT INTO k VALUES (?, ?)"_qs, {MakeSortKeyDims(source).key, source}));
    }
    // ORDER BY names no collation, so the sort uses TAGTEXT from the column's declaration.
    const auto rows = db.query(u"SELECT source FROM k ORDER BY key"_qs);
    ASSERT_EQ(rows.size(), count);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(rows.rows[i][u"source"], QString::fromLatin1(inOrder[i])) << "row " << i;
}

// The bit rows' values: "?", empty texts, texts that are no number and
// values outside the DINT range give "0" in every bit; a grid beside its
// word shows "??" for such a text instead.
TEST(BitOfDint, ReadsTheValueAsATwosComplementDint)
{
    struct Case {
        const char *value;
        int bit;
        const char *expected;
        const char *shown; // shownBitOfDint
    };
    const Case cases[] = {
        {"5", 0, "1", "1"},            {"5", 1, "0", "0"},             {"5", 2, "1", "1"},
        {"5", 31, "0", "0"},           {"-1", 0, "1", "1"},            {"-1", 17, "1", "1"},
        {"-1", 31, "1", "1"},          {"-2", 0, "0", "0"},            {"-2", 31, "1", "1"},
        {"2#101", 0, "1", "1"},        {"2#101", 1, "0", "0"},         {"2#101", 2, "1", "1"},
        {"16#FFFF_FFFF", 31, "1", "1"}, {"16#FFFF_FFFF", 4, "1", "1"}, {"16#0005", 2, "1", "1"},
        {"?", 0, "0", "??"},           {"?", 31, "0", "??"},           {"", 0, "0", "??"},
        {"2147483647", 30, "1", "1"},  {"2147483647", 31, "0", "0"},   {"-2147483648", 31, "1", "1"},
        {"-2147483648", 0, "0", "0"},  {"2147483648", 31, "0", "??"},  {"2147483648", 0, "0", "??"},
        {"4294967295", 0, "0", "??"},  {"-2147483649", 31, "0", "??"}, {"3.0e9", 31, "0", "??"},
        {"abc", 0, "0", "??"},         {"??", 3, "0", "??"},           {"2.5", 1, "1", "1"},
        {"2.5", 0, "0", "0"},          {"3.5", 2, "1", "1"},           {"2.5e1", 0, "1", "1"},
        {"5", 32, "0", "0"},           {"5", -1, "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " bit " + std::to_string(c.bit));
        EXPECT_EQ(BitOfDint(QString::fromUtf8(c.value), c.bit), QString::fromUtf8(c.expected));
        EXPECT_EQ(shownBitOfDint(QString::fromUtf8(c.value), c.bit), QString::fromUtf8(c.shown));
    }
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

// Any text gets a key or a reason, never both and never neither; a key
// keys to itself.
TEST(MakeSortKey, AKeyOrAReasonForAnyText)
{
    const char alphabet[] = "AZaz09[],. _:";
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (int n = 0; n < 5000; ++n) {
        QString text;
        const int length = int(seed % 24);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The high bits are taken because the low bits of such a generator repeat after few
            // steps. The - 1 leaves out the literal's closing null.
            text += QChar::fromLatin1(alphabet[(seed >> 16) % (sizeof alphabet - 1)]);
        }
        // Needed after a text of length 0: the inner loop then leaves the seed as it was, and
        // without this step each later text would be empty too.
        seed = seed * 1664525u + 1013904223u;
        for (const SortKey &key : {MakeSortKey(text), MakeSortKeyDims(text)}) {
            if (!key) {
                EXPECT_TRUE(key.key.isEmpty()) << text.toStdString();
                EXPECT_TRUE(key.failure.contains(text)) << text.toStdString();
                continue;
            }
            // A bit number of 900 or more keeps three digits ("9000" gives
            // "100"), which a second pass shortens again: such a key is not
            // its own key, as the rule says.
            const qsizetype dot = key.key.lastIndexOf(u'.');
            const QString last = dot < 0 ? QString() : key.key.mid(dot + 1);
            if (last.size() > 2 && std::all_of(last.begin(), last.end(), [](QChar c) { return c.isDigit(); }))
                continue;
            // The second pass uses MakeSortKeyDims for both results, since a key such as A[00001,
            // 00002] holds a list that MakeSortKey refuses.
            const SortKey again = MakeSortKeyDims(key.key);
            EXPECT_TRUE(again) << text.toStdString();
            EXPECT_EQ(again.key, key.key) << text.toStdString();
        }
    }
}

} // namespace
} // namespace varnholt
