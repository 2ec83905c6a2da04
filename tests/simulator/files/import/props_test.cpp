// The property views of an import without their window: value texts and
// bits, the lookups of one instruction's tags, the default-value tree with
// one and two value columns, and the rows and operations of the four views.

#include "simulator/files/import/propstree.h"
#include "simulator/files/import/propsvalues.h"
#include "simulator/files/import/propsview.h"

#include "tests/simulator/files/import/importfixture.h"
#include "tests/simulator/files/import/propsfixture.h"
#include "simulator/aoi/aoireaderimport.h"
#include "simulator/files/import/detailsopener.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

using namespace varnholt;
using namespace varnholt::importprops;

namespace {

// One call of ShowValue and the text it must give. The type may carry array sizes, as DINT[10]
// does.
struct ShowCase {
    const char *value;
    const char *style;
    const char *type;
    const char *expected;
};

TEST(ImportPropsValues, ShowValueFollowsTheMonitorRules)
{
    // Digits are padded to the width of the type and grouped from the right, by four in binary and
    // hex and by three in octal: -1 as a DINT is 8#37_777_777_777, eleven digits for 32 bits. A
    // BOOL in binary is eight digits wide. 1E+39, beyond what a REAL holds, comes back as written
    // whatever the style, and an empty style returns the value unchanged.
    const ShowCase cases[] = {
        {"255", "Decimal", "SINT", "-1"},
        {"127", "Decimal", "SINT", "127"},
        {"-129", "Decimal", "SINT", ""},
        {"384", "Decimal", "SINT", ""},
        {"-1", "Binary", "INT", "2#1111_1111_1111_1111"},
        {"5", "Binary", "DINT", "2#0000_0000_0000_0000_0000_0000_0000_0101"},
        {"0", "Binary", "SINT", "2#0000_0000"},
        {"-1", "Octal", "SINT", "8#377"},
        {"-1", "Octal", "INT", "8#177_777"},
        {"-1", "Octal", "DINT", "8#37_777_777_777"},
        {"8", "Octal", "INT", "8#000_010"},
        {"-1", "Hex", "SINT", "16#FF"},
        {"255", "Hex", "INT", "16#00FF"},
        {"-2147483648", "Hex", "DINT", "16#8000_0000"},
        {"16777217", "Hex", "DINT", "16#0100_0001"},
        {"16#FF", "Decimal", "SINT", "-1"},
        {"8#377", "Decimal", "INT", "255"},
        {"2#1000_0000", "Decimal", "SINT", "-128"},
        {"16#FFFF_FFFF", "Decimal", "DINT", "-1"},
        {"2.5", "Decimal", "DINT", "2"},
        {"3.5", "Decimal", "DINT", "4"},
        {"-2.5", "Decimal", "SINT", "-2"},
        {"2.5", "Decimal", "REAL", "2.5"},
        {"1", "Float", "REAL", "1.0"},
        {"0.123456789", "Float", "REAL", "0.12345679"},
        {"1234.5", "Exponential", "REAL", "1.23450000e+003"},
        {"abc", "Decimal", "DINT", "?"},
        {"abc", "Hex", "REAL", "?"},
        {"", "Hex", "DINT", "16#0000_0000"},
        {"??", "Decimal", "DINT", "0"},
        // A style other than the six shows nothing, once the value reads.
        {"5", "ASCII", "DINT", ""},
        {"65", "ASCII", "DINT", ""},
        {"4294967295", "ASCII", "DINT", ""},
        {"5", "NullType", "SINT", ""},
        {"abc", "ASCII", "DINT", "?"},
        {"1E+39", "ASCII", "DINT", "1E+39"},
        {"2", "Decimal", "BOOL", ""},
        {"-1", "Decimal", "BOOL", "-1"},
        {"-1", "Binary", "BOOL", "2#1111_1111"},
        {"1E+39", "Hex", "DINT", "1E+39"},
        {"7", "", "DINT[10]", "7"},
        {"5", "Hex", "REAL", ""},
    };
    for (const ShowCase &c : cases)
        EXPECT_EQ(ShowValue(QString::fromLatin1(c.value), QString::fromLatin1(c.style), QString::fromLatin1(c.type)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.style << " " << c.type;
}

TEST(ImportPropsValues, BitOfDintReadsTheBitOrTellsThatItHasNone)
{
    const struct {
        const char *value;
        int bit;
        const char *expected;
    } cases[] = {
        {"-1", 31, "1"}, {"-1", 0, "1"}, {"5", 2, "1"}, {"5", 1, "0"}, {"16#8000_0000", 31, "1"},
        {"16#8000_0000", 30, "0"}, {"", 0, "??"}, {"?", 5, "??"}, {"??", 31, "??"},
        // No number, or none a DINT holds: no bit to show, never a "0" nobody read.
        {"abc", 0, "??"}, {"4294967295", 0, "??"}, {"-2147483649", 31, "??"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BitOfDint(QString::fromLatin1(c.value), c.bit), QString::fromLatin1(c.expected))
            << c.value << " bit " << c.bit;
}

class ImportPropsTables : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so a test may change or extend the
    // tables without disturbing the others.
    ImportPropsTables() { propstest::fill(types); }
    TypeTables types;
};

// A TagSide ties a lookup to one instruction and to either the import or the project tables. The
// three sides share tag names on purpose, so a search that ran on past its own instruction's rows
// would return another's value.
TEST_F(ImportPropsTables, LookupsKeepToTheInstructionShown)
{
    const TagSide mixer = importSide(types, u"Mixer"_qs);
    const TagSide drive = importSide(types, u"Drive"_qs);
    const TagSide project = projectSide(types, u"Mixer"_qs);
    // The numbers tell who answered: Arr[2] is 102 in the imported Mixer (16#0066), 502 in Drive
    // (16#01F6) and 902 in the project's Mixer (16#0386). T.PRE and TA[1,2].PRE are apart by 400
    // in the same way. A path that names nothing gives both an empty value and an empty style.
    const struct {
        const TagSide *side;
        const char *path;
        const char *value;
        const char *style;
    } cases[] = {
        // Both imported instructions have T, Arr and TA: each answers for its own.
        {&mixer, "T.PRE", "1100", "Decimal"},
        {&drive, "T.PRE", "1500", "Decimal"},
        {&project, "T.PRE", "1900", "Decimal"},
        {&mixer, "T.DN", "1", "Decimal"},
        {&mixer, "Arr[2]", "16#0000_0066", "Hex"},
        {&drive, "Arr[2]", "16#0000_01F6", "Hex"},
        {&project, "Arr[2]", "16#0000_0386", "Hex"},
        // Mixer's Arr has no element [3]: empty, not Drive's.
        {&mixer, "Arr[3]", "", ""},
        {&drive, "Arr[3]", "16#0000_01F7", "Hex"},
        {&mixer, "Arr[7]", "", ""},
        // An element's member keeps its own radix: the array's "NullType" has no text.
        {&mixer, "TA[1,2].PRE", "112", "Decimal"},
        {&drive, "TA[1,2].PRE", "512", "Decimal"},
        {&mixer, "TA[1,2].DN", "1", "Decimal"},
        {&project, "TA[1,2].DN", "1", "Decimal"},
        {&mixer, "TA[1,1].DN", "0", "Decimal"},
        {&mixer, "TA[2,0].DN", "", ""},
        {&mixer, "M[1,2]", "105", "Decimal"},
        // A parameter answers for every path below it; InOut has no value of its own.
        {&mixer, "Ref.PRE", "??", "Decimal"},
        {&project, "Ref[1].EN", "??", "Decimal"},
        {&mixer, "Speed[3]", "5", "Decimal"},
        {&project, "Speed[3]", "-1", "Decimal"},
        // Drive's local tag Speed is no part of Mixer, nor Mixer's parameter of Drive.
        {&drive, "Speed.0", "", ""},
        {&mixer, "Gear.0", "", ""},
    };
    for (const auto &c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(GetValue(types, *c.side, path), QString::fromLatin1(c.value)) << c.side->aoi.toStdString() << " " << c.path;
        EXPECT_EQ(GetStyle(types, *c.side, path), QString::fromLatin1(c.style)) << c.side->aoi.toStdString() << " " << c.path;
    }
}

// Sizes may be stored with blanks or with commas between them. Both forms must give the same type
// text, for a parameter and for a local tag alike, so "2 3" and "2,3" both read DINT[2, 3].
TEST_F(ImportPropsTables, TypeTextsOfParametersAndLocalTagsAgree)
{
    TagItem tag;
    tag.dataType = u"DINT"_qs;
    const struct {
        const char *dims;
        const char *expected;
    } cases[] = {{"", "DINT"}, {"5", "DINT[5]"}, {"2 3", "DINT[2, 3]"}, {"2,3", "DINT[2, 3]"}, {"2 3 4", "DINT[2, 3, 4]"}};
    for (const auto &c : cases) {
        tag.dims = QString::fromLatin1(c.dims);
        for (bool parameter : {true, false}) {
            tag.parameter = parameter;
            EXPECT_EQ(tagTypeText(tag), QString::fromLatin1(c.expected)) << c.dims << (parameter ? " parameter" : " local");
        }
    }
}

// ---- The tree ------------------------------------------------------------------

// The row model's invariants: the tag first, levels 1 to 4 stepping down by
// at most one, nothing deeper below a closed row, codes and pictures as
// the level and state give them.
void expectInvariants(const PropsTree &tree, const std::string &when)
{
    const auto &rows = tree.rows();
    ASSERT_FALSE(rows.empty()) << when;
    EXPECT_EQ(rows[0].level, 1) << when;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TreeRow &r = rows[i];
        ASSERT_GE(r.level, 1) << when << " row " << i;
        ASSERT_LE(r.level, kDeepestLevel) << when << " row " << i;
        // Just one row, the tag itself, may stand at level 1. Going down the list, a row may be
        // one level deeper than the one before it but may return by several at once, as from a bit
        // at level 4 to the next element at level 2.
        if (i > 0) {
            EXPECT_GE(r.level, 2) << when << " row " << i;
            EXPECT_LE(r.level, rows[i - 1].level + 1) << when << " row " << i;
        }
        // The last row has nothing after it; level 0 stands in for that and lets a closed last row
        // pass.
        const int next = i + 1 < rows.size() ? rows[i + 1].level : 0;
        // Only closed rows are tested. An open row need not have rows below it, because bits count
        // as open although they cannot be opened.
        if (!r.open) {
            EXPECT_LE(next, r.level) << when << " row " << i << " " << r.path.toStdString();
        }
        EXPECT_EQ(r.nameCell(), QString(4 * r.level, u' ') + r.path) << when;
        EXPECT_EQ(r.code().left(1), QString::number(r.level)) << when;
        // The plus or minus picture and the ability to open go together: a row that cannot be
        // toggled shows none.
        EXPECT_EQ(r.picture().isEmpty(), !r.opens) << when << " " << r.path.toStdString();
        if (r.level == kDeepestLevel) {
            EXPECT_FALSE(r.opens) << when << " " << r.path.toStdString();
        }
    }
}

// Gives -1 for a path that is not in the list now, which includes rows hidden under a closed
// parent, so callers check the result before using it as an index.
int indexOf(const PropsTree &tree, const QString &path)
{
    for (std::size_t i = 0; i < tree.rows().size(); ++i)
        if (tree.rows()[i].path == path)
            return int(i);
    return -1;
}

// Finds the row by its path at the time of the call, since each opening or closing above it moves
// its index. Use it only for a toggle that must succeed; refused openings are tested with toggle
// directly.
void toggleAt(PropsTree &tree, const QString &path, const std::string &when)
{
    const int i = indexOf(tree, path);
    ASSERT_GE(i, 0) << when << ": no row " << path.toStdString();
    const ToggleOutcome out = tree.toggle(std::size_t(i));
    EXPECT_TRUE(out.toggled) << when;
    EXPECT_TRUE(out.refusal.isEmpty()) << when << out.refusal.toStdString();
    expectInvariants(tree, when);
}

QStringList paths(const PropsTree &tree)
{
    QStringList out;
    for (const TreeRow &r : tree.rows())
        out << r.path;
    return out;
}

// One value opens into 32 bits and folds back into a single row, with the code and picture
// changing each time. The code is the level followed by a state letter: C for closed, O for open.
TEST_F(ImportPropsTables, ADintParameterOpensIntoItsBits)
{
    PropsTree tree = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), u"Speed"_qs);
    ASSERT_EQ(tree.rows().size(), 1u);
    const TreeRow &top = tree.rows()[0];
    EXPECT_EQ(top.nameCell(), u"    Speed"_qs);
    EXPECT_EQ(top.values[0], u"5"_qs);
    EXPECT_EQ(top.dataType, u"DINT"_qs);
    EXPECT_EQ(top.code(), u"1C"_qs);
    EXPECT_EQ(top.picture(), u"PLUS"_qs);
    toggleAt(tree, u"Speed"_qs, "open");
    ASSERT_EQ(tree.rows().size(), 33u);
    EXPECT_EQ(tree.rows()[0].code(), u"1O"_qs);
    EXPECT_EQ(tree.rows()[0].picture(), u"MINUS"_qs);
    // Bit b stands at row b + 1, below the tag. The value 5 = 4 + 1 sets bits 0 and 2 alone.
    for (int b = 0; b < 32; ++b) {
        const TreeRow &bit = tree.rows()[std::size_t(b + 1)];
        EXPECT_EQ(bit.nameCell(), u"        Speed.%1"_qs.arg(b));
        EXPECT_EQ(bit.values[0], b == 0 || b == 2 ? u"1"_qs : u"0"_qs) << b;
        // A bit carries the letter O although it has nothing to open; the missing picture is what
        // tells it from an opened row.
        EXPECT_EQ(bit.code(), u"2O"_qs);
        EXPECT_EQ(bit.dataType, u"BOOL"_qs);
        EXPECT_EQ(bit.style, u"Decimal"_qs);
    }
    toggleAt(tree, u"Speed"_qs, "close");
    EXPECT_EQ(tree.rows().size(), 1u);
    EXPECT_EQ(tree.rows()[0].code(), u"1C"_qs);
}

