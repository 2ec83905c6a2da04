// The rows the named row builders write: their columns and order, the values
// a type change carries over, and the refusals that come before any row.

#include "tests/support/sourcefile.h"
#include "rowsfixture.h"

#include "simulator/tags/definition/rowlimit.h"
#include "tests/support/goldenfile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace varnholt {
namespace {

using testing::RowsFixture;
using platform::db::Status;

// Runs the named row builders for integers, REAL, BOOL, timers, counters and controls, and checks
// what reaches the level tables. Tests compare row counts by level, whole rows against a golden
// file, alias and key columns, and the errors for extents that cannot be built. Others cover the
// writer underneath, which may hold rows and write them in batches, and checkTagType, which reads
// a type's text and foretells its row count. Builders get the fixture's context and return a
// Status. Rows land in the fixture's database, so a test that needs a clean start makes a new
// fixture or clears it.
QString fixturePath(const char *name)
{
    // Climbs from this source file's folder, tests/simulator/tags/definition, three levels up to
    // tests and down into fixtures/definition, so the result does not depend on the working
    // directory.
    return testsupport::sourceFile(__FILE__)
        .dir()
        .absoluteFilePath(QStringLiteral("../../../fixtures/definition/%1").arg(QLatin1String(name)));
}

// Evaluates the expression once and prints its error text on failure; the test goes on afterwards.
// The do/while wrapper makes it a single statement, so it can stand in an if without braces.
#define EXPECT_OK(expr)                                                                                               \
    do {                                                                                                              \
        const Status s_ = (expr);                                                                                     \
        EXPECT_TRUE(s_.ok) << s_.error.toStdString();                                                                 \
    } while (0)

// One build and the rows expected from it. root is the tag name the rows are counted under, which
// for a nested member is the outermost tag: "U" for U[1].Cnt.
struct CountCase {
    const char *name;
    std::function<Status(TagRowsContext &)> build;
    const char *root;
    // Index 0 is unused, so that an index is the level itself.
    std::array<std::int64_t, 6> levels; // rows on levels 1 to 5
};

// Each builder alone: its rows level by level, and every row keyed by its
// chain of paths.
TEST(TagRows, RowCountsPerLevel)
{
    // The tag's own row is not among those counted. TIMER[2,3] has 6 elements, 6 x 5 = 30 members
    // and 6 x 64 = 384 bits, as two of the members are DINTs: 420 in all. A single tag has no
    // element rows, so its members or bits start on level 1. Members below U[1] start on level 3:
    // COUNTER[2] gives 2 elements, 14 members and 128 bits.
    const CountCase cases[] = {
        {"single SINT: its bits", [](auto &c) { return SetSINTArray(c, u"S"_s, u"SINT"_s, {}, {}, {}, {}, {}, u"Decimal"_s); }, "S", {0, 8, 0, 0, 0, 0}},
        {"single REAL: nothing", [](auto &c) { return SetREALArray(c, u"R"_s, u"REAL"_s, {}, {}, {}, {}, {}, u"Float"_s); }, "R", {0, 0, 0, 0, 0, 0}},
        {"DINT[2,3]: 198", [](auto &c) { return SetDINTArray(c, u"D"_s, u"DINT"_s, u"2"_s, u"3"_s, {}, {}, {}, u"Decimal"_s); }, "D", {0, 6, 192, 0, 0, 0}},
        {"REAL[5]", [](auto &c) { return SetREALArray(c, u"R"_s, u"REAL"_s, u"5"_s, {}, {}, {}, {}, u"Float"_s); }, "R", {0, 5, 0, 0, 0, 0}},
        {"BOOL[4]", [](auto &c) { return SetBOOLArray(c, u"B"_s, u"BOOL"_s, u"4"_s, {}, {}, {}, {}, u"Decimal"_s); }, "B", {0, 4, 0, 0, 0, 0}},
        {"COUNTER: 71", [](auto &c) { return SetRecordTag(c, RecordKind::Counter, u"Cnt"_s, u"COUNTER"_s, {}, {}, {}, {}, {}); }, "Cnt", {0, 7, 64, 0, 0, 0}},
        {"TIMER[2,3]: 420", [](auto &c) { return SetRecordTag(c, RecordKind::Timer, u"T"_s, u"TIMER"_s, u"2"_s, u"3"_s, {}, {}, {}); }, "T", {0, 6, 30, 384, 0, 0}},
        {"CONTROL[2]", [](auto &c) { return SetRecordTag(c, RecordKind::Control, u"C"_s, u"CONTROL"_s, u"2"_s, {}, {}, {}, {}); }, "C", {0, 2, 20, 128, 0, 0}},
        {"TIMER member: 69", [](auto &c) { return SetRecordMember(c, RecordKind::Timer, u"Mix"_s, u"Delay"_s, {}, {}, {}, {}, {}); }, "Mix", {0, 0, 5, 64, 0, 0}},
        {"CONTROL member", [](auto &c) { return SetRecordMember(c, RecordKind::Control, u"Mix"_s, u"Ctl"_s, {}, {}, {}, {}, {}); }, "Mix", {0, 0, 10, 64, 0, 0}},
        {"COUNTER[2] under U[1]: 144", [](auto &c) { return SetNestedRecordMember(c, RecordKind::Counter, u"U[1]"_s, u"Cnt"_s, u"2"_s, {}, {}, {}, {}); }, "U", {0, 0, 0, 2, 14, 128}},
        {"CONTROL[2,3,4] under U[1]", [](auto &c) { return SetNestedRecordMember(c, RecordKind::Control, u"U[1]"_s, u"Ctl"_s, u"2"_s, u"3"_s, u"4"_s, {}, {}); }, "U", {0, 0, 0, 24, 240, 1536}},
        {"single TIMER under U[1]", [](auto &c) { return SetNestedRecordMember(c, RecordKind::Timer, u"U[1]"_s, u"T"_s, {}, {}, {}, {}, {}); }, "U", {0, 0, 0, 5, 64, 0}},
        {"blanks around extents", [](auto &c) { return SetINTArray(c, u"I"_s, u"INT"_s, u" 2 "_s, u" 1"_s, {}, {}, {}, u"Decimal"_s); }, "I", {0, 2, 32, 0, 0, 0}},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, since several cases use the same tag names and their rows
        // would add up.
        RowsFixture f;
        EXPECT_OK(c.build(f.ctx));
        EXPECT_EQ(f.levelCounts(QString::fromLatin1(c.root)), c.levels);
        f.expectKeysOfTheirChains();
    }
}

// The count by level a large build decides on its indexes by is what the
// builder writes on each level.
TEST(TagRows, CountsByLevelAreTheRowsWritten)
{
    // A spec put together by hand instead of by a named builder. In these cases an element has
    // either bits of its own or a member table, and REAL has neither.
    struct SpecCase {
        const char *name;
        QStringList anchor;
        QList<int> dims;
        int bits;
        const MemberTable *members;
        std::array<std::int64_t, 6> levels;
    };
    // The number of anchor paths sets the level of the first rows: with D alone they start on
    // level 1, with D and D[1] on level 2.
    const SpecCase cases[] = {
        {"single DINT", {u"D"_s}, {}, 32, nullptr, {0, 32, 0, 0, 0, 0}},
        {"DINT[2,3]", {u"D"_s}, {2, 3}, 32, nullptr, {0, 6, 192, 0, 0, 0}},
        {"REAL[5]", {u"D"_s}, {5}, 0, nullptr, {0, 5, 0, 0, 0, 0}},
        {"single TIMER", {u"D"_s}, {}, 0, &timerMembers(), {0, 5, 64, 0, 0, 0}},
        {"COUNTER[2,3]", {u"D"_s}, {2, 3}, 0, &counterMembers(), {0, 6, 42, 384, 0, 0}},
        {"CONTROL[2] under D[1]", {u"D"_s, u"D[1]"_s}, {2}, 0, &controlMembers(), {0, 0, 2, 20, 128, 0}},
    };
    for (const SpecCase &c : cases) {
        SCOPED_TRACE(c.name);
        RowsFixture f;
        RowBuildSpec spec;
        spec.scope = kControllerScope;
        spec.anchor = c.anchor;
        spec.aliasBase = c.anchor.last();
        spec.dims = c.dims;
        // The type text is only roughly matched to the case, as with DINT for REAL[5]. The number
        // of rows follows from dims, bits and members, not from this name.
        spec.elementType = c.members ? u"TIMER"_s : u"DINT"_s;
        spec.bits = c.bits;
        spec.members = c.members;
        // Counted before anything is built, and both the count and the written rows are held
        // against the same literal numbers, so a mistake shared by the two would still show.
        EXPECT_EQ(rowCountsByLevel(spec), c.levels);
        EXPECT_OK(buildRows(f.writer, spec));
        EXPECT_EQ(f.levelCounts(u"D"_s), c.levels);
    }
}

// The rows of each kind of tag, column by column, in the order written.
TEST(TagRows, GoldenRows)
{
    // One fixture serves every section, which is why each section clears it first.
    RowsFixture f;
    QStringList dump;
    auto section = [&](const char *title, const std::function<Status(TagRowsContext &)> &build) {
        f.clear();
        const Status s = build(f.ctx);
        // ASSERT_TRUE leaves just this lambda. Later sections still run, and the failed one is
        // missing from the dump.
        ASSERT_TRUE(s.ok) << title << ": " << s.error.toStdString();
        dump << QStringLiteral("# %1").arg(QLatin1String(title)) << f.dumpBelow();
    };
    section("SINT S", [](auto &c) { return SetSINTArray(c, u"S"_s, u"SINT"_s, {}, {}, {}, {}, {}, u"Decimal"_s); });
    section("DINT[2,3] D", [](auto &c) { return SetDINTArray(c, u"D"_s, u"DINT"_s, u"2"_s, u"3"_s, {}, {}, {}, u"Hex"_s); });
    section("REAL[5] R", [](auto &c) { return SetREALArray(c, u"R"_s, u"REAL"_s, u"5"_s, {}, {}, {}, {}, u"Float"_s); });
    section("BOOL[4] B", [](auto &c) { return SetBOOLArray(c, u"B"_s, u"BOOL"_s, u"4"_s, {}, {}, {}, {}, u"Decimal"_s); });
    section("COUNTER Cnt", [](auto &c) { return SetRecordTag(c, RecordKind::Counter, u"Cnt"_s, u"COUNTER"_s, {}, {}, {}, {}, {}); });
    section("TIMER[2,3] T", [](auto &c) { return SetRecordTag(c, RecordKind::Timer, u"T"_s, u"TIMER"_s, u"2"_s, u"3"_s, {}, {}, {}); });
    section("TIMER member Mix.Delay", [](auto &c) { return SetRecordMember(c, RecordKind::Timer, u"Mix"_s, u"Delay"_s, {}, {}, {}, {}, {}); });
    section("COUNTER[2] U[1].Cnt", [](auto &c) { return SetNestedRecordMember(c, RecordKind::Counter, u"U[1]"_s, u"Cnt"_s, u"2"_s, {}, {}, {}, {}); });
    section("CONTROL[2,3,4] U[1].Ctl", [](auto &c) { return SetNestedRecordMember(c, RecordKind::Control, u"U[1]"_s, u"Ctl"_s, u"2"_s, u"3"_s, u"4"_s, {}, {}); });
    // Alias sections fix the AliasFor and BaseTag text, including a target that carries the "(C)"
    // suffix.
    section("alias COUNTER[2] A of S(C), base B", [](auto &c) { return SetRecordTag(c, RecordKind::Counter, u"A"_s, u"COUNTER"_s, u"2"_s, {}, {}, u"S(C)"_s, u"B"_s); });
    section("alias SINT[2] AS of X, base Y", [](auto &c) { return SetSINTArray(c, u"AS"_s, u"SINT"_s, u"2"_s, {}, {}, u"X"_s, u"Y"_s, u"Decimal"_s); });
    // The dump is compared as one list of lines, so adding, removing or reordering a section
    // changes what the golden file has to hold.
    testing::expectGoldenLines(dump, fixturePath("golden_tagrows.txt"), u"golden_tagrows.actual.txt"_s);
}

// Alias columns name the row's own element, member and bit of the target,
// whatever the level; "(C)" stays last; the root is the tag's name however
// the parent path is written.
TEST(TagRows, AliasColumnsAndRoots)
{
    RowsFixture f;
    EXPECT_OK(SetRecordTag(f.ctx, RecordKind::Timer, u"T"_s, u"TIMER"_s, u"3"_s, {}, {}, u"S(C)"_s, u"B"_s));
    // The row's own part, [2].PRE.5, goes in before the "(C)" of the target, while the base tag B
    // has no such suffix and simply gets the part added.
    EXPECT_EQ(f.column(3, u"T[2].PRE.5"_s, u"AliasFor3"_s), QStringList{u"S[2].PRE.5(C)"_s});
    EXPECT_EQ(f.column(3, u"T[2].PRE.5"_s, u"BaseTag3"_s), QStringList{u"B[2].PRE.5"_s});
    EXPECT_EQ(f.column(1, u"T[1]"_s, u"AliasFor1"_s), QStringList{u"S[1](C)"_s});
    EXPECT_EQ(f.column(2, u"T[0].DN"_s, u"AliasFor2"_s), QStringList{u"S[0].DN(C)"_s});

    // For a member of a tag the alias names the other parent, so the member's name is added: Mix
    // becomes Mix.Delay.PRE. Without a base tag the column stays null.
    EXPECT_OK(SetRecordMember(f.ctx, RecordKind::Timer, u"Mix2"_s, u"Delay"_s, {}, {}, {}, u"Mix"_s, {}));
    EXPECT_EQ(f.column(2, u"Mix2.Delay.PRE"_s, u"AliasFor2"_s), QStringList{u"Mix.Delay.PRE"_s});
    EXPECT_EQ(f.column(3, u"Mix2.Delay.ACC.3"_s, u"AliasFor3"_s), QStringList{u"Mix.Delay.ACC.3"_s});
    EXPECT_EQ(f.column(3, u"Mix2.Delay.ACC.3"_s, u"BaseTag3"_s), QStringList{u"<null>"_s});

    // For a nested member the alias names the target of the member itself. Cnt is not added, only
    // the index and what lies below it: Y[2].ACC.31.
    EXPECT_OK(SetNestedRecordMember(f.ctx, RecordKind::Counter, u"U[1]"_s, u"Cnt"_s, u"3"_s, {}, {}, u"Y"_s, u"Z"_s));
    EXPECT_EQ(f.column(5, u"U[1].Cnt[2].ACC.31"_s, u"AliasFor5"_s), QStringList{u"Y[2].ACC.31"_s});
    EXPECT_EQ(f.column(4, u"U[1].Cnt[0].CU"_s, u"BaseTag4"_s), QStringList{u"Z[0].CU"_s});
    EXPECT_EQ(f.column(3, u"U[1].Cnt[1]"_s, u"AliasFor3"_s), QStringList{u"Y[1]"_s});

    EXPECT_OK(SetNestedRecordMember(f.ctx, RecordKind::Timer, u"P.Sub"_s, u"Tm"_s, {}, {}, {}, {}, {}));
    // The parent is P.Sub, but the root column holds the tag's name, P, without the member path.
    EXPECT_EQ(f.column(3, u"P.Sub.Tm.PRE"_s, u"PrevCl0"_s), QStringList{u"P"_s});
    // The sort key is the chain of paths from the root down, joined by blanks. The bit number is
    // padded to two digits in the key, so that as text bit 2 sorts before bit 10.
    EXPECT_EQ(f.column(4, u"P.Sub.Tm.PRE.0"_s, u"Name4"_s), QStringList{u"P P.Sub P.Sub.Tm P.Sub.Tm.PRE P.Sub.Tm.PRE.00"_s});
    f.expectKeysOfTheirChains();
}

// Bad extents and too many rows are refused with the tag named, before any
// row is written.
TEST(TagRows, RefusedBeforeAnyRow)
{
    // says is a piece of the message that tells one refusal from another. The gap cases give a
    // later extent without the one before it. CONTROL[100,100,100] has valid extents, but a
    // million elements of 1 + 10 + 64 = 75 rows come to 75 million, far above the limit of
    // 2500000.
    const struct {
        const char *name;
        std::function<Status(TagRowsContext &)> build;
        const char *says;
    } cases[] = {
        {"32768", [](auto &c) { return SetDINTArray(c, u"D"_s, u"DINT"_s, u"32768"_s, {}, {}, {}, {}, {}); }, "32768"},
        {"zero", [](auto &c) { return SetRecordTag(c, RecordKind::Timer, u"D"_s, u"TIMER"_s, u"0"_s, {}, {}, {}, {}); }, "1 to 32767"},
        {"gap", [](auto &c) { return SetINTArray(c, u"D"_s, u"INT"_s, {}, u"2"_s, {}, {}, {}, {}); }, "missing"},
        {"fraction", [](auto &c) { return SetRecordTag(c, RecordKind::Counter, u"D"_s, u"COUNTER"_s, u"2.5"_s, {}, {}, {}, {}); }, "2.5"},
        {"BOOL[4,2]", [](auto &c) { return SetBOOLArray(c, u"D"_s, u"BOOL"_s, u"4"_s, u"2"_s, {}, {}, {}, {}); }, "one dimension"},
        {"over the row limit", [](auto &c) { return SetRecordTag(c, RecordKind::Control, u"D"_s, u"CONTROL"_s, u"100"_s, u"100"_s, u"100"_s, {}, {}); }, "2500000"},
        {"nested gap", [](auto &c) { return SetNestedRecordMember(c, RecordKind::Control, u"D[0]"_s, u"C"_s, u"2"_s, {}, u"3"_s, {}, {}); }, "missing"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RowsFixture f;
        const Status s = c.build(f.ctx);
        EXPECT_FALSE(s.ok);
        // The nested case builds below D[0], and its message still has to start with the tag.
        EXPECT_TRUE(s.error.startsWith(u"Tag D"_s)) << s.error.toStdString();
        EXPECT_TRUE(s.error.contains(QLatin1String(c.says))) << s.error.toStdString();
        // The writer's own counter shows that no row was handed over at all, which an empty table
        // after a rollback would not prove.
        EXPECT_EQ(f.writer.rows(), 0);
    }
}

// A failure half-way is returned, and the caller's rollback leaves no row.
TEST(TagRows, AFailureHalfWayIsReturnedAndRolledBack)
{
    RowsFixture f;
    // The trigger lets the build fail at one bit in the middle of the array. In SQLite,
    // RAISE(ABORT) undoes the failing statement alone and keeps the transaction open, so the rows
    // before it stay until the caller rolls back.
    ASSERT_TRUE(f.db.exec(u"CREATE TRIGGER failHalfWay BEFORE INSERT ON Table03 WHEN NEW.Col3 = 'T[1].ACC.4' "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s)
                    .ok);
    {
        // Opened before the build and limited to this block. The count after the block depends on
        // the transaction having ended there.
        platform::db::Transaction tx(f.db);
        const Status s = SetRecordTag(f.ctx, RecordKind::Timer, u"T"_s, u"TIMER"_s, u"3"_s, {}, {}, {}, {});
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.error.contains(u"disk full"_s)) << s.error.toStdString();
        // One TIMER element is 1 + 5 + 64 = 70 rows, so a higher count proves that there was
        // something to roll back.
        EXPECT_GT(f.writer.rows(), 70);
    } // no commit: rolled back
    EXPECT_EQ(f.levelCounts(u"T"_s), (std::array<std::int64_t, 6>{}));
}

// Rows held back and written in batches land exactly as rows written one by
// one: every column, in the order written, on every level, with counts that
// leave part of a batch for the flush.
TEST(TagRowWriter, HeldRowsAreWrittenAsRowsWrittenOneByOne)
{
    // Writes the same 37 rows to whichever fixture it is given: 13 on level 1 and 24 on level 5,
    // interleaved, so that held rows of two tables are pending at the same time.
    const auto writeAll = [](RowsFixture &f) {
        for (int n = 0; n < 37; ++n) {
            TagRow row;
            row.level = n % 3 == 0 ? 1 : 5;
            row.path = QStringLiteral("T.M%1").arg(n);
            row.scope = n % 2 ? kControllerScope : u"MainProgram"_s;
            // A row needs as many ancestors as its level, root first: T alone on level 1, T and
            // T.A1 to T.A4 on level 5.
            for (int a = 0; a < row.level; ++a)
                row.ancestors << (a == 0 ? u"T"_s : QStringLiteral("T.A%1").arg(a));
            row.dataType = u"DINT"_s;
            row.value = QString::number(n);
            // Style, child flag and alias are set at different intervals, so neighbouring rows
            // differ in which columns are null. A batch has to keep that apart row by row.
            if (n % 4 == 0)
                row.style = u"Hex"_s;
            // Limited to level 1 because level 5 takes no child flag; the misfit row below is
            // refused for having one.
            if (row.level == 1 && n % 2 == 0)
                row.hasTags = u"99"_s;
            if (n % 5 == 0)
                row.aliasFor = u"X"_s;
            const Status s = f.writer.write(row);
            EXPECT_TRUE(s.ok) << s.error.toStdString();
        }
    };
    RowsFixture oneByOne;
    writeAll(oneByOne);

    RowsFixture held;
    // Has to come before the first write, so that every row goes through the batches.
    held.writer.holdRows();
    writeAll(held);
    // Path, level and five ancestors are in order; the child flag on level 5 is what makes this
    // row unfit.
    TagRow misfit;
    misfit.level = 5;
    misfit.path = u"T.Bad"_s;
    misfit.ancestors = QStringList{u"T"_s, u"T.A1"_s, u"T.A2"_s, u"T.A3"_s, u"T.A4"_s};
    misfit.hasTags = u"99"_s;
    EXPECT_FALSE(held.writer.write(misfit).ok); // refused at once, held or not
    // Writes what is left of the last batch and ends the holding. Reading the tables before this
    // could miss rows.
    EXPECT_OK(held.writer.flush());
    EXPECT_FALSE(held.writer.holding());

    // The refused row is not counted.
    EXPECT_EQ(held.writer.rows(), 37);
    EXPECT_EQ(held.dumpBelow(), oneByOne.dumpBelow());
}

TEST(CheckTagType, ReadsEverySpellingAndRefusesWhatCannotBeBuilt)
{
    const struct {
        const char *text;
        const char *base;
        QList<int> dims;
        // The rows the tag would get, elements included: DINT[10] is 10 x (1 + 32) = 330. Recipe
        // is not a built-in type, so it is accepted with 0 rows. A blank may separate extents, as
        // in REAL[2 3], but may not stand before the bracket.
        std::int64_t rows; // -1: refused
    } cases[] = {
        {"DINT", "DINT", {}, 32},
        {"DINT[10]", "DINT", {10}, 330},
        {"TIMER[2,3,4]", "TIMER", {2, 3, 4}, 24 * 70},
        {"DINT[2, 3, 4]", "DINT", {2, 3, 4}, 24 * 33},
        {"REAL[2 3]", "REAL", {2, 3}, 6},
        {"DINT [5]", "", {}, -1},
        {"TIMER\t[2]", "", {}, -1},
        {"BOOL[4]", "BOOL", {4}, 4},
        {"Recipe[3]", "Recipe", {3}, 0},
        {"DINT[0]", "", {}, -1},
        {"DINT[-1]", "", {}, -1},
        {"DINT[abc]", "", {}, -1},
        {"DINT[2.5]", "", {}, -1},
        {"DINT[,3]", "", {}, -1},
        {"DINT[]", "", {}, -1},
        {"DINT[1,2,3,4]", "", {}, -1},
        {"DINT[1 2 3 4]", "", {}, -1},
        {"BOOL[4,2]", "", {}, -1},
        {"DINT[32768]", "", {}, -1},
        {"CONTROL[100,100,100]", "", {}, -1},
        {"DINT[5", "", {}, -1},
        {"DINT[5]x", "", {}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const TagTypeCheck check = checkTagType(u"Tk"_s, QString::fromLatin1(c.text));
        if (c.rows < 0) {
            EXPECT_FALSE(check.status.ok);
            EXPECT_TRUE(check.status.error.startsWith(u"Tag Tk: "_s)) << check.status.error.toStdString();
            // A refused type is checked for its message alone; base and dims are left empty in
            // those cases.
            continue;
        }
        EXPECT_TRUE(check.status.ok) << check.status.error.toStdString();
        EXPECT_EQ(check.base, QString::fromLatin1(c.base));
        EXPECT_EQ(check.dims, c.dims);
        EXPECT_EQ(check.rows, c.rows);
    }
    // The longest one-dimensional array of the record with the most rows per element: 32767 x 75 =
    // 2457525, just within the limit.
    EXPECT_LE(checkTagType(u"Tk"_s, u"CONTROL[32767]"_s).rows, kTagRowLimit);
    // Blanks around the whole text are dropped before it is quoted, while the one before the
    // bracket is kept and explained.
    EXPECT_EQ(checkTagType(u"Tk"_s, u" DINT [5] "_s).status.error,
              u"Tag Tk: the data type \"DINT [5]\" has a blank before \"[\", which leaves no data type; write its "
              "dimensions right after it, as in DINT[5]"_s);
}

} // namespace
} // namespace varnholt
