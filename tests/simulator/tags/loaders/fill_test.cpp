// The loaders' behaviour case by case, beyond the golden dump.

#include "tests/support/fillfixture.h"
#include "tests/support/stagingbuilder.h"

#include "simulator/tags/db/lookups.h"

#include "platform/clock/busyanswer.h"

namespace varnholt {
namespace {

using testing::FillFixture;
using testing::StagingBuilder;

// The array's 40000 elements are more than a signed 16-bit number can count (32767), so a count or
// subscript kept in that width would wrap before the end. The cells picked below therefore sit on
// both sides of that point: at 32768, at 39999 and in the tag after the array.
TEST(FillTables, BigArrayLoadsPastSixteenBitCounts)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.array(u"Big"_qs, u"DINT"_qs, u"40000"_qs, u"Decimal"_qs, kControllerScope);
    // The value of an element is its own subscript, so the bits expected under any path can be
    // worked out from the path: Big[32768] must have bit 15 set and bit 14 clear.
    for (int i = 0; i < 40000; ++i)
        b.element(2, u'[' + QString::number(i) + u']', QString::number(i));
    // A tag behind the array shows that the loaders find the next record after 40000 elements. Its
    // value 3 is 2#11, which is why After.1 must read 1.
    b.scalar(u"After"_qs, u"DINT"_qs, u"Decimal"_qs, u"3"_qs, kControllerScope);
    DescrsToProgAttrs(f.staging, {}, {});

    const FillReport report = FillTables(f.ctx);
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
    EXPECT_EQ(f.count(1), 40000 + 32); // the elements and the bits of After
    // An element of a DINT array is a level-1 row and its bits are on level 2, whereas the bits of
    // the plain DINT After are already on level 1. That gives 1,280,000 rows here and none from
    // After.
    EXPECT_EQ(f.count(2), 40000 * 32);
    // The total alone would still be right if the last bits hung on the wrong element, so the
    // parent column is checked as well.
    EXPECT_EQ(f.count(2, u"PrevCol1 = 'Big[39999]'"_qs), 32);
    // Every element has its 32 bits, the last ones included: 39999 is
    // 2#1001_1100_0011_1111, 32768 only bit 15.
    const struct {
        int level;
        const char *path;
        const char *column;
        const char *expected;
    } cells[] = {
        {0, "Big", "DataType0", "DINT[40000]"},
        {0, "Big", "HasTags0", "99"},
        {1, "Big[39999]", "Value1", "39999"},
        {1, "Big[39999]", "Name1", "Big Big[39999]"},
        {1, "Big[39999]", "HasTags1", "99"},
        {1, "After.1", "Value1", "1"},
        {2, "Big[39999].0", "Value2", "1"},
        {2, "Big[39999].6", "Value2", "0"},
        {2, "Big[39999].15", "Value2", "1"},
        {2, "Big[39999].31", "Name2", "Big Big[39999] Big[39999].31"},
        {2, "Big[32768].15", "Value2", "1"},
        {2, "Big[32768].14", "Value2", "0"},
    };
    // The expected value is a list of one entry, so a path that yields no row or two rows fails
    // here just as a wrong value does.
    for (const auto &c : cells)
        EXPECT_EQ(f.column(c.level, QString::fromLatin1(c.path), QString::fromLatin1(c.column)),
                  QStringList{QString::fromLatin1(c.expected)})
            << c.path << " " << c.column;
}

// The number of elements has to come from the records staged for the tag, not from its declared
// dimension. A structure and another array follow directly, so a walk that trusted the dimension
// would read their records as A[2] and A[3].
TEST(FillTable02, ElementBitsStopAtTheTagsOwnRecords)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    // Four elements declared, two staged: the walk must not take the next
    // tags' records for elements.
    b.array(u"A"_qs, u"SINT"_qs, u"4"_qs, u"Decimal"_qs, kControllerScope);
    b.element(2, u"[0]"_qs, u"1"_qs);
    b.element(2, u"[1]"_qs, u"2"_qs);
    b.structure(u"T"_qs, u"TIMER"_qs, kControllerScope);
    b.timerMembers(2, u"7"_qs, u"0"_qs, u"0"_qs);
    b.array(u"B"_qs, u"INT"_qs, u"1"_qs, u"Decimal"_qs, kControllerScope);
    b.element(2, u"[0]"_qs, u"-1"_qs);