TEST_F(ImportPropsTables, LevelOneRowsByType)
{
    const TagSide mixer = importSide(types, u"Mixer"_qs);
    // Structures and arrays show "{...}" in place of a value. A REAL has no bits to list, so its
    // letter is N. A name the instruction does not have still gives one row, with value and type
    // empty, so reading rows()[0] is valid in each case.
    const struct {
        const char *name;
        const char *value;
        const char *type;
        const char *code;
    } cases[] = {
        {"Gain", "2.5", "REAL", "1N"},     {"T", "{...}", "TIMER", "1C"},  {"Arr", "{...}", "DINT[5]", "1C"},
        {"M", "{...}", "DINT[2, 3]", "1C"}, {"Ref", "{...}", "TIMER", "1C"}, {"Nobody", "", "", "1C"},
    };
    for (const auto &c : cases) {
        const PropsTree tree = PropsTree::importDefaults(types, mixer, QString::fromLatin1(c.name));
        const TreeRow &r = tree.rows()[0];
        EXPECT_EQ(r.values[0], QString::fromLatin1(c.value)) << c.name;
        EXPECT_EQ(r.dataType, QString::fromLatin1(c.type)) << c.name;
        EXPECT_EQ(r.code(), QString::fromLatin1(c.code)) << c.name;
    }
}

