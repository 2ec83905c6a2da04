// Moving a tag's rows to its new name, and the existence checks: the rows
// come from the row builders, as the tag views write them.

#include "simulator/tags/definition/rehome.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/definition/tagexists.h"
#include "tests/simulator/tags/definition/rowsfixture.h"

#include <gtest/gtest.h>

#include <map>

namespace varnholt {
namespace {

using testing::RowsFixture;

const QString kProg = QStringLiteral("MainProgram");
const QString kCut = kCutMarkerName.toString();

struct RenameFixture : RowsFixture {
    void timer(const QString &name, const QString &scope = kControllerScope, const QString &dims = {})
    {
        TagRowsContext c{writer, scope, TypeChangeContext::none()};
        const platform::db::Status s = SetRecordTag(c, RecordKind::Timer, name, QStringLiteral("TIMER"), dims, {}, {}, {}, {});
        ASSERT_TRUE(s.ok) << s.error.toStdString();
    }

    platform::db::Status rename(const QString &from, const QString &to, const QString &aliasName = {},
                                const QString &scope = kControllerScope)
    {
        RenameRequest r{from, aliasName, to};
        return SetName(db, scope, r);
    }

    // Rows of every level 1 to 5 whose root is exactly root (letter case counts).
    std::int64_t rowsUnder(const QString &root)
    {
        std::int64_t n = 0;
        for (int level = 1; level <= 5; ++level)
            n += count(level, QStringLiteral("%1 = '%2' COLLATE BINARY").arg(tagTable(level).ancestorColumns.first(), root));
        return n;
    }