    ASSERT_TRUE(FillTables(f.ctx).ok());
    // Two staged SINT elements of 8 bits make 16 rows; going by the four declared would make 32.
    EXPECT_EQ(f.count(2, u"PrevC0 = 'A'"_qs), 16);
    // In SQLite's LIKE the square brackets are plain characters, so this matches paths that really
    // begin with A[2]. GLOB, used further down, reads them as a character class.
    EXPECT_EQ(f.count(2, u"Col2 LIKE 'A[2]%'"_qs), 0);
    // The TIMER's first integer must still get its full 32 bits, which it would lose if its record
    // had been used up as an element of A.
    EXPECT_EQ(f.count(2, u"PrevCol1 = 'T.PRE'"_qs), 32);
    EXPECT_EQ(f.column(2, u"T.PRE.0"_qs, u"Value2"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(f.count(2, u"PrevC0 = 'B'"_qs), 16);
    // -1 in an INT has its 16 bits all set, so the highest one, bit 15, must read 1. It also shows
    // that B starts again at its own first record.
    EXPECT_EQ(f.column(2, u"B[0].15"_qs, u"Value2"_qs), QStringList{u"1"_qs});
}

// The second array has fewer dimensions than the first, so any subscript state left over from M
// would show up in the paths of V or in its number of bits.
TEST(FillTable02, OneDimensionalArrayAfterATwoDimensionalOne)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.array(u"M"_qs, u"SINT"_qs, u"2 2"_qs, u"Decimal"_qs, kControllerScope);
    for (const char *i : {"[0,0]", "[0,1]", "[1,0]", "[1,1]"})
        b.element(2, QString::fromLatin1(i), u"0"_qs);
    b.array(u"V"_qs, u"SINT"_qs, u"2"_qs, u"Decimal"_qs, kControllerScope);
    b.element(2, u"[0]"_qs, u"0"_qs);
    b.element(2, u"[1]"_qs, u"3"_qs);

    ASSERT_TRUE(FillTables(f.ctx).ok());
    EXPECT_EQ(f.column(2, u"M[1,1].7"_qs, u"PrevCol1"_qs), QStringList{u"M[1,1]"_qs});
    // The name column holds the chain of paths from the tag down, with subscripts padded to five
    // digits and the bit to two. Sorted as text, such names come out in number order: .07 before
    // .10, where .7 would come after it.
    EXPECT_EQ(f.column(2, u"M[1,1].7"_qs, u"Name2"_qs), QStringList{u"M M[00001, 00001] M[00001, 00001].07"_qs});
    // V[1] holds 3, which is 2#11, so bit 1 is set. Had the elements been mixed up, V[0] with its
    // 0 would give 0 here.
    EXPECT_EQ(f.column(2, u"V[1].1"_qs, u"Value2"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(f.count(2, u"PrevC0 = 'V'"_qs), 16);
}


// A file may give an array's elements out of order: each element's bits hang
// on the element its record names, never on the one its place counts to. A
// member of an element keeps the comment the file gave it, which the save
// writes back from this row.
TEST(FillTable02, ElementBitsFollowTheRecordsSubscriptAndMembersKeepTheirComments)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    // The values 1, 2 and 4 have a single bit set each, at places 0, 1 and 2, so a set bit tells
    // which record it came from. Counting by place would put the first record's 1 on A[0] and make
    // A[0].0 read 1, where 0 is expected.
    b.array(u"A"_qs, u"SINT"_qs, u"3"_qs, u"Decimal"_qs, kControllerScope);
    b.element(2, u"[2]"_qs, u"1"_qs);
    b.element(2, u"[0]"_qs, u"2"_qs);
    b.element(2, u"[1]"_qs, u"4"_qs);
    b.array(u"T"_qs, u"TIMER"_qs, u"1"_qs, {}, kControllerScope);
    b.element(2, u"[0]"_qs, kStructValue);
    b.timerMembers(3, u"5"_qs, u"0"_qs, u"0"_qs);
    // The record is addressed by counting back from the end of the staging records and has to be
    // the PRE member of T[0], as the last check reads the comment there. A record staged between
    // the timer members and this line would move the comment to another member.
    f.staging.TagData2[f.staging.upperBound() - 5].MemberDescription = u"fill time"_qs;

    ASSERT_TRUE(FillTables(f.ctx).ok());
    struct Bit {
        const char *path;
        const char *value;
    };
    for (const Bit &e : {Bit{"A[2].0", "1"}, Bit{"A[0].1", "1"}, Bit{"A[0].0", "0"}, Bit{"A[1].2", "1"},
                         Bit{"A[1].1", "0"}}) {
        SCOPED_TRACE(e.path);
        EXPECT_EQ(f.column(2, QString::fromLatin1(e.path), u"Value2"_qs), QStringList{QString::fromLatin1(e.value)});
    }
    EXPECT_EQ(f.column(2, u"T[0].PRE"_qs, u"Description2"_qs), QStringList{u"fill time"_qs});
}
// The records write the subscripts with a blank after the comma. The path must drop it, since
// parents and children are joined by path text, while the name keeps it and pads the numbers.
TEST(FillTables, ElementPathsInTheCanonicalForm)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.array(u"M"_qs, u"INT"_qs, u"1 2"_qs, u"Decimal"_qs, kControllerScope);
    b.element(2, u"[0, 0]"_qs, u"1"_qs);
    b.element(2, u"[0, 1]"_qs, u"2"_qs);
    ASSERT_TRUE(FillTables(f.ctx).ok());
    // The rows come back in the order they were inserted, so rows[1] is the second element staged,
    // [0, 1].
    const auto rows = f.db.query(u"SELECT Col1, Name1 FROM Table01 ORDER BY rowid"_qs);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.rows[1][u"Col1"], u"M[0,1]");
    EXPECT_EQ(rows.rows[1][u"Name1"], u"M M[00000, 00001]");
    const auto bits = f.db.query(u"SELECT PrevCol1 FROM Table02 WHERE Col2 = 'M[0,1].1'"_qs);
    ASSERT_EQ(bits.size(), 1u);
    EXPECT_EQ(bits.rows[0][u"PrevCol1"], u"M[0,1]");
}