TEST_F(ImportPropsTables, OpeningAndClosingEveryLevel)
{
    // TA is a TIMER[2, 3], the one shape here that reaches all four levels: the tag, its elements,
    // their members, and the bits of a DINT member.
    PropsTree tree = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), u"TA"_qs);
    toggleAt(tree, u"TA"_qs, "open TA");
    // The last index runs fastest, and six elements below the tag make seven rows.
    EXPECT_EQ(paths(tree), QStringList({u"TA"_qs, u"TA[0,0]"_qs, u"TA[0,1]"_qs, u"TA[0,2]"_qs, u"TA[1,0]"_qs,
                                        u"TA[1,1]"_qs, u"TA[1,2]"_qs}));
    for (std::size_t i = 1; i < tree.rows().size(); ++i) {
        EXPECT_EQ(tree.rows()[i].code(), u"2C"_qs);
        EXPECT_EQ(tree.rows()[i].picture(), u"PLUS8"_qs);
        EXPECT_EQ(tree.rows()[i].values[0], u"{...}"_qs);
    }
    // The later element is opened first, so opening TA[0,1] has to insert its members above rows
    // that are already open and push those down.
    toggleAt(tree, u"TA[1,1]"_qs, "open TA[1,1]");
    toggleAt(tree, u"TA[0,1]"_qs, "open TA[0,1]");
    // Taken after both openings, because the index would not survive an insertion above it. The
    // five members follow one another from here.
    const int pre = indexOf(tree, u"TA[0,1].PRE"_qs);
    ASSERT_GT(pre, 0);
    const char *members[] = {"PRE", "ACC", "EN", "TT", "DN"};
    for (int m = 0; m < 5; ++m) {
        const TreeRow &r = tree.rows()[std::size_t(pre + m)];
        EXPECT_EQ(r.nameCell(), u"            TA[0,1]."_qs + QString::fromLatin1(members[m]));
        // PRE and ACC are DINTs that open into bits. EN, TT and DN are single bits: they have no
        // picture and an empty data type.
        EXPECT_EQ(r.code(), m < 2 ? u"3C"_qs : u"3O"_qs) << members[m];
        EXPECT_EQ(r.picture(), m < 2 ? u"PLUS12"_qs : QString()) << members[m];
        EXPECT_EQ(r.dataType, m < 2 ? u"DINT"_qs : QString()) << members[m];
    }
    EXPECT_EQ(tree.rows()[std::size_t(pre)].values[0], u"101"_qs);
    EXPECT_EQ(tree.rows()[std::size_t(pre + 4)].values[0], u"1"_qs);
    toggleAt(tree, u"TA[0,1].PRE"_qs, "open TA[0,1].PRE");
    const int bit = indexOf(tree, u"TA[0,1].PRE.0"_qs);
    ASSERT_EQ(bit, pre + 1);
    EXPECT_EQ(tree.rows()[std::size_t(bit)].nameCell(), u"                TA[0,1].PRE.0"_qs);
    EXPECT_EQ(tree.rows()[std::size_t(bit)].code(), u"4O"_qs);
    EXPECT_EQ(tree.rows()[std::size_t(bit)].values[0], u"1"_qs); // 101 is odd
    // 101 = 64 + 32 + 4 + 1, so bit 2 is set and bit 1 is clear.
    EXPECT_EQ(tree.rows()[std::size_t(bit + 2)].values[0], u"1"_qs);
    EXPECT_EQ(tree.rows()[std::size_t(bit + 1)].values[0], u"0"_qs);
    // The seven rows of TA, five members in each of two open elements and the 32 bits of one PRE
    // make 49.
    EXPECT_EQ(tree.rows().size(), 7u + 5 + 5 + 32);
    // Closing the element takes its members and their bits, and leaves its neighbours.
    toggleAt(tree, u"TA[0,1]"_qs, "close TA[0,1]");
    EXPECT_EQ(tree.rows().size(), 7u + 5);
    EXPECT_EQ(tree.rows()[std::size_t(indexOf(tree, u"TA[0,1]"_qs) + 1)].path, u"TA[0,2]"_qs);
    // Reopened, its rows come back closed.
    toggleAt(tree, u"TA[0,1]"_qs, "reopen TA[0,1]");
    // TA[0,1].PRE is back at its old index because nothing above it changed, and the bits that
    // were open before the closing do not return with it.
    EXPECT_EQ(tree.rows()[std::size_t(pre)].code(), u"3C"_qs);
    toggleAt(tree, u"TA"_qs, "close TA");
    EXPECT_EQ(paths(tree), QStringList({u"TA"_qs}));
}

