// The rows the Parameters grid opens into: elements, bits and the members
// of TIMER, COUNTER and CONTROL, none of which reads a table.
#include "simulator/aoi/expanders.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

// The expander and the checks share these column numbers, so r.cell(P.state) reads the very column
// that the expansion filled.
const GridTraits &P = kParametersGrid;

// Opens one Parameters row as the grid would hold it, with four blanks of indentation per level
// before the name. The last argument to expandRow is null, so the openings tested here must come
// from the row's own texts.
Expansion open(int level, const QString &name, const QString &type, const QString &usage = "Input",
               const QString &defaultText = "", const QString &description = "Speeds",
               const QString &style = "Decimal")
{
    // RowCells is filled by position: name, usage, data type, default, style, description. Usage
    // comes before the type here, the reverse of this helper's parameters, and a swap would still
    // compile because both are QString.
    RowCells c{QString(4 * level, u' ') + name, usage, type, defaultText, style, description};
    return expandRow(P, level, c, name, nullptr);
}

// Takes one column from the rows in the order they were built, so a comparison also checks row
// order and row count. Name cells carry their indentation; pass false for trimmed where those
// blanks are part of the check.
QStringList column(const Expansion &e, int col, bool trimmed = true)
{
    QStringList out;
    for (const MemberRow &r : e.rows)
        out << (trimmed ? r.cell(col).trimmed() : r.cell(col));
    return out;
}

// A row without a picture gives an empty text and is not skipped, so list positions still match
// row positions.
QStringList pictures(const Expansion &e)
{
    QStringList out;
    for (const MemberRow &r : e.rows)
        out << r.picture;
    return out;
}

// An element takes over the array's type without its subscript, and its style and description, but
// not its usage: that cell stays empty although the opened row says Input.
TEST(ParameterArrayRows, ListEveryElementInSubscriptOrder)
{
    Expansion e = open(1, "P", "DINT[3]");
    EXPECT_EQ(column(e, P.name, false),
              QStringList({"        P[0]", "        P[1]", "        P[2]"}));
    EXPECT_EQ(column(e, P.dataType), QStringList({"DINT", "DINT", "DINT"}));
    EXPECT_EQ(column(e, P.style), QStringList({"Decimal", "Decimal", "Decimal"}));
    EXPECT_EQ(column(e, P.description), QStringList({"Speeds", "Speeds", "Speeds"}));
    // The state is the level digit, then C for a row that can still open or O for one that cannot.
    // Children of a level 1 row stand on level 2, and a DINT element can open again into its bits.
    EXPECT_EQ(column(e, P.state), QStringList({"2C", "2C", "2C"}));
    // The number in the picture's name follows the indentation: level 2 means 4 * 2 = 8 blanks.
    EXPECT_EQ(pictures(e), QStringList({"PLUS8D", "PLUS8D", "PLUS8D"}));
    for (const MemberRow &r : e.rows)
        for (int c : {P.usage, P.defaultValue, 6, 7, P.spare})
            EXPECT_TRUE(r.cell(c).isEmpty()) << c;
    EXPECT_EQ(e.rows[1].back[8], 0); // Description keeps the grid's background

    e = open(1, "P", "DINT[2,3]");
    // The last subscript runs fastest, so P[0,2] is followed by P[1,0].
    EXPECT_EQ(column(e, P.name), QStringList({"P[0,0]", "P[0,1]", "P[0,2]", "P[1,0]", "P[1,1]", "P[1,2]"}));
    // The key is the array's name, a blank and the element's name with each subscript padded to
    // five digits, so sorting by text follows the subscripts.
    EXPECT_EQ(column(e, P.sortKey).front(), "P P[00000,00000]");
    EXPECT_EQ(column(e, P.sortKey).back(), "P P[00001,00002]");

    e = open(1, "R", "REAL[2,2,2]");
    EXPECT_EQ(e.rows.size(), 8u);
    EXPECT_EQ(e.rows.front().trimmedName(P), "R[0,0,0]");
    EXPECT_EQ(e.rows.back().trimmedName(P), "R[1,1,1]");
    for (const MemberRow &r : e.rows) {
        // A REAL has no bit rows, so its elements are leaves with state O and no picture.
        EXPECT_EQ(r.cell(P.state), "2O");
        EXPECT_TRUE(r.picture.isEmpty());
    }
    e = open(1, "B", "BOOL[32]", "Input", "", "");
    EXPECT_EQ(e.rows.size(), 32u);
    EXPECT_EQ(column(e, P.state).count("2O"), 32);
    EXPECT_EQ(column(e, P.description).count(""), 32);

    // A user type's elements show a plus picture (and open into nothing).
    e = open(1, "U", "Recipe[2]", "InOut");
    EXPECT_EQ(pictures(e), QStringList({"PLUS8D", "PLUS8D"}));
}