// Each level of nesting moves the rows one table down: the elements of U on level 1, their members
// on level 2, the elements of Grid on level 3. The marker given to the builder (2, 3, 4) is one
// more than the level of the row.
TEST(FillTable01, TwoDimensionalMemberArrayInsideArrayElements)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.array(u"U"_qs, u"Pack"_qs, u"2"_qs, {}, kControllerScope);
    // Both elements of U carry the same members, so the checks on U[1] also show that the walk got
    // out of the first Grid and back to the next element.
    for (int e = 0; e < 2; ++e) {
        b.element(2, u'[' + QString::number(e) + u']', {});
        b.memberArray(3, u"Grid"_qs, u"DINT"_qs, u"2 3"_qs, u"Decimal"_qs, {});
        for (int n = 0; n < 6; ++n)
            b.element(4, QStringLiteral("[%1,%2]").arg(n / 3).arg(n % 3), QString::number(n));
        b.member(3, u"Tail"_qs, u"REAL"_qs, u"Float"_qs, u"2.0"_qs);
    }
    ASSERT_TRUE(FillTables(f.ctx).ok());
    // U[0] and U[1] and nothing more: a third row would mean that a Grid element or a member was
    // taken for an element of U.
    EXPECT_EQ(f.count(1), 2);
    EXPECT_EQ(f.column(1, u"U[1]"_qs, u"PrevCol0"_qs), QStringList{u"U"_qs});
    EXPECT_EQ(f.column(2, u"U[1].Grid"_qs, u"DataType2"_qs), QStringList{u"DINT[2,3]"_qs});
    EXPECT_EQ(f.column(2, u"U[1].Tail"_qs, u"Value2"_qs), QStringList{u"2.0"_qs});
    // The value is the running number n, and n = 5 gives the subscripts 5 / 3 = 1 and 5 % 3 = 2.
    EXPECT_EQ(f.column(3, u"U[1].Grid[1,2]"_qs, u"Value3"_qs), QStringList{u"5"_qs});
    EXPECT_EQ(f.column(3, u"U[1].Grid[1,2]"_qs, u"PrevCol2"_qs), QStringList{u"U[1].Grid"_qs});
}

// Two tags share a name in different scopes, and one of them has members. A flag set by name alone
// would also mark the BOOL, which then could be opened onto nothing.
TEST(FillTables, ChildFlagsFollowPathAndScope)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.scalar(u"Same"_qs, u"BOOL"_qs, u"Decimal"_qs, u"0"_qs, kControllerScope);
    b.structure(u"Same"_qs, u"TIMER"_qs, u"MainProgram"_qs);
    b.timerMembers(2, u"1"_qs, u"0"_qs, u"0"_qs);
    ASSERT_TRUE(FillTables(f.ctx).ok());
    EXPECT_EQ(f.count(0, u"Tagname = 'Same' AND HasTags0 = '99'"_qs), 1);
    EXPECT_EQ(f.count(0, u"Tagname = 'Same' AND ProgName0 = 'CONTRFLAGX45BZ' AND HasTags0 IS NULL"_qs), 1);
    // The level-1 DINT members get the flag from their bit rows.
    EXPECT_EQ(f.column(1, u"Same.PRE"_qs, u"HasTags1"_qs), QStringList{u"99"_qs});
    // DN is a BOOL and has no bit rows, so its flag stays Null, which the fixture shows as the
    // text expected here.
    EXPECT_EQ(f.column(1, u"Same.DN"_qs, u"HasTags1"_qs), QStringList{u"<null>"_qs});
}