// Walks each tag through up to 200 random toggles and checks the row model after each, which
// reaches mixes of open and closed rows that the fixed tests do not.
TEST_F(ImportPropsTables, RandomOpeningsKeepTheRowModel)
{
    for (const char *name : {"TA", "T", "Arr", "M", "Speed", "Ref"}) {
        PropsTree tree = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), QString::fromLatin1(name));
        // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
        // step number can be reached again on another platform.
        std::mt19937 random(7);
        for (int step = 0; step < 200; ++step) {
            // Collected again in each step, since a toggle changes both the number of rows and
            // their positions. Rows that are already open belong in it too, so closings are drawn
            // as well as openings.
            std::vector<std::size_t> openable;
            for (std::size_t i = 0; i < tree.rows().size(); ++i)
                if (tree.rows()[i].opens)
                    openable.push_back(i);
            if (openable.empty())
                break;
            const std::size_t at = openable[random() % openable.size()];
            // The state, the row count and the number of rows below are read before the toggle,
            // which changes all three.
            const bool wasOpen = tree.rows()[at].open;
            const std::size_t before = tree.rows().size();
            const std::size_t below = tree.subtreeSize(at);
            const ToggleOutcome out = tree.toggle(at);
            ASSERT_TRUE(out.toggled);
            EXPECT_EQ(out.opened, !wasOpen);
            // Closing takes away the rows below, at any depth, but not the row itself; opening
            // adds just the next level, as many rows as the outcome reports.
            EXPECT_EQ(tree.rows().size(), wasOpen ? before - below : before + out.inserted);
            expectInvariants(tree, std::string(name) + " step " + std::to_string(step));
        }
    }
}

TEST_F(ImportPropsTables, TimerMembersAndTheirBits)
{
    PropsTree tree = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), u"T"_qs);
    toggleAt(tree, u"T"_qs, "open T");
    EXPECT_EQ(paths(tree), QStringList({u"T"_qs, u"T.PRE"_qs, u"T.ACC"_qs, u"T.EN"_qs, u"T.TT"_qs, u"T.DN"_qs}));
    EXPECT_EQ(tree.rows()[1].code(), u"2C"_qs);
    EXPECT_EQ(tree.rows()[1].picture(), u"PLUS8"_qs);
    EXPECT_EQ(tree.rows()[3].code(), u"2O"_qs);
    toggleAt(tree, u"T.ACC"_qs, "open T.ACC");
    // T.ACC is row 2, so its bit 0 follows at row 3 and bit 2 at row 5.
    EXPECT_EQ(tree.rows()[3].path, u"T.ACC.0"_qs);
    EXPECT_EQ(tree.rows()[3].code(), u"3O"_qs);
    EXPECT_EQ(tree.rows()[3 + 2].values[0], u"1"_qs); // ACC 100 = 64 + 32 + 4
    // An InOut TIMER shows "??" in every member and bit.
    PropsTree ref = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), u"Ref"_qs);
    toggleAt(ref, u"Ref"_qs, "open Ref");
    for (std::size_t i = 1; i < ref.rows().size(); ++i)
        EXPECT_EQ(ref.rows()[i].values[0], u"??"_qs) << ref.rows()[i].path.toStdString();
    toggleAt(ref, u"Ref.PRE"_qs, "open Ref.PRE");
    EXPECT_EQ(ref.rows()[2].values[0], u"??"_qs);
}

TEST_F(ImportPropsTables, ArraysOpenIntoTheirElements)
{
    PropsTree arr = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), u"Arr"_qs);
    toggleAt(arr, u"Arr"_qs, "open Arr");
    // The row count comes from the size in the type, five, and not from the stored data, so Arr[3]
    // gets its row though the import has no value for it.
    ASSERT_EQ(arr.rows().size(), 6u);
    EXPECT_EQ(arr.rows()[3].values[0], u"16#0000_0066"_qs);
    EXPECT_EQ(arr.rows()[4].values[0], QString()); // the missing element
    // The element without data still shows the style of its array.
    EXPECT_EQ(arr.rows()[4].style, u"Hex"_qs);
    toggleAt(arr, u"Arr[2]"_qs, "open Arr[2]");
    EXPECT_EQ(arr.rows()[4].path, u"Arr[2].0"_qs);
    EXPECT_EQ(arr.rows()[4].level, 3);
    EXPECT_EQ(arr.rows()[4 + 1].values[0], u"1"_qs); // 102 = 64 + 32 + 4 + 2

    // A local tag stored with blank-separated sizes opens as DINT[2, 3].
    PropsTree m = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), u"M"_qs);
    toggleAt(m, u"M"_qs, "open M");
    EXPECT_EQ(paths(m), QStringList({u"M"_qs, u"M[0,0]"_qs, u"M[0,1]"_qs, u"M[0,2]"_qs, u"M[1,0]"_qs, u"M[1,1]"_qs,
                                     u"M[1,2]"_qs}));
    EXPECT_EQ(m.rows()[6].values[0], u"105"_qs);
}

