/*
 * Checks the building blocks behind the member rows of the Parameters and Local Tags grids, apart
 * from any full expansion. An opened row's texts and level first select an expander and are split
 * into names and dimensions; the rows it yields then get a state, a picture, colours and a sort
 * key. The tests call these steps directly, mostly through tables of cases, and share no state, so
 * they can run in any order. Several rules differ between the two grids, above all how deep a row
 * may open, so the grid is part of many cases.
 */
#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/tags/definition/membertables.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

// Subscripts are padded to five digits and a trailing bit number to two, wherever they stand in
// the chain of names; member names such as PRE pass through unchanged. One unreadable subscript
// leaves the whole text as it was, so in "A[x] A[x].3" even the bit number stays unpadded.
TEST(MemberSortKey, RewritesSubscriptsAndBitNumbers)
{
    struct Case {
        const char *text;
        const char *key;
    } cases[] = {
        {"Tmr Tmr.PRE", "Tmr Tmr.PRE"},
        {"Arr Arr[7]", "Arr Arr[00007]"},
        {"Arr Arr[1,2,3]", "Arr Arr[00001,00002,00003]"},
        {"Wd Wd.5", "Wd Wd.05"},
        {"Arr[3] Arr[3].7", "Arr[00003] Arr[00003].07"},
        {"Arr[2] Arr[2].ACC", "Arr[00002] Arr[00002].ACC"},
        {"Plain", "Plain"},
        {"T T[3] T[3].PRE", "T T[00003] T[00003].PRE"},
        // A bracket that holds no whole number gives no key: the chain orders
        // by its own text, untouched.
        {"A[x] A[x].3", "A[x] A[x].3"},
        {"A A[1,x]", "A A[1,x]"},
        // The last five digits of n + 100000, whatever n: no array has an
        // element past 32767, so no two elements share a key.
        {"A A[123456]", "A A[23456]"},
        {"A A[65503]", "A A[65503]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeMemberSortKey(QString::fromLatin1(c.text)), QString::fromLatin1(c.key)) << c.text;
}

// Compared as plain text, "[10]" would come before "[9]" because '1' is less than '9'. Padding
// turns them into 00010 and 00009, which compare in number order.
TEST(MemberSortKey, OrdersNineBeforeTen)
{
    EXPECT_LT(MakeMemberSortKey(u"Arr Arr[9]"), MakeMemberSortKey(u"Arr Arr[10]"));
    EXPECT_LT(MakeMemberSortKey(u"W W.9"), MakeMemberSortKey(u"W W.10"));
    EXPECT_LT(MakeMemberSortKey(u"A A[2,9]"), MakeMemberSortKey(u"A A[2,10]"));
    EXPECT_LT(MakeMemberSortKey(u"A A[32766]"), MakeMemberSortKey(u"A A[32767]"));
}

TEST(MemberRowModel, LevelsBitNamesAndPictures)
{
    // The level is the leading digit of the state text; an empty text or one that starts with a
    // letter gives 0, which is no valid level.
    EXPECT_EQ(RowLevel(u"1C"), 1);
    EXPECT_EQ(RowLevel(u"5O"), 5);
    EXPECT_EQ(RowLevel(u""), 0);
    EXPECT_EQ(RowLevel(u"xC"), 0);
    // A bit row is recognised by its name alone: digits must follow the last dot. "A[3]" has no
    // dot and "A." has nothing after it, so neither counts.
    EXPECT_TRUE(isBitRowName(u"T.PRE.31"));
    EXPECT_TRUE(isBitRowName(u"S.0"));
    EXPECT_FALSE(isBitRowName(u"T.PRE"));
    EXPECT_FALSE(isBitRowName(u"A[3]"));
    EXPECT_FALSE(isBitRowName(u"A."));
    EXPECT_EQ(indentation(3), QString(12, u' '));
    // From level 2 on, the number is the indentation in blanks, four per level, up to 16 on level
    // 4. Level 5 has no picture because nothing opens there.
    const QString closed[] = {"PLUSW", "PLUS8D", "PLUS12D", "PLUS16D", ""};
    const QString open[] = {"MINUSW", "MINUS8D", "MINUS12D", "MINUS16D", ""};
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(closedPicture(level), closed[level - 1]);
        EXPECT_EQ(openPicture(level), open[level - 1]);
    }
}

TEST(MemberRowModel, ALeafOrTheDeepestLevelNeverOpens)
{
    // The last argument says that the row has something to open, yet level 4 is the deepest in the
    // Parameters grid, so the row still becomes a leaf with O and no picture.
    const MemberRow bit = makeMemberRow(kParametersGrid, 4, "T[1].PRE", true);
    EXPECT_EQ(bit.cell(kParametersGrid.state), "4O");
    EXPECT_TRUE(bit.picture.isEmpty());
    // Local Tags goes one level deeper: the same call on level 4 gives a row that can open, and
    // level 5 is the first to be forced to O.
    const MemberRow member = makeMemberRow(kLocalTagsGrid, 4, "T.A.B", true);
    EXPECT_EQ(member.cell(kLocalTagsGrid.state), "4C");
    EXPECT_EQ(member.picture, "PLUS16D");
    EXPECT_EQ(makeMemberRow(kLocalTagsGrid, 5, "T.A.B.C", true).cell(kLocalTagsGrid.state), "5O");
    const MemberRow leaf = makeMemberRow(kLocalTagsGrid, 2, "T.X", false);
    EXPECT_EQ(leaf.cell(kLocalTagsGrid.state), "2O");
    EXPECT_EQ(leaf.cell(kLocalTagsGrid.name), QString(8, u' ') + "T.X");
    // Member-row colours: Parameters grey on 1 to 7 and 9, Local Tags on 1, 2, 4 and 6.
    const MemberRow par = makeMemberRow(kParametersGrid, 2, "P[0]", false);
    for (int c = 0; c < kParametersGrid.columns; ++c) {
        // A 0 means that the cell has no colour of its own. For Parameters that leaves column 8
        // and those past 9.
        const int want = c == 0 ? kRowHeaderGrey : ((c >= 1 && c <= 7) || c == 9) ? kReadOnlyCellGrey : 0;
        EXPECT_EQ(par.back[static_cast<std::size_t>(c)], want) << c;
    }
    for (int c = 0; c < kLocalTagsGrid.columns; ++c) {
        const int want = c == 0 ? kRowHeaderGrey : (c == 1 || c == 2 || c == 4 || c == 6) ? kReadOnlyCellGrey : 0;
        EXPECT_EQ(leaf.back[static_cast<std::size_t>(c)], want) << c;
    }
}

// The array test comes before the type, so TIMER[4] opens as an array and not as a TIMER. In
// Parameters, level 3 opens a DINT but neither SINT, INT nor TIMER, and level 4 opens nothing.
// Local Tags sends a name it does not know to Structure, where Parameters gives None; type names
// are case-sensitive, so "dint" is such a name.
TEST(MemberRowDispatch, PicksTheExpanderAndItsTexts)
{
    // Zero bits and an empty members text mean that the chosen expander does not use that value;
    // both are checked in each case, so a leftover from another branch shows up.
    struct Case {
        const char *what;
        GridKind grid;
        int level;
        const char *name, *type, *usage, *defaultText;
        ExpanderKind kind;
        int bits;
        const char *members;
    } cases[] = {
        {"array first", GridKind::Parameters, 1, "    P", "TIMER[4]", "InOut", "", ExpanderKind::Array, 0, ""},
        {"par SINT", GridKind::Parameters, 1, "    S", "SINT", "Input", "5", ExpanderKind::Bits, 8, ""},
        {"par INT", GridKind::Parameters, 1, "    S", "INT", "Input", "5", ExpanderKind::Bits, 16, ""},
        {"par DINT", GridKind::Parameters, 1, "    S", "DINT", "Input", "5", ExpanderKind::Bits, 32, ""},
        {"par TIMER", GridKind::Parameters, 1, "    T", "TIMER", "InOut", "", ExpanderKind::Members, 0, "TIMER"},
        {"par COUNTER l2", GridKind::Parameters, 2, "        C[2]", "COUNTER", "", "", ExpanderKind::Members, 0,
         "COUNTER"},
        {"par user type", GridKind::Parameters, 1, "    U", "Recipe", "InOut", "", ExpanderKind::None, 0, ""},
        {"par BOOL", GridKind::Parameters, 1, "    B", "BOOL", "Input", "", ExpanderKind::None, 0, ""},
        {"par l3 SINT", GridKind::Parameters, 3, "x", "SINT", "", "", ExpanderKind::None, 0, ""},
        {"par l3 INT", GridKind::Parameters, 3, "x", "INT", "", "", ExpanderKind::None, 0, ""},
        {"par l3 TIMER", GridKind::Parameters, 3, "x", "TIMER", "", "", ExpanderKind::None, 0, ""},
        {"par l3 DINT", GridKind::Parameters, 3, "            P[3].ACC", "DINT", "", "", ExpanderKind::Bits, 32, ""},
        {"par l4", GridKind::Parameters, 4, "x", "DINT", "", "", ExpanderKind::None, 0, ""},
        {"lt lower case", GridKind::LocalTags, 1, "    d", "dint", "", "", ExpanderKind::Structure, 0, ""},
        {"lt BOOL", GridKind::LocalTags, 1, "    b", "BOOL", "", "", ExpanderKind::None, 0, ""},
        {"lt REAL", GridKind::LocalTags, 1, "    r", "REAL", "", "", ExpanderKind::None, 0, ""},
        {"lt array", GridKind::LocalTags, 1, "    a", "TIMER[4]", "", "", ExpanderKind::Array, 0, ""},
        {"lt l2 INT", GridKind::LocalTags, 2, "        T.I", "INT", "", "", ExpanderKind::Bits, 16, ""},
        {"lt array member", GridKind::LocalTags, 2, "        R.Steps", "DINT[4]", "", "", ExpanderKind::Array, 0, ""},
        {"lt l3 TIMER", GridKind::LocalTags, 3, "    R[1].Hold", "TIMER", "", "", ExpanderKind::Members, 0, "TIMER"},
        {"lt l4 structure", GridKind::LocalTags, 4, "x", "Inner", "", "", ExpanderKind::Structure, 0, ""},
        {"lt l4 DINT", GridKind::LocalTags, 4, "x", "DINT", "", "", ExpanderKind::Bits, 32, ""},
        {"lt l5", GridKind::LocalTags, 5, "x", "DINT", "", "", ExpanderKind::None, 0, ""},
    };
    // The cells are set by name here, and style and description stay empty because they play no
    // part in the choices tested.
    for (const Case &c : cases) {
        RowCells cells;
        cells.name = c.name;
        cells.dataType = c.type;
        cells.usage = c.usage;
        cells.defaultText = c.defaultText;
        const Dispatch d = dispatchRow(c.grid, c.level, cells);
        EXPECT_EQ(d.kind, c.kind) << c.what;
        EXPECT_EQ(d.bits, c.bits) << c.what;
        // The members pointer is null unless a built-in structure was chosen, so null is compared
        // as an empty text.
        EXPECT_EQ(d.members ? d.members->type.toString() : QString(), QString::fromLatin1(c.members)) << c.what;
    }
}

TEST(MemberRowDispatch, DerivesTheTextsOfTheOpenedRow)
{
    // Dimensions come out as texts, not numbers, and one that is absent is empty: "DINT[2,3]"
    // gives "2", "3" and "", with DINT as the element type. The name loses its indentation.
    RowCells p{"    P", "Input", "DINT[2,3]", "", "Decimal", "Speeds"};
    Dispatch d = dispatchRow(GridKind::Parameters, 1, p);
    EXPECT_EQ(d.name, "P");
    EXPECT_EQ(d.d1, "2");
    EXPECT_EQ(d.d2, "3");
    EXPECT_EQ(d.d3, "");
    EXPECT_EQ(d.elementType, "DINT");
    EXPECT_EQ(d.style, "Decimal");
    EXPECT_EQ(d.description, "Speeds");

    RowCells inOut{"    V", "InOut", "DINT", "", "", ""};
    d = dispatchRow(GridKind::Parameters, 1, inOut);
    // The row's default cell is empty, but the dispatch gives "0", so bits can be worked out from
    // it without a special case.
    EXPECT_EQ(d.defaultText, "0");
    EXPECT_TRUE(d.inOut);
    inOut.usage = "Input";
    EXPECT_FALSE(dispatchRow(GridKind::Parameters, 1, inOut).inOut);
    // The usage must match exactly; one trailing blank and the row no longer counts as InOut.
    inOut.usage = "InOut ";
    EXPECT_FALSE(dispatchRow(GridKind::Parameters, 1, inOut).inOut);

    RowCells element{"        P[3]", "", "SINT", "", "", ""};
    d = dispatchRow(GridKind::Parameters, 2, element);
    // The base name ends before the bracket, so P[3] belongs to P. The member P.PRE below has no
    // bracket and is its own base, which is why the sort keys of its bits start with the full
    // name.
    EXPECT_EQ(d.baseName, "P");
    EXPECT_EQ(d.name, "P[3]");
    RowCells member{"        P.PRE", "", "DINT", "", "", ""};
    d = dispatchRow(GridKind::Parameters, 2, member);
    EXPECT_EQ(d.baseName, "P.PRE");
    EXPECT_EQ(d.name, "P.PRE");

    RowCells three{"    T", "", "TIMER[2,3,4]", "", "", ""};
    d = dispatchRow(GridKind::LocalTags, 1, three);
    EXPECT_EQ(QStringList({d.d1, d.d2, d.d3}), QStringList({"2", "3", "4"}));
    // A fourth dimension stays in the third text, which then opens nothing.
    RowCells four{"    T", "", "DINT[2,3,4,5]", "", "", ""};
    EXPECT_EQ(dispatchRow(GridKind::LocalTags, 1, four).d3, "4,5");
    // The Local Tags grid shows stored dimensions with blanks.
    RowCells blanks{"    G", "", "DINT[2 3]", "", "", ""};
    // A blank separates dimensions just as a comma does, so "DINT[2 3]" is an array of 2 by 3 and
    // not one unreadable dimension.
    d = dispatchRow(GridKind::LocalTags, 1, blanks);
    EXPECT_EQ(QStringList({d.d1, d.d2, d.d3}), QStringList({"2", "3", ""}));
}

} // namespace
} // namespace varnholt::aoi