// Rows written straight into the tables, so a parent's flag comes from the
// child marks alone and not from its type.
TEST(MarkChildRows, FlagsEveryParentOfItsOwnScopeAndNothingElse)
{
    FillFixture f;
    const QString p = u"MainProgram"_qs, c = kControllerScope;
    struct Parent {
        const char *name;
        int level;
        QString path, scope, flag; // flag: the row's own, "" for Null
        bool parent;               // a row one level down names it in its scope
    };
    // Each entry is a row to insert and at the same time what to expect of it. The parent field
    // must agree with the child() calls below: whoever adds a child there has to set it here.
    const Parent rows[] = {
        {"unflagged level-0 parent", 0, u"Lone"_qs, p, {}, true},
        {"same name, other scope, no child", 0, u"Lone"_qs, c, {}, false},
        {"a flag of its own is replaced", 0, u"Odd"_qs, p, u"7"_qs, true},
        {"already flagged and childless stays", 0, u"Kept"_qs, p, u"99"_qs, false},
        {"parent named in another spelling", 1, u"Arr[1,2]"_qs, p, {}, true},
        {"child only in another scope", 1, u"Arr[1,3]"_qs, p, {}, false},
        {"level-3 parent", 3, u"Deep.A.B.C"_qs, c, {}, true},
    };
    for (const Parent &r : rows) {
        const TagTable &t = tagTable(r.level);
        // An empty flag is bound as a real SQL Null and not as empty text, because Null is what an
        // unflagged row of these tables holds.
        const platform::db::Value flag = r.flag.isEmpty() ? platform::db::Value(nullptr) : platform::db::Value(r.flag);
        // Table and column names cannot be bound as SQL parameters, so they are put into the text
        // from the level's TagTable, and the row's values are bound.
        ASSERT_TRUE(f.db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?1, ?2, ?3)")
                                  .arg(t.table, t.pathColumn, t.column(u"ProgName"), t.column(u"HasTags")),
                              {r.path, r.scope, flag}));
    }
    // Writes a row at the given level whose parent column names a path one level up. The parent's
    // spelling is taken as passed, so a test can name it differently from the parent row itself.
    const auto child = [&](int level, const QString &parent, const QString &scope) {
        const TagTable &t = tagTable(level);
        ASSERT_TRUE(f.db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?1, ?2, ?3)")
                                  .arg(t.table, t.pathColumn, t.parentColumn(), t.column(u"ProgName")),
                              {parent + u".X"_qs, parent, scope}));
    };
    child(1, u"Lone"_qs, p);
    child(1, u"Odd"_qs, p);
    // The parent row is spelled Arr[1,2]; here it differs in case and in the blank after the
    // comma. The flag must reach it all the same.
    child(2, u"arr[1, 2]"_qs, p);
    // The same path exists as a parent in MainProgram, but this child is in the controller scope,
    // so that parent must stay unflagged.
    child(2, u"Arr[1,3]"_qs, c);
    child(4, u"Deep.A.B.C"_qs, c);

    ASSERT_TRUE(MarkChildRows(f.db));
    for (const Parent &r : rows) {
        const TagTable &t = tagTable(r.level);
        const auto got = f.db.query(QStringLiteral("SELECT %1 AS flag FROM %2 WHERE %3 = ?1 AND %4 = ?2")
                                        .arg(t.column(u"HasTags"), t.table, t.pathColumn, t.column(u"ProgName")),
                                    {r.path, r.scope});
        ASSERT_EQ(got.size(), 1u) << r.name;
        // Marking adds flags and takes none away: a row with a child ends at 99 whatever it held
        // before (Odd had 7), and a row without one keeps its own value, even a 99.
        const QString expected = r.parent ? u"99"_qs : r.flag;
        EXPECT_EQ(got.rows.front()[u"flag"].toStdString(), expected.toStdString()) << r.name;
    }
}

// A fill may change the indexes while it runs as long as they are back, with the same definition,
// when it returns.
TEST(FillTables, KeepsTheIndexesOfTheLevelTables)
{
    FillFixture f;
    // Sorting by name lets the two lists be compared position by position.
    const QString indexes = u"SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"_qs;
    const auto before = f.db.query(indexes);
    // Without any index at the start the comparison below would pass without having checked a
    // thing.
    ASSERT_FALSE(before.empty());
    StagingBuilder b(f.staging);
    b.scalar(u"X"_qs, u"DINT"_qs, u"Decimal"_qs, u"1"_qs, kControllerScope);
    ASSERT_TRUE(FillTables(f.ctx).ok());
    const auto after = f.db.query(indexes);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after.rows[i][u"sql"], before.rows[i][u"sql"]);
}

// An open fills a large project's tables for most of a second: under its
// BusyAnswer the fill answers the window as it goes, between rows and from
// inside its long statements (the connection refusing the answer's use of
// it there), and fills the same rows.
TEST(FillTables, UnderAnOpensBusyAnswerAnswersTheWindowAsItGoesAndFillsTheSame)
{
    // Both fixtures are staged by the same function, so a difference in the dumps can come from
    // the answering alone. The 1500 DINTs have 48000 bits on level 1, which is what makes the fill
    // long enough to be interrupted often.
    const auto stage = [](FillFixture &f) {
        StagingBuilder b(f.staging);
        for (int i = 0; i < 1500; ++i)
            b.scalar(u"Count"_qs + QString::number(i), u"DINT"_qs, u"Decimal"_qs, QString::number(i), kControllerScope);
        DescrsToProgAttrs(f.staging, {}, {});
    };
    FillFixture plain;
    stage(plain);
    ASSERT_TRUE(FillTables(plain.ctx).ok());

    FillFixture opened;
    stage(opened);
    int answers = 0;
    int duringAStatement = 0;
    {
        // The object goes out of scope with the block, before the dumps are made, so their own
        // queries run without it.
        const platform::BusyAnswer busy(
            [&] {
                ++answers;
                // A query that is refused means that the connection was in the middle of a
                // statement when the answer came. That is how the two kinds of answer are told
                // apart.
                if (!opened.db.query(u"SELECT 1"_qs))
                    ++duringAStatement;
            },
            0);
        const FillReport report = FillTables(opened.ctx);
        ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
    }
    EXPECT_GT(answers, 100);
    // The count above could be reached by answers between rows alone; this asks for at least one
    // from inside a statement.
    EXPECT_GT(duringAStatement, 0);
    EXPECT_EQ(opened.dumpAll(), plain.dumpAll());
}