// An opening is checked as a whole before any row is added: the outcome is then not toggled, the
// refusal names the tag, and the tree keeps its single closed row.
TEST_F(ImportPropsTables, AnOpeningTooLargeIsRefusedAndChangesNothing)
{
    // 1000 by 1000 is a million elements, 32767 meets the limit exactly, and 3 by 10923 is 32769.
    // In the last case each size is well below the limit and only the product is over it.
    propstest::Rows big;
    big.tag(u"Mixer"_qs, u"Big"_qs, u"DINT"_qs, u"1000 1000"_qs);
    big.tag(u"Mixer"_qs, u"Fine"_qs, u"BOOL"_qs, u"32767"_qs);
    big.tag(u"Mixer"_qs, u"Over"_qs, u"DINT"_qs, u"3 10923"_qs);
    types.AOIImpTags.appendRows(big.rows);
    PropsTree tree = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), u"Big"_qs);
    EXPECT_EQ(tree.rows()[0].dataType, u"DINT[1000, 1000]"_qs);
    const ToggleOutcome out = tree.toggle(0);
    EXPECT_FALSE(out.toggled);
    EXPECT_EQ(out.refusal, u"Big cannot be opened: its elements are more than the 32767 rows one opening shows."_qs);
    EXPECT_EQ(tree.rows().size(), 1u);
    EXPECT_FALSE(tree.rows()[0].open);
    PropsTree fine = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), u"Fine"_qs);
    // The largest array a tag may be given lists every element, the last
    // one too; one element more is refused.
    EXPECT_EQ(fine.toggle(0).inserted, 32767u);
    EXPECT_EQ(fine.rows().back().path, u"Fine[32766]"_qs);
    PropsTree over = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), u"Over"_qs);
    EXPECT_EQ(over.toggle(0).refusal,
              u"Over cannot be opened: its elements are more than the 32767 rows one opening shows."_qs);

    // Sizes whose product passes 64 bits, and a size that is no number.
    propstest::Rows odd;
    // Three sizes of 4294967295 multiply to about 7.9e28, far beyond 64 bits, so a product that
    // wrapped round could pass for a small one. A single size is a number up to that value;
    // 4294967296, one more, is refused as a size. The message for "2 x" quotes only the part that
    // could not be read.
    odd.tag(u"Mixer"_qs, u"Huge"_qs, u"DINT"_qs, u"4294967295 4294967295 4294967295"_qs);
    odd.tag(u"Mixer"_qs, u"Odd"_qs, u"DINT"_qs, u"2 x"_qs);
    odd.tag(u"Mixer"_qs, u"Wide"_qs, u"DINT"_qs, u"4294967296"_qs);
    types.AOIImpTags.appendRows(odd.rows);
    const struct {
        const char *name;
        const char *refusal;
    } refused[] = {
        {"Huge", "Huge cannot be opened: its elements are more than the 32767 rows one opening shows."},
        {"Odd", "Odd cannot be opened: its size \"x\" is not a whole number."},
        {"Wide", "Wide cannot be opened: its size \"4294967296\" is not a whole number."},
    };
    for (const auto &c : refused) {
        PropsTree t = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), QString::fromLatin1(c.name));
        const ToggleOutcome o = t.toggle(0);
        EXPECT_FALSE(o.toggled) << c.name;
        EXPECT_EQ(o.refusal, QString::fromLatin1(c.refusal));
        EXPECT_EQ(t.rows().size(), 1u) << c.name;
    }
}

// The first value column is the import and the second the project. One list of rows serves both,
// so opening a row reads each side's value for the same path.
TEST_F(ImportPropsTables, TheCompareTreeShowsBothSides)
{
    const TagSide imp = importSide(types, u"Mixer"_qs);
    const TagSide mine = projectSide(types, u"Mixer"_qs);
    PropsTree speed = PropsTree::compare(types, imp, mine, u"Speed"_qs);
    EXPECT_EQ(speed.valueColumns(), 2);
    EXPECT_EQ(speed.rows()[0].values[0], u"5"_qs);
    EXPECT_EQ(speed.rows()[0].values[1], u"-1"_qs);
    toggleAt(speed, u"Speed"_qs, "open Speed");
    ASSERT_EQ(speed.rows().size(), 33u);
    // Row 2 is Speed.1: the import's 5 has bit 1 clear, while the project's -1 has all bits set.
    EXPECT_EQ(speed.rows()[2].values[0], u"0"_qs);
    EXPECT_EQ(speed.rows()[2].values[1], u"1"_qs);

    PropsTree arr = PropsTree::compare(types, imp, mine, u"Arr"_qs);
    toggleAt(arr, u"Arr"_qs, "open Arr");
    // Arr[3] is missing from the import only, so its cell stays empty beside the project's 903
    // (16#0387); the other side's value is not copied over.
    EXPECT_EQ(arr.rows()[4].values[0], QString());
    EXPECT_EQ(arr.rows()[4].values[1], u"16#0000_0387"_qs);

    PropsTree ta = PropsTree::compare(types, imp, mine, u"TA"_qs);
    toggleAt(ta, u"TA"_qs, "open TA");
    toggleAt(ta, u"TA[1,2]"_qs, "open TA[1,2]");
    const int dn = indexOf(ta, u"TA[1,2].DN"_qs);
    ASSERT_GT(dn, 0);
    EXPECT_EQ(ta.rows()[std::size_t(dn)].values[0], u"1"_qs);
    EXPECT_EQ(ta.rows()[std::size_t(dn)].values[1], u"1"_qs);
    const int pre = indexOf(ta, u"TA[1,2].PRE"_qs);
    EXPECT_EQ(ta.rows()[std::size_t(pre)].values[0], u"112"_qs);
    EXPECT_EQ(ta.rows()[std::size_t(pre)].values[1], u"912"_qs);
    toggleAt(ta, u"TA[1,2].PRE"_qs, "open TA[1,2].PRE");
    // Bit 5: 112 = 64 + 32 + 16 has it, 912 = 512 + 256 + 128 + 16 has not.
    EXPECT_EQ(ta.rows()[std::size_t(pre + 6)].path, u"TA[1,2].PRE.5"_qs);
    EXPECT_EQ(ta.rows()[std::size_t(pre + 6)].values[0], u"1"_qs);
    EXPECT_EQ(ta.rows()[std::size_t(pre + 6)].values[1], u"0"_qs);

    // Only the import has Gain: the row takes its type, the project side stays empty.
    const PropsTree gain = PropsTree::compare(types, imp, mine, u"Gain"_qs);
    EXPECT_EQ(gain.rows()[0].values[1], QString());
    EXPECT_EQ(gain.rows()[0].code(), u"1N"_qs);
}