// Two outcomes must stay apart: a malformed or zero dimension gives no rows, while an array that
// is too large also gives a refusal text. The last case multiplies 2^32 by 2^32; in 64 bits that
// product wraps to 0 and would pass for an empty array.
TEST(ParameterArrayRows, ShapesThatOpenNothingAndOpeningsTooLarge)
{
    EXPECT_TRUE(open(1, "P", "DINT[0]").rows.empty());
    EXPECT_TRUE(open(1, "P", "DINT[2,0]").rows.empty());
    EXPECT_TRUE(open(1, "P", "DINT[2,3,4,5]").rows.empty());
    EXPECT_TRUE(open(1, "P", "DINT[]").rows.empty());
    // Every element the project lets an array have opens; one more is
    // refused before anything is built.
    EXPECT_EQ(open(1, "P", "DINT[128,100]").rows.size(), 12800u);
    EXPECT_EQ(open(1, "P", "BOOL[32767]").rows.size(), 32767u);
    // The limit is on the product of the dimensions: DINT[128,300] is refused for its 38400
    // elements although neither dimension is large, and BOOL[32768] is one past the 32767 that
    // still opens.
    for (const char *type : {"DINT[128,300]", "DINT[100,100,100]", "DINT[70000]", "BOOL[32768]"}) {
        const Expansion big = open(1, "P", type);
        EXPECT_TRUE(big.rows.empty()) << type;
        EXPECT_TRUE(big.refusal.contains("P cannot be opened")) << type;
    }
    EXPECT_TRUE(open(1, "P", "DINT[100,100,100]").refusal.contains("1000000 elements"));
    // Subscripts past the old 16-bit limit are counted, not wrapped.
    EXPECT_FALSE(open(1, "P", "DINT[4294967296,4294967296]").refusal.isEmpty());
}

// Negative numbers show as two's complement, so -128 in a SINT sets bit 7 alone. Based literals
// are bit patterns: 16#8000_0000 fills bit 31 of a DINT, while decimal 2147483648 is out of range
// and shows zeros, as empty or unreadable text does. 100000 sets bits 5, 7, 9, 10, 15 and 16,
// which proves that more than 16 bits are read.
TEST(ParameterBitRows, ShowTheBitsOfAParameterDefault)
{
    struct Case {
        const char *type, *defaultText;
        const char *bits; // bit 0 first
    } cases[] = {
        {"SINT", "5", "10100000"},
        {"SINT", "-1", "11111111"},
        {"SINT", "16#FF", "11111111"},
        {"SINT", "2#1111_1111", "11111111"},
        {"SINT", "-128", "00000001"},
        {"SINT", "8#017", "11110000"},
        {"INT", "-32768", "0000000000000001"},
        {"DINT", "-2147483648", "00000000000000000000000000000001"},
        {"DINT", "16#8000_0000", "00000000000000000000000000000001"},
        {"DINT", "2147483647", "11111111111111111111111111111110"},
        {"DINT", "2147483648", "00000000000000000000000000000000"},
        {"DINT", "100000", "00000101011000011000000000000000"},
        {"DINT", "", "00000000000000000000000000000000"},
        {"DINT", "abc", "00000000000000000000000000000000"},
    };
    for (const Case &c : cases) {
        const Expansion e = open(1, "S", c.type, "Input", c.defaultText);
        // Each bit row holds one digit, so the joined text also fails when a row is missing or
        // extra.
        EXPECT_EQ(column(e, P.defaultValue).join(""), QString::fromLatin1(c.bits)) << c.type << " " << c.defaultText;
        // This has to stop the test, since front() on an empty vector is undefined.
        ASSERT_FALSE(e.rows.empty());
        EXPECT_EQ(e.rows.front().back[static_cast<std::size_t>(P.defaultValue)], kEditableWhite);
    }
    const Expansion s = open(1, "S", "SINT", "Input", "5");
    EXPECT_EQ(column(s, P.name, false).front(), "        S.0");
    // Bit numbers are padded to two digits in the key, so that in wider types bit 9 sorts before
    // bit 10.
    EXPECT_EQ(column(s, P.sortKey), QStringList({"S S.00", "S S.01", "S S.02", "S S.03", "S S.04", "S S.05",
                                                 "S S.06", "S S.07"}));
    EXPECT_EQ(column(s, P.dataType).count("BOOL"), 8);
    EXPECT_EQ(column(s, P.style).count("Decimal"), 8);
    EXPECT_EQ(column(s, P.state).count("2O"), 8);
    EXPECT_EQ(pictures(s).count(""), 8);
}