TEST(FillTables, ReportsAFailingLoaderAndRunsTheOthers)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.array(u"A"_qs, u"DINT"_qs, u"1"_qs, u"Decimal"_qs, kControllerScope);
    b.element(2, u"[0]"_qs, u"1"_qs);
    // The bits of A[0] belong in Table02, so with the table gone its loader has something to write
    // and must fail, while levels 0 and 1 can still be filled.
    ASSERT_TRUE(f.db.exec(u"DROP TABLE Table02"_qs).ok);

    const FillReport report = FillTables(f.ctx);
    EXPECT_FALSE(report.ok());
    ASSERT_EQ(report.errors().size(), 2) << report.errors().join(u'\n').toStdString(); // the loader and the marks
    EXPECT_TRUE(report.errors()[0].startsWith(u"Table02: "));
    EXPECT_EQ(f.count(0), 1);
    EXPECT_EQ(f.count(1), 1);
    // A failing loader does not undo the others: their rows are committed, and the caller learns
    // of the gap from the report's errors.
    EXPECT_TRUE(report.commit.ok);
}

// Zed is staged before Abe, so the order of the calls shows whether aliases are resolved by name
// or by record.
TEST(ResolveAliases, InNameOrderWithTheAliasScopeAndCutsControllerMarks)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.scalar(u"Level"_qs, u"REAL"_qs, u"Float"_qs, u"1.0"_qs, kControllerScope);
    auto z = b.add();
    z.t.Name = u"Zed"_qs;
    z.t.TagType = u"Alias"_qs;
    z.t.AliasFor = u"Level(C)"_qs;
    z.u.Scope = u"P1"_qs;
    auto a = b.add();
    a.t.Name = u"Abe"_qs;
    a.t.TagType = u"Alias"_qs;
    a.t.AliasFor = u"Level"_qs;
    a.u.Scope = kControllerScope;

    ASSERT_TRUE(FillTables(f.ctx).ok());
    ASSERT_EQ(f.aliases.aliasCalls.size(), 2u);
    EXPECT_EQ(f.aliases.aliasCalls[0].alias, u"Abe");
    EXPECT_EQ(f.aliases.aliasCalls[0].scope, kControllerScope);
    EXPECT_EQ(f.aliases.aliasCalls[1].alias, u"Zed");
    // The resolver is handed the target with its controller mark; the mark is cut in the symbol
    // list and in the staging record, as checked below.
    EXPECT_EQ(f.aliases.aliasCalls[1].target, u"Level(C)");
    EXPECT_EQ(f.aliases.aliasCalls[1].scope, u"P1");
    ASSERT_EQ(f.aliases.Symbols.size(), 2u);
    // Symbols begins with Zed although Abe was resolved first, so this list does not follow the
    // order of the alias calls.
    EXPECT_EQ(f.aliases.Symbols[0], std::make_pair(u"Zed"_qs, u"Level"_qs));
    EXPECT_EQ(f.staging.TagData[2].AliasFor, u"Level"); // cut in the staging record too
}

// Level-5 rows left at open would reappear under a later tag of the same name.
TEST(DelTables, EmptiesEveryLevelTable05Included)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.scalar(u"X"_qs, u"DINT"_qs, u"Decimal"_qs, u"1"_qs, kControllerScope);
    IOTags(f.staging);
    ASSERT_TRUE(FillTables(f.ctx).ok());
    // The row is written straight into the table, so that level 5 has something to delete whatever
    // the loaders made of the staged records.
    ASSERT_TRUE(f.db.exec(u"INSERT INTO Table05 (Col5) VALUES ('U[1].T[2].PRE.5')"_qs).ok);
    ASSERT_GT(f.count(2), 0);

    ASSERT_TRUE(DelTables(f.db).ok);
    for (int level = 0; level <= 5; ++level)
        EXPECT_EQ(f.count(level), 0) << level;
}