// Opening by mouse takes two steps: a press on the picture arms the row, and the click that
// follows does the toggle and uses the arming up. Positions are in twips and the picture's width
// in pixels, at 15 twips to the pixel.
TEST_F(ImportPropsTables, APressArmsTheClickOnlyOnThePicture)
{
    PropsTree tree = PropsTree::importDefaults(types, importSide(types, u"Mixer"_qs), u"T"_qs);
    const int left = 30; // twips
    const int width = 12; // pixels of "PLUS"
    // The picture covers 30 up to, but not including, 30 + 12 * 15 = 210. So 209 still arms, while
    // 210 and 29 do not. Each press in the first column decides anew, whatever the one before it
    // left.
    const struct {
        int button, col, x;
        bool armed;
    } presses[] = {
        {1, 0, left, true},
        {1, 0, left + width * 15 - 1, true},
        {1, 0, left + width * 15, false},
        {1, 0, left - 1, false},
    };
    for (const auto &p : presses) {
        tree.MouseDown(p.button, p.col, 1, p.x, left, width);
        EXPECT_EQ(tree.pressArmed(), p.armed) << p.x;
    }
    tree.MouseDown(1, 0, 1, left, left, width);
    // Its position, 530, lies outside the picture, so the press would disarm if the button were
    // not looked at first.
    tree.MouseDown(2, 0, 1, left + 500, left, width); // another button leaves it
    tree.MouseDown(1, 1, 1, left + 500, left, width); // so does another column
    EXPECT_TRUE(tree.pressArmed());
    EXPECT_TRUE(tree.Click(1).opened);
    EXPECT_FALSE(tree.pressArmed());
    EXPECT_FALSE(tree.Click(1).toggled); // not armed again: nothing
    EXPECT_EQ(tree.rows().size(), 6u);
    // A row without a picture disarms.
    tree.MouseDown(1, 0, 1, left, left, width);
    // Grid rows count from 1, so row 4 is the fourth tree row, T.EN, a bit with nothing to open.
    // The position alone would have armed it.
    tree.MouseDown(1, 0, 4, left, left, width);
    EXPECT_FALSE(tree.pressArmed());
}

// ---- The views -----------------------------------------------------------------

QStringList generalRows(const PropsView &v)
{
    // Label and value are joined by a blank, so a row with an empty value ends in one, as
    // "Description: " does.
    QStringList out;
    for (const GeneralRow &r : v.general())
        out << r.label + u' ' + r.value;
    return out;
}

TEST_F(ImportPropsTables, TheGeneralRowsOfATag)
{
    // The rows depend on the tag: Usage, Required and Visible belong to parameters, Dimensions
    // appears for arrays with the sizes as stored, and the TIMER tags have no Style.
    const struct {
        const char *aoi;
        const char *name;
        QStringList rows;
    } cases[] = {
        {"Mixer", "Speed",
         {u"Name: Speed"_qs, u"Description: Speed of Mixer"_qs, u"Data Type: DINT"_qs, u"Style: Decimal"_qs,
          u"Usage: Input"_qs, u"Required: Yes"_qs, u"Visible: No"_qs}},
        {"Mixer", "Arr", {u"Name: Arr"_qs, u"Description: "_qs, u"Data Type: DINT"_qs, u"Dimensions: 5"_qs, u"Style: Hex"_qs}},
        {"Mixer", "T", {u"Name: T"_qs, u"Description: a timer"_qs, u"Data Type: TIMER"_qs}},
        {"Mixer", "TA", {u"Name: TA"_qs, u"Description: "_qs, u"Data Type: TIMER"_qs, u"Dimensions: 2 3"_qs}},
        // Drive's local tag Speed: nothing of Mixer's parameter of that name.
        {"Drive", "Speed", {u"Name: Speed"_qs, u"Description: "_qs, u"Data Type: BOOL"_qs, u"Style: Decimal"_qs}},
    };
    for (const auto &c : cases) {
        const ViewOpening o = openTagView(types, QString::fromLatin1(c.aoi), QString::fromLatin1(c.name));
        ASSERT_TRUE(o.view) << c.name;
        EXPECT_EQ(generalRows(*o.view), c.rows) << c.aoi << " " << c.name;
        EXPECT_EQ(o.view->caption(), u"Tag Properties - "_qs + QString::fromLatin1(c.name));
        EXPECT_EQ(o.view->tabs(), QStringList({u"General"_qs, u"Data"_qs}));
        // A tag view has no operation to write back, so its buttons are off even though the footer
        // still reads Create.
        EXPECT_FALSE(o.view->operationsEnabled());
        EXPECT_EQ(o.view->operation(), u"Create"_qs);
    }
    // Drive's Speed was asserted to open in the loop above, so the view is used here without
    // another check.
    const ViewOpening drive = openTagView(types, u"Drive"_qs, u"Speed"_qs);
    EXPECT_EQ(drive.view->tree()->rows()[0].dataType, u"BOOL"_qs);

    // Gain is a parameter of Mixer. Asking for it under Drive must fail and not fall back on the
    // other instruction.
    const ViewOpening none = openTagView(types, u"Drive"_qs, u"Gain"_qs);
    EXPECT_FALSE(none.view);
    EXPECT_EQ(none.why, u"The import of Drive holds no parameter or local tag named \"Gain\", so its properties "
                        "cannot be shown."_qs);
}

