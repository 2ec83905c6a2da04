#include "platform/db/database.h"
#include "simulator/tags/loaders/sortkey.h"

#include <gtest/gtest.h>

#include <iterator>

namespace varnholt {
namespace {

struct KeyCase {
    const char *name;
    const char *source;
    const char *key;
};

TEST(MakeSortKey, KeysEverySubscriptAndTheBitNumber)
{
    const KeyCase cases[] = {
        {"no subscript", "Motor", "Motor"},
        {"blanks kept without subscript", "Tank Tank", "Tank Tank"},
        {"module member", "Local:1:I Local:1:I.Data", "Local:1:I Local:1:I.Data"},
        {"bit of base tag", "Flags Flags.5", "Flags Flags.05"},
        {"timer preset bit", "T T[3] T[3].PRE T[3].PRE.5", "T T[00003] T[00003].PRE T[00003].PRE.05"},
        {"two subscripts", "T T[1,2]", "T T[00001, 00002]"},
        {"two subscripts with blank", "T T[1, 2]", "T T[00001, 00002]"},
        {"three subscripts", "R R[0, 1, 2] R[0, 1, 2].POS", "R R[00000, 00001, 00002] R[00000, 00001, 00002].POS"},
        {"member array element", "U U.Arr U.Arr[10]", "U U.Arr U.Arr[00010]"},
        {"element bit", "A A[2].5", "A A[00002].05"},
        {"non-numeric last part", "T T[3] T[3].PRE", "T T[00003] T[00003].PRE"},
        {"blanks inside bracket", "T T[ 7 ]", "T T[00007]"},
        {"largest five-digit index", "A A[99999]", "A A[99999]"},
        {"index of a big array", "Big Big[39999].31", "Big Big[39999].31"},
        {"already a key", "T T[00003].ACC.05", "T T[00003].ACC.05"},
        {"trailing dot", "T.", "T."},
        {"bit 31", "D D.31", "D D.31"},
        {"name in bracket kept", "A A[i]", "A A[i]"},
        {"empty bracket kept", "A A[]", "A A[]"},
        {"unclosed bracket copied", "A A[3", "A A[3"},
        {"index past five digits", "A A[123456]", "A A[123456]"},
        // The examples the tag rows builders are held to.
        {"member of a single structure", "T T.PRE", "T T.PRE"},
        {"single-digit bit", "S S.7", "S S.07"},
        {"bit under three subscripts", "D D[1, 2, 3] D[1, 2, 3].17", "D D[00001, 00002, 00003] D[00001, 00002, 00003].17"},
        {"one index after several", "U U[0, 1] U[0, 1].T U[0, 1].T[2] U[0, 1].T[2].PRE",
         "U U[00000, 00001] U[00000, 00001].T U[00000, 00001].T[00002] U[00000, 00001].T[00002].PRE"},
        {"last part ending in a bracket", "U U[1] U[1].M[2]", "U U[00001] U[00001].M[00002]"},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeSortKey(QString::fromUtf8(c.source)), QString::fromUtf8(c.key));
    }
}

// The views list rows by their sort key under the database's collation, so
// the order is checked there: rows stored shuffled, read back with ORDER BY.
TEST(MakeSortKey, OrdersElementsAndBitsNumerically)
{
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
        const QString source = QString::fromLatin1(inOrder[(i * 7) % count]); // 7 is prime to 15
        ASSERT_TRUE(db.exec(u"INSERT INTO k VALUES (?, ?)"_qs, {MakeSortKey(source), source}));
    }
    const auto rows = db.query(u"SELECT source FROM k ORDER BY key"_qs);
    ASSERT_EQ(rows.size(), count);
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(rows.rows[i][u"source"], QString::fromLatin1(inOrder[i])) << "row " << i;
}

struct BitCase {
    const char *value;
    int bit;
    const char *expected;
};

// A text that shows no DINT reads "??" in every bit, never a 0 it did not read.
TEST(BitOfDint, ReadsTheValueAsATwosComplementDint)
{
    const BitCase cases[] = {
        {"5", 0, "1"},           {"5", 1, "0"},           {"5", 2, "1"},          {"5", 31, "0"},
        {"-1", 0, "1"},          {"-1", 17, "1"},         {"-1", 31, "1"},        {"-2", 0, "0"},
        {"-2", 31, "1"},         {"2#101", 0, "1"},       {"2#101", 1, "0"},      {"2#101", 2, "1"},
        {"16#FFFF_FFFF", 31, "1"}, {"16#FFFF_FFFF", 4, "1"}, {"?", 0, "??"},      {"", 0, "??"},
        {"2147483647", 30, "1"}, {"2147483647", 31, "0"}, {"-2147483648", 31, "1"}, {"-2147483648", 0, "0"},
        {"2147483648", 31, "??"}, {"2147483648", 0, "??"}, {"abc", 0, "??"},        {"2.5", 1, "1"},
        {"2.5", 0, "0"},         {"3.5", 2, "1"},         {"3.0e9", 31, "??"},     {"2.5e1", 0, "1"},         {"5", 32, "0"},         {"5", -1, "0"},
        {"??", 3, "??"},         {"4294967295", 0, "??"}, {"-2147483649", 31, "??"}, {"16#0005", 2, "1"},
    };
    for (const BitCase &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " bit " + std::to_string(c.bit));
        EXPECT_EQ(BitOfDint(QString::fromUtf8(c.value), c.bit), QString::fromUtf8(c.expected));
    }
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

// Any text, however malformed, gets a key: a loader never stops on one.
TEST(MakeSortKey, NeverFailsOnMalformedPaths)
{
    const char alphabet[] = "AZaz09[],. _:";
    std::uint32_t seed = 12345;
    for (int n = 0; n < 5000; ++n) {
        QString text;
        const int length = int(seed % 24);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            text += QChar::fromLatin1(alphabet[(seed >> 16) % (sizeof alphabet - 1)]);
        }
        seed = seed * 1664525u + 1013904223u;
        const QString key = MakeSortKey(text);
        // Keying is stable: a key keys to itself.
        EXPECT_EQ(MakeSortKey(key), key) << text.toStdString();
    }
}

} // namespace
} // namespace varnholt