// The tables are emptied from level 0 upwards. With Table01 missing, Table00 is already empty and
// stays so, and Table02 is not reached and keeps the 32 bits of A[0].
TEST(DelTables, StopsAtTheFirstFailingTable)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.array(u"A"_qs, u"DINT"_qs, u"1"_qs, u"Decimal"_qs, kControllerScope);
    b.element(2, u"[0]"_qs, u"1"_qs);
    ASSERT_TRUE(FillTables(f.ctx).ok());
    ASSERT_TRUE(f.db.exec(u"DROP TABLE Table01"_qs).ok);
    const auto status = DelTables(f.db);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.error.contains(u"Table01"));
    EXPECT_EQ(f.count(0), 0);
    EXPECT_GT(f.count(2), 0);
}

// Numbering goes on from the highest number in use: after 41, X gets 42 and Y 43, and the counter
// is left at 43 for the next load.
TEST(FillTable00, TagNumbersContinueAcrossLoads)
{
    FillFixture f;
    f.sim.HighestTagNo = 41;
    StagingBuilder b(f.staging);
    b.scalar(u"X"_qs, u"BOOL"_qs, u"Decimal"_qs, u"1"_qs, kControllerScope);
    b.scalar(u"Y"_qs, u"REAL"_qs, u"Float"_qs, u"0.0"_qs, kControllerScope);
    ASSERT_TRUE(FillTables(f.ctx).ok());
    EXPECT_EQ(f.column(0, u"Y"_qs, u"TagNo"_qs), QStringList{u"43"_qs});
    EXPECT_EQ(f.sim.HighestTagNo, 43);
    // Neither a BOOL nor a REAL is broken into bits, so there are no rows below the two tags.
    EXPECT_EQ(f.count(1), 0);
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

using testing::FillFixture;
using testing::StagingBuilder;

// Member arrays below a structure member, in both record forms: the array's
// own record followed by its elements one marker deeper, and the record that
// carries the array with its first element.
void stageNestedMemberArrays(StagingRecords &staging)
{
    StagingBuilder b(staging);
    b.structure(u"Outer"_qs, u"Box"_qs, kControllerScope);
    b.member(2, u"Inner"_qs, u"Core"_qs, {}, kStructValue);
    // Stages two members of Inner in one call, the array Arr and the timer Tm; the rows expected
    // later name both, with 10 as the timer's PRE.
    b.levelTimerArray(3, u"4"_qs, u"10"_qs, u"0"_qs);

    b.structure(u"Outer2"_qs, u"Box"_qs, kControllerScope);
    b.member(2, u"Inner"_qs, u"Core"_qs, {}, kStructValue);
    auto first = b.memberArray(3, u"Arr"_qs, u"DINT"_qs, u"3"_qs, u"Hex"_qs, u"1"_qs);
    // The index makes this the combined form: the record stands for the array and for its element
    // [0], with the value 1. No record for [0] follows, so the next one is [1].
    first.u.Index = u"[0]"_qs;
    b.element(4, u"[1]"_qs, u"2"_qs);
    b.element(4, u"[2]"_qs, u"3"_qs);

    // One structure deeper than Outer, so the array's row is on level 3 and its elements on level
    // 4, which another loader has to fill.
    b.structure(u"Q"_qs, u"Deep"_qs, kControllerScope);
    b.member(2, u"A"_qs, u"Box"_qs, {}, kStructValue);
    b.member(3, u"B"_qs, u"Core"_qs, {}, kStructValue);
    b.memberArray(4, u"Arr4"_qs, u"INT"_qs, u"2"_qs, u"Decimal"_qs, kStructValue);
    b.element(5, u"[0]"_qs, u"5"_qs);
    b.element(5, u"[1]"_qs, u"-1"_qs);
    // A plain member after the array's elements shows that the walk returns to the members of B
    // once the elements are done.
    b.member(4, u"After"_qs, u"SINT"_qs, u"Decimal"_qs, u"3"_qs);

    b.structure(u"Q2"_qs, u"Deep"_qs, kControllerScope);
    b.member(2, u"A"_qs, u"Box"_qs, {}, kStructValue);
    b.member(3, u"B"_qs, u"Core"_qs, {}, kStructValue);
    auto deep = b.memberArray(4, u"Arr4"_qs, u"INT"_qs, u"2"_qs, u"Decimal"_qs, u"7"_qs);
    deep.u.Index = u"[0]"_qs;
    b.element(5, u"[1]"_qs, u"8"_qs);

    // The combined form as a member of the tag itself.
    b.structure(u"Station"_qs, u"Cell"_qs, kControllerScope);
    // Number members a file declares without a radix.
    b.member(2, u"Plain"_qs, u"DINT"_qs, {}, u"4"_qs);
    // The style then has to come from the data type: Float is expected for this REAL and Decimal
    // for the DINT before it.
    b.member(2, u"Ratio"_qs, u"REAL"_qs, {}, u"2.5"_qs);
    auto counts = b.memberArray(2, u"Counts"_qs, u"DINT"_qs, u"3"_qs, u"Decimal"_qs, u"11"_qs);
    counts.u.Index = u"[0]"_qs;
    b.element(3, u"[1]"_qs, u"22"_qs);
    b.element(3, u"[2]"_qs, u"33"_qs);

    // The combined form inside an array element.
    b.array(u"U"_qs, u"Pack"_qs, u"1"_qs, {}, kControllerScope);
    b.element(2, u"[0]"_qs, {});
    auto grid = b.memberArray(3, u"Grid"_qs, u"DINT"_qs, u"2"_qs, u"Decimal"_qs, u"4"_qs);
    grid.u.Index = u"[0]"_qs;
    b.element(4, u"[1]"_qs, u"5"_qs);
}

TEST(FillTables, MemberArraysBelowStructureMembersGetElementRowsOnly)
{
    FillFixture f;
    stageNestedMemberArrays(f.staging);
    const FillReport report = FillTables(f.ctx);
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();

    struct Expected {
        int level;
        const char *path;
        const char *type;
        const char *style;
        const char *value;
    };
    // On levels 1 and 2 the array's own row has an empty value; on level 3 it reads {...} in both
    // record forms, even for Q2, whose record carries 7. The 7 must turn up on Arr4[0] instead.
    const Expected rows[] = {
        {2, "Outer.Inner.Arr", "DINT[3]", "Decimal", ""},
        {3, "Outer.Inner.Arr[0]", "DINT", "Decimal", "1"},
        {3, "Outer.Inner.Arr[2]", "DINT", "Decimal", "3"},
        {3, "Outer.Inner.Tm.PRE", "DINT", "Decimal", "10"},
        {2, "Outer2.Inner.Arr", "DINT[3]", "Hex", ""},
        {3, "Outer2.Inner.Arr[0]", "DINT", "Hex", "1"},
        {3, "Outer2.Inner.Arr[2]", "DINT", "Hex", "3"},
        {3, "Q.A.B.Arr4", "INT[2]", "Decimal", "{...}"},
        {4, "Q.A.B.Arr4[0]", "INT", "Decimal", "5"},
        {4, "Q.A.B.Arr4[1]", "INT", "Decimal", "-1"},
        {4, "Q.A.B.After.7", "BOOL", "Decimal", "0"},
        {3, "Q2.A.B.Arr4", "INT[2]", "Decimal", "{...}"},
        {4, "Q2.A.B.Arr4[0]", "INT", "Decimal", "7"},
        {4, "Q2.A.B.Arr4[1]", "INT", "Decimal", "8"},
        // The array's own row holds no value: the record's is its first
        // element's.
        {1, "Station.Plain", "DINT", "Decimal", "4"},
        {1, "Station.Ratio", "REAL", "Float", "2.5"},
        {1, "Station.Counts", "DINT[3]", "Decimal", ""},
        {2, "Station.Counts[0]", "DINT", "Decimal", "11"},
        {2, "Station.Counts[2]", "DINT", "Decimal", "33"},
        {2, "U[0].Grid", "DINT[2]", "Decimal", ""},
        {3, "U[0].Grid[0]", "DINT", "Decimal", "4"},
        {3, "U[0].Grid[1]", "DINT", "Decimal", "5"},
    };
    for (const Expected &e : rows) {
        const QString path = QString::fromLatin1(e.path);
        SCOPED_TRACE(e.path);
        const QString n = QString::number(e.level);
        EXPECT_EQ(f.column(e.level, path, u"DataType"_qs + n), QStringList{QString::fromLatin1(e.type)});
        EXPECT_EQ(f.column(e.level, path, u"Style"_qs + n), QStringList{QString::fromLatin1(e.style)});
        EXPECT_EQ(f.column(e.level, path, u"Value"_qs + n), QStringList{QString::fromLatin1(e.value)});
    }

    // A lookup by path must also find an element this deep. It asks for [1], the element of this
    // array that the rows above leave out.
    TagLookupContext lookup{&f.db, kControllerScope, kControllerScope, {}};
    QString element = u"Outer.Inner.Arr[1]"_qs;
    EXPECT_EQ(LookUpValInDB(lookup, element), u"2");

    // No bit rows under an array path, no row of the combined record's
    // index on the structure, and no path with an empty name in it.
    for (int level = 1; level <= 4; ++level) {
        const QString col = tagTable(level).pathColumn;
        SCOPED_TRACE(level);
        // A bit row under an array would have a path such as Outer.Inner.Arr.5. One arg() fills
        // every %1 in the text, so the column is passed once.
        EXPECT_EQ(f.count(level, QStringLiteral("%1 GLOB '*Arr.[0-9]*' OR %1 GLOB '*Arr4.[0-9]*' OR %1 GLOB "
                                                "'*Grid.[0-9]*'").arg(col)), 0);
        // In GLOB a literal opening bracket has to be written as the class [[], so the last
        // pattern finds a dot followed directly by a subscript, as in Inner.[0].
        EXPECT_EQ(f.count(level, QStringLiteral("%1 GLOB '*.' OR %1 GLOB '*..*' OR %1 GLOB '*.[[]*'").arg(col)), 0);
        // If the combined record's index were put on the structure holding the array, paths such
        // as Outer2.Inner[0] would appear.
        EXPECT_EQ(f.count(level, QStringLiteral("%1 GLOB '*Inner[[]*' OR %1 GLOB '*.B[[]*'").arg(col)), 0);
    }
    EXPECT_EQ(f.count(3, u"PrevCol2 = 'Outer.Inner.Arr'"_qs), 3);
    EXPECT_EQ(f.count(4, u"PCol3 = 'Q.A.B.Arr4'"_qs), 2);
}

// An integer four levels below its tag (Q.A.B.Tm4.PRE, a TIMER's member
// inside nested structures) has its bits on level 5, as a level-3 integer
// has them on level 4: its row says it has members, and the tag views open
// it into them.
TEST(FillTable04, AnIntegerFourLevelsDownHasItsBitsOnLevelFive)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.structure(u"Q"_qs, u"Deep"_qs, kControllerScope);
    b.member(2, u"A"_qs, u"Box"_qs, {}, kStructValue);
    b.member(3, u"B"_qs, u"Core"_qs, {}, kStructValue);
    b.member(4, u"Tm4"_qs, u"TIMER"_qs, {}, kStructValue);
    // PRE is 40 and ACC is -1, so PRE has just bits 3 and 5 set (8 + 32) and ACC has every bit set
    // up to 31.
    b.timerMembers(5, u"40"_qs, u"-1"_qs, u"1"_qs);
    const FillReport report = FillTables(f.ctx);
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();

    EXPECT_EQ(f.column(4, u"Q.A.B.Tm4.PRE"_qs, u"HasTags4"_qs), QStringList{u"99"_qs});
    EXPECT_EQ(f.count(5, u"PCol4 = 'Q.A.B.Tm4.PRE'"_qs), 32);
    EXPECT_EQ(f.count(5, u"PCol4 = 'Q.A.B.Tm4.ACC'"_qs), 32);
    EXPECT_EQ(f.count(5, u"PCol4 = 'Q.A.B.Tm4.DN'"_qs), 0) << "a BOOL has no bits";
    const struct {
        const char *path, *column, *expected;
    } cells[] = {
        {"Q.A.B.Tm4.PRE.3", "Value5", "1"}, // 40 is 2#10_1000
        {"Q.A.B.Tm4.PRE.5", "Value5", "1"},
        {"Q.A.B.Tm4.PRE.4", "Value5", "0"},
        {"Q.A.B.Tm4.ACC.31", "Value5", "1"},
        {"Q.A.B.Tm4.PRE.31", "DataType5", "BOOL"},
        {"Q.A.B.Tm4.PRE.0", "PCol3", "Q.A.B.Tm4"},
        {"Q.A.B.Tm4.PRE.0", "Name5", "Q Q.A Q.A.B Q.A.B.Tm4 Q.A.B.Tm4.PRE Q.A.B.Tm4.PRE.00"},
    };
    // A level-5 row also keeps its grandparent's path, in PCol3, and its name repeats the whole
    // chain of paths from the tag down, with the bit padded to two digits.
    for (const auto &c : cells)
        EXPECT_EQ(f.column(5, QString::fromLatin1(c.path), QString::fromLatin1(c.column)),
                  QStringList{QString::fromLatin1(c.expected)})
            << c.path << " " << c.column;
}