TEST_F(ImportPropsTables, TheInstructionView)
{
    // Row 2 is Drive, after the spare row and Mixer. Fields are set directly so that each shown
    // row has a known source.
    AOIDefnRow &d = types.AOIImpDefns[2];
    // The revision row is the number, a blank and the extension; with an empty extension it ends
    // in that blank.
    d[defnfield::RevisionExtension] = QString();
    d[defnfield::Vendor] = u"Works"_qs;
    d[defnfield::ExecutePrescan] = u"True"_qs; // only "true" is Yes
    d[defnfield::ExecutePostscan] = u"true"_qs;
    d[defnfield::Description] = u"drives"_qs;
    QString written;
    int writes = 0;
    // The view does not touch the list it was opened from: it hands the chosen operation to this
    // function, and the counter shows that each button calls it once.
    ViewOpening o = openInstructionView(types, u"Drive"_qs,
                                        {u"Discard"_qs, [&](const QString &op) { written = op; ++writes; }});
    ASSERT_TRUE(o.view);
    PropsView &v = *o.view;
    EXPECT_EQ(v.formName(), u"frmAProp"_qs);
    EXPECT_EQ(v.caption(), u"Add-On Instruction Properties - Drive"_qs);
    EXPECT_EQ(v.tabs(), QStringList({u"General"_qs}));
    EXPECT_EQ(generalRows(v),
              QStringList({u"Name: Drive"_qs, u"Description: drives"_qs, u"Revision: 1.0 "_qs, u"Revision Note: "_qs,
                           u"Vendor: Works"_qs, u"Created Date: "_qs, u"Created By: "_qs, u"Edited Date: "_qs,
                           u"Edited By: "_qs, u"Execute Prescan: No"_qs, u"Execute Postscan: Yes"_qs,
                           u"Execute Enable In False: No"_qs, u"Software Revision: "_qs, u"Additional Help Text: "_qs}));
    EXPECT_EQ(v.helpTopic(), kGeneralHelpTopic);
    // The footer reads Create whatever the row's operation is, also once
    // Discard has set it.
    EXPECT_EQ(v.operation(), u"Create"_qs);
    ASSERT_TRUE(v.operationsEnabled());
    EXPECT_TRUE(v.discard());
    EXPECT_EQ(written, u"Discard"_qs);
    EXPECT_EQ(v.operation(), u"Create"_qs);
    EXPECT_TRUE(v.create());
    EXPECT_EQ(written, u"Create"_qs);
    EXPECT_EQ(writes, 2);

    // An empty name, a name in another letter case and an unknown name are all refused. The view
    // compares exactly, whereas AOIExists ignores case.
    for (const char *name : {"", "drive", "Pump"}) {
        const ViewOpening none = openInstructionView(types, QString::fromLatin1(name), {});
        EXPECT_FALSE(none.view) << name;
        EXPECT_TRUE(none.why.contains(u"no Add-On Instruction named"_qs)) << name;
    }
}

TEST_F(ImportPropsTables, TheDataTypeViewChecksItsIndexAndWorksOutTheSizes)
{
    importtest::addUDT(types, importtest::Side::Import, u"Spring"_qs, {{u"A"_qs}, {u"B"_qs, u"SINT"_qs}}, u"a spring"_qs);
    importtest::addUDT(types, importtest::Side::Import, u"Coil"_qs, {{u"A"_qs, u"BOOL"_qs}});
    // With the spare row at 0, Spring is row 1 and its members rows 2 and 3. The spare row, a
    // member row, an index past the end and a negative one are refused alike, with one message.
    for (int index : {0, 2, 3, 99, -1}) {
        const ViewOpening none = openDataTypeView(types, index, {});
        EXPECT_FALSE(none.view) << index;
        EXPECT_EQ(none.why, u"The import holds no such data type, so its properties cannot be shown."_qs);
    }
    // Row 4 is Coil. It has no size yet, which shows that the refused openings did not work any
    // out.
    EXPECT_TRUE(types.UDTImpData[4][udtfield::ByteSize].isEmpty());
    QString written;
    ViewOpening o = openDataTypeView(types, 1, {{}, [&](const QString &op) { written = op; }});
    ASSERT_TRUE(o.view);
    EXPECT_EQ(o.view->caption(), u"Data Type Properties - Spring"_qs);
    EXPECT_EQ(o.view->helpTopic(), kDataTypeHelpTopic);
    // A DINT takes 4 bytes and a SINT 1; the sum of 5 is rounded up to 8.
    EXPECT_EQ(generalRows(*o.view),
              QStringList({u"Name: Spring"_qs, u"Description: a spring"_qs, u"Data Type Size (bytes): 8"_qs}));
    // Every data type of the import has its size, not only the one shown.
    EXPECT_FALSE(types.UDTImpData[4][udtfield::ByteSize].isEmpty());
    // The spare row stands for no data type and must stay without a size.
    EXPECT_TRUE(types.UDTImpData[0][udtfield::ByteSize].isEmpty());
    EXPECT_TRUE(o.view->discard());
    EXPECT_EQ(written, u"Discard"_qs);
}

// Create and Discard are the pair of a component the project does not
// have; a row of one it has (Overwrite, Use Existing) keeps its own pair,
// and the view says why its buttons are greyed.
TEST_F(ImportPropsTables, CreateAndDiscardOnlyForARowOfANewComponent)
{
    importtest::addUDT(types, importtest::Side::Import, u"Spring"_qs, {{u"A"_qs}});
    struct Case {
        const char *operation;
        bool offered;
    };
    // A row whose operation is still empty is treated as one of a new component.
    const Case cases[] = {{"Create", true}, {"Discard", true}, {"", true}, {"Overwrite", false}, {"Use Existing", false}};
    for (const bool dataType : {false, true}) {
        for (const Case &c : cases) {
            const QString op = QString::fromLatin1(c.operation);
            int writes = 0;
            const OperationTarget target{op, [&](const QString &) { ++writes; }};
            ViewOpening o = dataType ? openDataTypeView(types, 1, target) : openInstructionView(types, u"Drive"_qs, target);
            ASSERT_TRUE(o.view) << c.operation;
            PropsView &v = *o.view;
            const std::string label = (dataType ? "data type, " : "instruction, ") + std::string(c.operation);
            EXPECT_EQ(v.operationsEnabled(), c.offered) << label;
            // create and discard return whether they wrote. When offered, both write, hence two
            // calls; when not, neither may reach the row.
            EXPECT_EQ(v.create(), c.offered) << label;
            EXPECT_EQ(v.discard(), c.offered) << label;
            EXPECT_EQ(writes, c.offered ? 2 : 0) << label;
            EXPECT_EQ(v.operationsRefusal(),
                      c.offered ? QString()
                                : u"The project already has a "_qs
                                      + (dataType ? u"data type"_qs : u"Add-On Instruction"_qs)
                                      + u" of this name: its row takes Overwrite or Use Existing, in the row or in "
                                        "Collision Details."_qs)
                << label;
            // A row that is not offered the pair shows its own operation in the footer, so the
            // user sees Overwrite or Use Existing and not Create.
            if (!c.offered)
                EXPECT_EQ(v.operation(), op) << label;
        }
    }
}