TEST(ParameterBitRows, InOutAndDeeperLevelsShowNoValue)
{
    // The default of -1 would put a 1 in all 32 bits if it were read, so empty cells prove that an
    // InOut parameter's default is ignored.
    const Expansion inOut = open(1, "V", "DINT", "InOut", "-1");
    EXPECT_EQ(inOut.rows.size(), 32u);
    EXPECT_EQ(column(inOut, P.defaultValue).count(""), 32);
    EXPECT_EQ(inOut.rows.front().back[static_cast<std::size_t>(P.defaultValue)], kReadOnlyCellGrey);

    const Expansion element = open(2, "P[3]", "INT", "", "-1");
    EXPECT_EQ(element.rows.size(), 16u);
    EXPECT_EQ(column(element, P.name, false).front(), QString(12, u' ') + "P[3].0");
    EXPECT_EQ(column(element, P.defaultValue).count(""), 16);
    EXPECT_EQ(column(element, P.state).count("3O"), 16);
    // Below an element the key holds the array's name, the element and then the bit, which keeps
    // the bits directly under their own element.
    EXPECT_EQ(column(element, P.sortKey).front(), "P P[00003] P[00003].00");

    const Expansion member = open(2, "T.PRE", "DINT");
    // Without a bracket in the name nothing is cut off to get the base, so T.PRE appears twice
    // before the bit's own name.
    EXPECT_EQ(column(member, P.sortKey).back(), "T.PRE T.PRE T.PRE.31");

    const Expansion deep = open(3, "T[2].ACC", "DINT");
    EXPECT_EQ(deep.rows.size(), 32u);
    EXPECT_EQ(column(deep, P.name, false).back(), QString(16, u' ') + "T[2].ACC.31");
    EXPECT_EQ(column(deep, P.state).count("4O"), 32);
    // On level 3 the key has two parts, the base name T and the bit's full name, with no middle
    // part for the opened row.
    EXPECT_EQ(column(deep, P.sortKey).front(), "T T[00002].ACC.00");
}

TEST(ParameterStructureMembers, ListTheMembersOfTheirType)
{
    const Expansion t = open(1, "T1", "TIMER", "InOut");
    EXPECT_EQ(column(t, P.name, false), QStringList({"        T1.PRE", "        T1.ACC", "        T1.EN",
                                                     "        T1.TT", "        T1.DN"}));
    EXPECT_EQ(column(t, P.dataType), QStringList({"DINT", "DINT", "BOOL", "BOOL", "BOOL"}));
    // PRE and ACC are DINTs and can open into bits; the BOOL members are leaves.
    EXPECT_EQ(column(t, P.state), QStringList({"2C", "2C", "2O", "2O", "2O"}));
    EXPECT_EQ(pictures(t), QStringList({"PLUS8D", "PLUS8D", "", "", ""}));
    EXPECT_EQ(column(t, P.style).count("Decimal"), 5);
    EXPECT_EQ(column(t, P.defaultValue).count(""), 5);
    EXPECT_EQ(column(t, P.sortKey).front(), "T1 T1.PRE");
    // The usage makes no difference.
    EXPECT_EQ(column(open(1, "T1", "TIMER", "Input"), P.name), column(t, P.name));

    // An array element opens like a single structure, one level deeper: its members stand on level
    // 3 and take the PLUS12D picture.
    const Expansion c = open(2, "C1[2]", "COUNTER");
    EXPECT_EQ(column(c, P.name), QStringList({"C1[2].PRE", "C1[2].ACC", "C1[2].CU", "C1[2].CD", "C1[2].DN",
                                              "C1[2].OV", "C1[2].UN"}));
    EXPECT_EQ(column(c, P.state), QStringList({"3C", "3C", "3O", "3O", "3O", "3O", "3O"}));
    EXPECT_EQ(pictures(c).front(), "PLUS12D");
    EXPECT_EQ(column(c, P.sortKey).front(), "C1 C1[00002].PRE");

    const Expansion r = open(2, "R[1,0]", "CONTROL", "", "", "");
    EXPECT_EQ(r.rows.size(), 10u);
    EXPECT_EQ(r.rows.front().trimmedName(P), "R[1,0].LEN");
    EXPECT_EQ(r.rows.back().trimmedName(P), "R[1,0].FD");
    EXPECT_EQ(column(r, P.sortKey).front(), "R R[00001,00000].LEN");
    EXPECT_EQ(column(r, P.description).count(""), 10);
}

// The left edge belongs to the picture and the right edge does not. Positions use 15 units to the
// pixel while the width is in pixels, so a 12 pixel picture at 300 covers 300 to 479 and misses at
// 300 + 12 * 15 = 480. A width of 0 is never hit.
TEST(MemberRowPress, ArmsOnThePicturesExactPixels)
{
    struct Case {
        int x, left, width;
        bool hit;
    } cases[] = {
        {300, 300, 12, true},  {300 + 11 * 15, 300, 12, true}, {300 + 11 * 15 + 14, 300, 12, true},
        {300 + 12 * 15, 300, 12, false}, {299, 300, 12, false},  {300, 300, 0, false},
        {300 + 46 * 15, 300, 47, true},  {300 + 47 * 15, 300, 47, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pictureHit(c.x, c.left, c.width), c.hit) << c.x << " " << c.left << " " << c.width;
}

} // namespace
} // namespace varnholt::aoi