// Unmarked records below an unmarked array element: the member array's
// elements (the product of its dimensions) are passed over, so only the
// array's own elements become rows. A countdown of 2 or 3 lets "[0,2]" in,
// one longer than 6 swallows the element "[1]".
TEST(FillTable01, MemberArrayElementsInsideUnmarkedElementsArePassedOver)
{
    FillFixture f;
    StagingBuilder b(f.staging);
    b.array(u"U"_qs, u"Pack"_qs, u"2"_qs, {}, kControllerScope);
    for (int e = 0; e < 2; ++e) {
        auto el = b.element(2, QStringLiteral("[%1]").arg(e), {});
        // With the marker cleared the depth no longer tells elements of U from elements of Grid.
        // What remains is the position: after the Grid record, 2 * 3 = 6 records belong to it.
        el.t.Depth.clear();
        auto grid = b.memberArray(2, u"Grid"_qs, u"DINT"_qs, u"2 3"_qs, u"Decimal"_qs, kStructValue);
        grid.t.Depth.clear();
        for (int n = 0; n < 6; ++n) {
            auto g = b.element(2, QStringLiteral("[%1,%2]").arg(n / 3).arg(n % 3), QString::number(n));
            g.t.Depth.clear();
        }
    }
    ASSERT_TRUE(FillTables(f.ctx).ok());
    const auto rows = f.db.query(u"SELECT Col1 FROM Table01 ORDER BY rowid"_qs);
    QStringList paths;
    for (const auto &row : rows.rows)
        paths << row[u"Col1"];
    // The whole list is compared, so an extra row, a missing one and a wrong order all fail.
    EXPECT_EQ(paths, (QStringList{u"U[0]"_qs, u"U[1]"_qs}));
}

} // namespace
} // namespace varnholt