TEST_F(ImportPropsTables, TheRoutineView)
{
    // The routines grid names a routine by its own name; the table by its
    // instruction's name and that. Two instructions of the file have a
    // Logic routine.
    AOIRoutRow first{};
    first[routfield::Owner] = u"Mixer"_qs;
    first[routfield::Name] = u"Mixer_Logic"_qs;
    first[routfield::Description] = u"the logic"_qs;
    // A rung row without owner or name, placed below Mixer's Logic. That routine has no RungCount,
    // so the view must say 0: the number is read from the field and not counted from the rows.
    AOIRoutRow rung{};
    rung[routfield::RungText] = u"NOP();"_qs;
    AOIRoutRow other{};
    other[routfield::Owner] = u"Drive"_qs;
    other[routfield::Name] = u"Drive_Logic"_qs;
    other[routfield::RungCount] = u"3"_qs;
    AOIRoutRow prescan{};
    prescan[routfield::Owner] = u"Drive"_qs;
    prescan[routfield::Name] = u"Drive_Prescan"_qs;
    prescan[routfield::RungCount] = u"1"_qs;
    types.AOIImpRouts.appendRows({first, rung, other, prescan});
    QString written;
    // A writer is passed on purpose. A routine has no operation of its own, so the view keeps its
    // buttons off and must never call it.
    ViewOpening o = openRoutineView(types, u"Mixer"_qs, u"Logic"_qs, {{}, [&](const QString &op) { written = op; }});
    ASSERT_TRUE(o.view) << o.why.toStdString();
    EXPECT_EQ(o.view->formName(), u"frmRProp"_qs);
    EXPECT_EQ(o.view->caption(), u"Routine Properties - Logic"_qs);
    // The name row gives the full name from the table, while the caption keeps the name the view
    // was asked for.
    EXPECT_EQ(generalRows(*o.view), QStringList({u"Name: Mixer_Logic"_qs, u"Type: Ladder Diagram"_qs,
                                                 u"Description: the logic"_qs, u"Number of Rungs: 0"_qs}));
    EXPECT_EQ(o.view->helpTopic(), kGeneralHelpTopic);
    EXPECT_EQ(o.view->operation(), u"Create"_qs);
    EXPECT_FALSE(o.view->operationsEnabled());
    EXPECT_FALSE(o.view->create());
    EXPECT_FALSE(o.view->discard());
    EXPECT_TRUE(written.isEmpty());

    // A routine is found by its own name under the given instruction or by its full name, but a
    // full name must still belong to that instruction: Drive_Logic is refused under Mixer. An
    // empty instruction name searches all of them.
    const struct {
        const char *aoi;
        const char *name;
        const char *rungs; // nullptr: no view
    } cases[] = {
        {"Drive", "Logic", "3"},
        {"Drive", "Prescan", "1"},
        {"", "Prescan", "1"},     // any instruction's
        {"Mixer", "Prescan", nullptr},
        {"Drive", "logic", nullptr}, // letter case counts
        {"Mixer", "Mixer_Logic", "0"}, // the full name, as the routines grid lists it
        {"Drive", "Drive_Logic", "3"},
        {"Mixer", "Drive_Logic", nullptr},
        {"Mixer", "", nullptr},
    };
    for (const auto &c : cases) {
        const ViewOpening v = openRoutineView(types, QString::fromLatin1(c.aoi), QString::fromLatin1(c.name));
        // Asserted first, so that a missing or unexpected view fails here before either branch
        // reads the view or the reason.
        ASSERT_EQ(bool(v.view), c.rungs != nullptr) << c.aoi << " " << c.name;
        if (v.view)
            EXPECT_EQ(generalRows(*v.view).last(), u"Number of Rungs: "_qs + QString::fromLatin1(c.rungs)) << c.name;
        else
            EXPECT_EQ(v.why, u"The import holds no routine named \""_qs + QString::fromLatin1(c.name)
                                 + u"\", so its properties cannot be shown."_qs);
    }
}

} // namespace

TEST(ImportPropsFiles, ADataTypeWithAnImportedInstructionMemberHasItsSize)
{
    // Tank holds an Inlet of the instruction Valve that the same file
    // brings; Valve gets its system parameters, as every exported
    // instruction has them. The instruction's size is known by the time the
    // data type's size is worked out.
    QFile fixture(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../fixtures/l5x/typewithinstruction.L5X")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    const QByteArray end = "</AddOnInstructionDefinition>";
    // If the closing tag were absent, the replacement would change nothing and the sizes below
    // would fail for a reason hard to trace.
    ASSERT_TRUE(bytes.contains(end));
    // Puts the parameter list just before the closing tag and then the tag itself back, so the
    // definition stays well formed.
    bytes.replace(end, "<Parameters>\n"
                       "<Parameter Name=\"EnableIn\" TagType=\"Base\" DataType=\"BOOL\" Usage=\"Input\"/>\n"
                       "<Parameter Name=\"EnableOut\" TagType=\"Base\" DataType=\"BOOL\" Usage=\"Output\"/>\n"
                       "<Parameter Name=\"Flow\" TagType=\"Base\" DataType=\"REAL\" Usage=\"Input\"/>\n"
                       "</Parameters>\n" + end);
    testsupport::TempFolder folder;
    TypeTables types;
    AOIImportSizes sizes;
    AOIFileImportReader reader(sizes);
    const UDTImportLoad load = LoadXMLUDTImport(folder.writeFile(u"Tank.L5X"_qs, bytes), types, reader);
    ASSERT_TRUE(load.ok);
    // The view opens by table row, so Tank's row is looked up by its name and does not rest on the
    // order in which the file loads.
    const int tank = importRowOf(types, DetailsKind::DataTypeProperties, u"Tank"_qs);
    const ViewOpening o = openDataTypeView(types, tank, {});
    ASSERT_TRUE(o.view);
    // Tank's 12 bytes take in the 8 of the instruction it holds. If the instruction's size were
    // not set by then, Tank's sum could not come out right.
    EXPECT_EQ(types.AOIImpDefns[1][defnfield::ByteSize], u"8"_qs);
    EXPECT_EQ(generalRows(*o.view).back(), u"Data Type Size (bytes): 12"_qs);
}