    QString cell(int level, const QString &path, const QString &stem)
    {
        const QStringList v = column(level, path, tagTable(level).column(stem));
        return v.size() == 1 ? v.front() : QStringLiteral("<%1 rows>").arg(v.size());
    }
};

struct ExchangeCase {
    const char *text, *from, *to, *expected;
};

constexpr ExchangeCase kExchangeCases[] = {
    {"T.TT", "T", "X", "X.TT"},
    {"T T.TT", "T", "X", "X X.TT"},
    {"T T[00003] T[00003].PRE", "T", "X", "X X[00003] X[00003].PRE"},
    {"A.ACC", "A", "AB", "AB.ACC"},
    {"Pump1.PRE", "Pump", "Pump2", "Pump1.PRE"},
    {"A_B.PRE", "A_B", "C", "C.PRE"},
    {"AxB.PRE", "A_B", "C", "AxB.PRE"},
    {"ZZZZZZZCutTagYT65T4R7G3WJ81.PRE", "T", "X", "ZZZZZZZCutTagYT65T4R7G3WJ81.PRE"},
    {"t.PRE", "T", "X", "t.PRE"},
    {"T", "T", "X", "X"},
    {"  T  ", "T", "X", "X"},
    {"TT T", "T", "X", "TT X"},
    {"TTT T.T", "TT", "Q", "TTT T.T"},
    {"  Pump  ", "T", "X", "Pump"},
    {"T[1] T", "T", "Long_Name", "Long_Name[1] Long_Name"},
    {"Long_Name Long_Name.0", "Long_Name", "L", "L L.0"},
    {"", "T", "X", ""},
};

TEST(ExchangeBaseName, OnlyWhereTheNameStandsAsBaseName)
{
    for (const ExchangeCase &c : kExchangeCases)
        EXPECT_EQ(exchangeBaseName(QString::fromLatin1(c.text), QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
                  QString::fromLatin1(c.expected))
            << c.text;
}

// The rename moves rows with the rule as an SQL function on their UTF-8
// bytes, which takes its own path for plain ASCII: both give one answer.
TEST(ExchangeBaseName, TheRenamesSqlFunctionGivesTheSameAnswer)
{
    RenameFixture f;
    ASSERT_TRUE(f.rename(u"Absent"_qs, u"Gone"_qs).ok); // defines the function on the connection
    for (const ExchangeCase &c : kExchangeCases) {
        const platform::db::Rows r = f.db.query(u"SELECT varnholt_exchange_base_name(?1, ?2, ?3) AS v"_qs,
                                                {QString::fromLatin1(c.text), QString::fromLatin1(c.from),
                                                 QString::fromLatin1(c.to)});
        ASSERT_TRUE(r.status.ok) << r.status.error.toStdString();
        EXPECT_EQ(r.rows.front()[u"v"], QString::fromLatin1(c.expected)) << c.text;
    }
}

TEST(SetName, TimerMembersKeysAndBitsFollow)
{
    RenameFixture f;
    f.timer(u"T"_qs);
    const std::int64_t rows = f.rowsUnder(u"T"_qs);
    ASSERT_GT(rows, 60);
    ASSERT_TRUE(f.rename(u"T"_qs, u"X"_qs).ok);
    EXPECT_EQ(f.rowsUnder(u"T"_qs), 0);
    EXPECT_EQ(f.rowsUnder(u"X"_qs), rows);
    EXPECT_EQ(f.cell(1, u"X.TT"_qs, u"Name"_qs), u"X X.TT");
    EXPECT_EQ(f.cell(2, u"X.PRE.5"_qs, u"Name"_qs), MakeSortKeyDims(u"X X.PRE X.PRE.5"_qs).key);
    EXPECT_EQ(f.column(2, u"X.PRE.5"_qs, u"PrevCol1"_qs), QStringList{u"X.PRE"_qs});
    f.expectKeysOfTheirChains();
}

TEST(SetName, OnlyTheBaseNameChanges)
{
    RenameFixture f;
    f.timer(u"A"_qs);
    f.timer(u"Pump"_qs);
    f.timer(u"Pump1"_qs);
    f.timer(u"A_B"_qs);
    f.timer(u"AxB"_qs);
    const std::int64_t perTimer = f.rowsUnder(u"A"_qs);

    ASSERT_TRUE(f.rename(u"A"_qs, u"AB"_qs).ok);
    EXPECT_EQ(f.cell(1, u"AB.ACC"_qs, u"Name"_qs), u"AB AB.ACC");
    EXPECT_EQ(f.count(1, u"Col1 LIKE 'ABB%'"_qs), 0);

    ASSERT_TRUE(f.rename(u"Pump"_qs, u"Pump2"_qs).ok);
    EXPECT_EQ(f.rowsUnder(u"Pump1"_qs), perTimer);
    EXPECT_EQ(f.rowsUnder(u"Pump2"_qs), perTimer);
    EXPECT_EQ(f.column(1, u"Pump1.PRE"_qs, u"Name1"_qs), QStringList{u"Pump1 Pump1.PRE"_qs});

    // "_" is a name character here, not a wildcard.
    ASSERT_TRUE(f.rename(u"A_B"_qs, u"C"_qs).ok);
    EXPECT_EQ(f.rowsUnder(u"C"_qs), perTimer);
    EXPECT_EQ(f.rowsUnder(u"AxB"_qs), perTimer);
    f.expectKeysOfTheirChains();
}

TEST(SetName, ArrayElementsRootAncestorAndKey)
{
    RenameFixture f;
    f.timer(u"Arr"_qs, kControllerScope, u"3"_qs);
    ASSERT_TRUE(f.rename(u"Arr"_qs, u"X"_qs).ok);
    EXPECT_EQ(f.rowsUnder(u"Arr"_qs), 0);
    EXPECT_EQ(f.column(2, u"X[2].PRE"_qs, u"PrevC0"_qs), QStringList{u"X"_qs});
    EXPECT_EQ(f.column(2, u"X[2].PRE"_qs, u"PrevCol1"_qs), QStringList{u"X[2]"_qs});
    EXPECT_EQ(f.column(2, u"X[2].PRE"_qs, u"Name2"_qs), QStringList{u"X X[00002] X[00002].PRE"_qs});
    f.expectKeysOfTheirChains();
}

TEST(SetName, ScopeAndCutMarker)
{
    RenameFixture f;
    f.timer(u"T"_qs);
    f.timer(u"T"_qs, kProg);
    f.timer(kCut);
    f.timer(kCut, kProg);
    const std::int64_t perTimer = f.rowsUnder(u"T"_qs) / 2;

    // A rename in the controller view leaves the program's T, and the cut rows.
    ASSERT_TRUE(f.rename(u"T"_qs, u"X"_qs).ok);
    EXPECT_EQ(f.rowsUnder(u"X"_qs), perTimer);
    EXPECT_EQ(f.count(1, QStringLiteral("PrevCol0 = 'T' AND ProgName1 = '%1'").arg(kProg)), 5);
    EXPECT_EQ(f.rowsUnder(kCut), 2 * perTimer);

    // Renaming the cut marker moves its rows in every scope.
    ASSERT_TRUE(f.rename(kCut, u"Pasted"_qs).ok);
    EXPECT_EQ(f.rowsUnder(kCut), 0);
    EXPECT_EQ(f.rowsUnder(u"Pasted"_qs), 2 * perTimer);
    EXPECT_EQ(f.count(1, QStringLiteral("PrevCol0 = 'Pasted' AND ProgName1 = '%1'").arg(kProg)), 5);
}

TEST(SetName, EqualNamesEmptyNameAndTheTemporaryAlias)
{
    RenameFixture f;
    f.timer(u"T"_qs);
    f.timer(kAliasTemporaryName.toString());
    const QStringList before = f.dumpBelow();
    ASSERT_TRUE(f.rename(u"T"_qs, u"T"_qs).ok);
    ASSERT_TRUE(f.rename({}, u"Q"_qs, kAliasTemporaryName.toString()).ok);
    EXPECT_EQ(f.dumpBelow(), before);

    // The rows of a new alias were built under the temporary name.
    RenameRequest r{u"T"_qs, kAliasTemporaryName.toString(), u"Alias1"_qs};
    ASSERT_TRUE(SetName(f.db, kControllerScope, r).ok);
    EXPECT_EQ(r.PrevName, kAliasTemporaryName);
    EXPECT_EQ(f.rowsUnder(kAliasTemporaryName.toString()), 0);
    EXPECT_GT(f.rowsUnder(u"Alias1"_qs), 0);
    EXPECT_GT(f.rowsUnder(u"T"_qs), 0);
}

TEST(SetName, WholeLevelsAndLevelFive)
{
    RenameFixture f;
    TagRowsContext c{f.writer, kControllerScope, TypeChangeContext::none()};
    // 51,200 bit rows: past 16-bit counts, and enough for the level's
    // indexes to be built again after the move.
    ASSERT_TRUE(SetDINTArray(c, u"Big"_qs, u"DINT"_qs, u"1600"_qs, {}, {}, {}, {}, u"Decimal"_qs).ok);
    ASSERT_GT(f.count(2), 50000);
    const auto indexes = [&] {
        return f.db.query(u"SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Table02' ORDER BY name"_qs).size();
    };
    const std::size_t indexesBefore = indexes();
    ASSERT_GT(indexesBefore, 0u);
    ASSERT_TRUE(SetNestedRecordMember(c, RecordKind::Timer, u"U[1]"_qs, u"T"_qs, u"2"_qs, {}, {}, {}, {}).ok);
    const std::int64_t level5 = f.count(5);
    ASSERT_GT(level5, 0);

    ASSERT_TRUE(f.rename(u"Big"_qs, u"Huge"_qs).ok);
    EXPECT_EQ(f.rowsUnder(u"Big"_qs), 0);
    EXPECT_EQ(f.rowsUnder(u"Huge"_qs), 1600 + 1600 * 32);
    EXPECT_EQ(indexes(), indexesBefore);
    EXPECT_EQ(f.count(2, u"Col2 = 'Huge[1599].31' AND Name2 = 'Huge Huge[01599] Huge[01599].31'"_qs), 1);

    ASSERT_TRUE(f.rename(u"U"_qs, u"V"_qs).ok);
    EXPECT_EQ(f.count(5, u"PCol0 = 'V' AND Col5 LIKE 'V[1].T[%' AND PCol1 = 'V[1]'"_qs), level5);
    f.expectKeysOfTheirChains();
}

// Every moved row holds what exchangeBaseName gives for each of its texts:
// paths written with blanks ("T[1, 2]"), a leading blank and texts beyond
// plain ASCII (a trailing no-break space is trimmed like any blank).
TEST(SetName, EveryRowAsTheExchangeRuleSays)
{
    RenameFixture f;
    f.timer(u"T"_qs, kControllerScope, u"2"_qs);
    f.timer(u"T"_qs, kProg);
    f.timer(u"TT"_qs);
    f.timer(kCut);
    ASSERT_TRUE(f.db.exec(u"INSERT INTO Table01 (Col1, PrevCol0, Name1, ProgName1) VALUES "
                          u"('T[1, 2]', 'T', 'T  T[1, 2]', ?1), ('T.x T', 'T', ' T', ?1), "
                          u"('T.\u00dcber', 'T', 'T T.\u00dcber\u00a0', ?1)"_qs,
                          {kControllerScope})
                    .ok);
    std::map<QString, QString> expected;
    for (int level = 1; level <= 5; ++level) {
        const TagTable &t = tagTable(level);
        QStringList cols{t.pathColumn};
        cols << t.ancestorColumns << t.column(u"Name");
        const auto rows = f.db.query(QStringLiteral("SELECT rowid AS rid, %1, %2 AS scope FROM %3")
                                         .arg(cols.join(u", "), t.column(u"ProgName"), t.table));
        for (const auto &row : rows.rows) {
            const bool moves = row[t.ancestorColumns.first()] == u"T" && row[u"scope"] == kControllerScope;
            for (const QString &c : cols)
                expected[t.table + row[u"rid"] + c] = moves ? exchangeBaseName(row[c], u"T"_qs, u"Tx"_qs) : row[c];
        }
    }
    ASSERT_TRUE(f.rename(u"T"_qs, u"Tx"_qs).ok);
    for (int level = 1; level <= 5; ++level) {
        const TagTable &t = tagTable(level);
        QStringList cols{t.pathColumn};
        cols << t.ancestorColumns << t.column(u"Name");
        const auto rows = f.db.query(QStringLiteral("SELECT rowid AS rid, %1 FROM %2").arg(cols.join(u", "), t.table));
        for (const auto &row : rows.rows)
            for (const QString &c : cols)
                ASSERT_EQ(row[c], expected[t.table + row[u"rid"] + c]) << c.toStdString();
    }
    EXPECT_EQ(f.column(1, u"Tx[1, 2]"_qs, u"Name1"_qs), QStringList{u"Tx  Tx[1, 2]"_qs});
    EXPECT_EQ(f.column(1, u"Tx.\u00dcber"_qs, u"Name1"_qs), QStringList{u"Tx Tx.\u00dcber"_qs});
}

TEST(SetName, AFailureHalfWayLeavesEveryRow)
{
    RenameFixture f;
    TagRowsContext c{f.writer, kControllerScope, TypeChangeContext::none()};
    ASSERT_TRUE(SetDINTArray(c, u"Arr"_qs, u"DINT"_qs, u"5"_qs, {}, {}, {}, {}, u"Decimal"_qs).ok);
    ASSERT_TRUE(f.db.exec(u"CREATE TEMP TRIGGER fail BEFORE UPDATE ON Table02 WHEN NEW.Col2 = 'X[3].7' "
                          u"BEGIN SELECT RAISE(ABORT, 'disk full'); END"_qs)
                    .ok);
    const QStringList before = f.dumpBelow();
    const platform::db::Status s = f.rename(u"Arr"_qs, u"X"_qs);
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.error.contains(u"disk full"));
    EXPECT_EQ(f.dumpBelow(), before);
}

TEST(ExistenceChecks, CutTagExistsAndTagExists)
{
    RenameFixture f;
    f.timer(u"T"_qs, kProg, u"4"_qs);
    ASSERT_TRUE(f.db.exec(u"INSERT INTO Table00 (Tagname, ProgName0, DataType0) VALUES ('T', ?1, 'TIMER[4]')"_qs, {kProg}).ok);
    TagRowsContext c{f.writer, kControllerScope, TypeChangeContext::none()};
    ASSERT_TRUE(SetNestedRecordMember(c, RecordKind::Timer, u"U[1]"_qs, u"T"_qs, u"2"_qs, {}, {}, {}, {}).ok);
    f.timer(kCut); // member rows under the cut marker, no base row

    EXPECT_TRUE(CutTagExists(f.db, kCut).exists);
    EXPECT_TRUE(CutTagExists(f.db, u"t"_qs).exists);
    EXPECT_TRUE(CutTagExists(f.db, u"U"_qs).exists); // rows of levels 3 to 5, no base row
    EXPECT_FALSE(CutTagExists(f.db, u"T.PRE"_qs).exists);
    EXPECT_FALSE(CutTagExists(f.db, u"Q"_qs).exists);

    TextTable<15> instances(1);
    struct Case {
        const char *text;
        bool exists;
    } cases[] = {
        {"T", true},       {"t", true},     {"T[3]", true},  {"T[3].PRE", true}, {"t[3].pre.31", true},
        {"U[1].T[1].PRE", true},            {"T.PRE", false}, {"Q", false},     {"", false},
        {"U[1].T[1].PRE.4", false}, // a bit row of Table05, which no lookup reads
        {"Inst.Count", false},
    };
    for (const Case &k : cases)
        EXPECT_EQ(TagExists(f.db, instances, QString::fromLatin1(k.text)).exists, k.exists) << k.text;

    // Local tags of an instance, exact case; the blank spare at the end is a
    // record too, so the empty text is in use once there are instances.
    instances.resize(4);
    instances[1][instfield::Aoi] = u"Ramp"_qs;
    instances[1][instfield::Instance] = u"Inst"_qs;
    instances[1][instfield::Path] = u"Inst.Count"_qs;
    instances[2][instfield::Path] = u"Inst.Count.Sub"_qs;
    EXPECT_TRUE(TagExists(f.db, instances, u"Inst.Count"_qs).exists);
    EXPECT_FALSE(TagExists(f.db, instances, u"inst.count"_qs).exists);
    EXPECT_TRUE(TagExists(f.db, instances, QString()).exists);
}

TEST(ExistenceChecks, FindTagRow)
{
    const QStringList cells{u"Tag Name"_qs, u"   Tank"_qs, u"      Tank.PRE"_qs, u"Tank"_qs, u"Pump"_qs, u""_qs};
    EXPECT_EQ(FindTagRow(cells, u"Tank"_qs), 1);       // indented, and shown twice: the upper row
    EXPECT_EQ(FindTagRow(cells, u"Tank.PRE"_qs), 2);
    EXPECT_EQ(FindTagRow(cells, u"tank"_qs), 0);
    EXPECT_EQ(FindTagRow(cells, u"Absent"_qs), 0);
    EXPECT_EQ(FindTagRow(cells, u"Tag Name"_qs), 0);   // the header is never a row
    EXPECT_EQ(FindTagRow(cells, QString()), 5);        // the new-tag row
    EXPECT_EQ(FindTagRow(cells, u" Pump"_qs), 0);      // the name itself is not trimmed
}

TEST(ReservedNames, AnyLetterCase)
{
    for (const char *name : {"OldTagDataZ23XW2QA5", "ZZZZZZZCutTagYT65T4R7G3WJ81", "AliasTemporaryX3A5B1R32WK7PL48",
                             "oldtagdataz23xw2qa5"})
        EXPECT_TRUE(isReservedTagName(QString::fromLatin1(name))) << name;
    for (const char *name : {"", "OldTagData", "ZZZZZZZCutTag", "?"})
        EXPECT_FALSE(isReservedTagName(QString::fromLatin1(name))) << name;
}

} // namespace
} // namespace varnholt
