#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varnholt;
using platform::db::Database;

namespace {

QStringList columnsOf(Database &db, const QString &table)
{
    QStringList out;
    for (const auto &row : db.query(QStringLiteral("PRAGMA table_info(%1)").arg(table)).rows)
        out << row[u"name"];
    return out;
}

TEST(TagSchema, CreatesSixLevelTablesWithTheirColumns)
{
    Database db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(db));

    const QStringList t0 = columnsOf(db, QStringLiteral("Table00"));
    for (const char *c : {"TagNo", "Tagname", "Name0", "ProgName0", "DataType0", "Style0", "Value0", "AliasFor0",
                          "BaseTag0", "ForceMask0", "Description0", "HasTags0", "Clicked0", "Class0", "Usage0",
                          "Attributes0"})
        EXPECT_TRUE(t0.contains(QString::fromLatin1(c), Qt::CaseInsensitive)) << c;
    EXPECT_EQ(columnsOf(db, QStringLiteral("Table02")).mid(0, 3), (QStringList{"Col2", "PrevC0", "PrevCol1"}));
    EXPECT_EQ(columnsOf(db, QStringLiteral("Table03")).mid(0, 4), (QStringList{"Col3", "PrevCl0", "PrevCl1", "PrevCol2"}));
    EXPECT_EQ(columnsOf(db, QStringLiteral("Table04")).mid(0, 5),
              (QStringList{"Col4", "PCol0", "PCol1", "PCol2", "PCol3"}));
    const QStringList t5 = columnsOf(db, QStringLiteral("Table05"));
    EXPECT_EQ(t5.mid(0, 6), (QStringList{"Col5", "PCol0", "PCol1", "PCol2", "PCol3", "PCol4"}));
    EXPECT_TRUE(t5.contains(QStringLiteral("Basetag5"), Qt::CaseInsensitive));
    EXPECT_FALSE(t5.contains(QStringLiteral("Description5"), Qt::CaseInsensitive));

    EXPECT_EQ(tagTable(3).column(u"Value"), "Value3");
    EXPECT_EQ(tagTable(3).parentColumn(), "PrevCol2");
    EXPECT_EQ(tagTable(0).pathColumn, "Tagname");
}

TEST(TagSchema, TagNoHoldsSixtyFourBitsAndTextComparesInTagOrder)
{
    Database db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(db));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Table00 (TagNo, TagName, DataType0) VALUES (?, ?, ?)"),
                        {std::int64_t(5'000'000'000), QStringLiteral("Tank[1,2]"), QStringLiteral("DINT[5]")}));
    const auto rows = db.query(QStringLiteral("SELECT TagNo FROM Table00 WHERE tagname = ? AND DataType0 >= 'dint' "
                                              "AND DataType0 < 'DINT]'"),
                               {QStringLiteral("TANK[1, 2]")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][u"TagNo"], "5000000000");
}

TEST(TagSchema, PathScopeAndSortKeyQueriesUseIndexes)
{
    Database db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(db));
    auto plan = [&db](const QString &sql) {
        QString out;
        for (const auto &row : db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {QString()}).rows)
            out += row[u"detail"] + u'\n';
        return out;
    };
    for (int level = 0; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        SCOPED_TRACE(t.table.toStdString());
        const QString byPath = plan(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.table, t.pathColumn));
        EXPECT_TRUE(byPath.contains(u"USING INDEX")) << byPath.toStdString();
        // One scope in sort-key order, no sorting step: the base tags as the
        // views list them, the member rows below them as the project writer
        // walks them.
        const QString members = level == 0 ? QString() : QStringLiteral(" AND ") + notBitRowSql(t);
        const QString view = plan(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3 ORDER BY %4")
                                      .arg(t.table, t.column(u"ProgName"), members, t.column(u"Name")));
        EXPECT_TRUE(view.contains(u"USING INDEX")) << view.toStdString();
        EXPECT_FALSE(view.contains(u"TEMP B-TREE")) << view.toStdString();
        // A value's store: the path or its "(C)" form in one scope goes by the
        // path index, the scope kept out of the choice (by the scope index it
        // would read every row of the scope).
        const QString store = plan(QStringLiteral("SELECT * FROM %1 WHERE (%2 = ?1 OR %2 = ?1) AND +%3 = ?1")
                                       .arg(t.table, t.pathColumn, t.column(u"ProgName")));
        EXPECT_TRUE(store.contains(QStringLiteral("ix_%1_%2").arg(t.table, t.pathColumn))) << store.toStdString();
        // The rows under a parent: by the base tag index on level 1, by the
        // path index below, which holds a parent's rows together.
        if (level > 0) {
            const QString byParent = plan(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t.table, childRowsSql(t, 1)));
            const QString index = level == 1 ? t.parentColumn() : t.pathColumn;
            EXPECT_TRUE(byParent.contains(QStringLiteral("INDEX ix_%1_%2 ").arg(t.table, index))) << byParent.toStdString();
            EXPECT_FALSE(byParent.contains(u"SCAN")) << byParent.toStdString();
        }
    }
}

// The rows under a base tag, a parent or a higher ancestor are found through
// the path index (below level 1 those columns have no index of their own, and
// the scope index would read the whole scope), and exactly the rows the ancestor column names: the
// same rows for the text as written, in another case and with the other
// subscript form, and none of a tag whose name only begins alike.
TEST(TagSchema, RowsUnderAnAncestorAreThoseItsColumnNames)
{
    Database db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(db));
    const QStringList tags{"X", "X_1", "XY", "X1", "W", "Xa"};
    const QStringList steps{".m", "[3]", "[1, 2]", ".7"};
    for (int level = 2; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        QStringList marks(t.ancestorColumns.size() + 2, QStringLiteral("?"));
        platform::db::Statement insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (%5)")
                                                        .arg(t.table, t.pathColumn, t.ancestorColumns.join(u", "),
                                                             t.column(u"ProgName"), marks.join(u", ")));
        ASSERT_TRUE(insert.isValid()) << db.lastError().toStdString();
        for (const QString &tag : tags) {
            // Every path of `level` steps below the tag, two choices a step.
            for (int pick = 0; pick < (1 << level); ++pick) {
                QStringList ancestors{tag};
                for (int step = 0; step < level; ++step)
                    ancestors << ancestors.last() + steps[((pick >> step) & 1) + (step % 2) * 2];
                const QString path = ancestors.takeLast();
                insert.bind(1, path);
                for (qsizetype a = 0; a < ancestors.size(); ++a)
                    insert.bind(int(a) + 2, ancestors[a]);
                insert.bind(int(ancestors.size()) + 2, QStringLiteral("P"));
                ASSERT_TRUE(insert.execute()) << db.lastError().toStdString();
                insert.reset();
            }
        }
    }
    auto ids = [&db](const QString &sql, const QString &text) {
        QStringList out;
        for (const auto &row : db.query(sql, {text}).rows)
            out << row[u"id"];
        return out;
    };
    for (int level = 2; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        for (int depth = 0; depth < int(t.ancestorColumns.size()); ++depth) {
            const QString column = t.ancestorColumns[depth];
            const QString under = QStringLiteral("SELECT rowid AS id FROM %1 WHERE %2 ORDER BY rowid")
                                      .arg(t.table, rowsUnderAncestorSql(t, depth, 1));
            const QString exact = QStringLiteral("SELECT rowid AS id FROM %1 WHERE %2 = ?1 ORDER BY rowid").arg(t.table, column);
            SCOPED_TRACE(under.toStdString());
            QString plan;
            for (const auto &row : db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + under, {QString()}).rows)
                plan += row[u"detail"] + u'\n';
            EXPECT_TRUE(plan.contains(QStringLiteral("INDEX ix_%1_%2 ").arg(t.table, t.pathColumn))) << plan.toStdString();
            EXPECT_FALSE(plan.contains(u"SCAN")) << plan.toStdString();
            const auto ancestors = db.query(QStringLiteral("SELECT DISTINCT %1 AS a FROM %2").arg(column, t.table));
            ASSERT_FALSE(ancestors.empty());
            for (const auto &row : ancestors.rows) {
                const QString a = row[u"a"];
                for (const QString &asked : {a, a.toLower(), QString(a).replace(QStringLiteral(", "), QStringLiteral(","))}) {
                    const QStringList want = ids(exact, asked);
                    ASSERT_FALSE(want.isEmpty()) << asked.toStdString();
                    EXPECT_EQ(ids(under, asked), want) << asked.toStdString();
                }
            }
        }
    }
    // The base tag of level 1 has its own index and is asked for as it is.
    EXPECT_EQ(rowsUnderAncestorSql(tagTable(1), 0, 4), "PrevCol0 = ?4");
    EXPECT_EQ(childRowsSql(tagTable(1), 4), "PrevCol0 = ?4");
    EXPECT_EQ(childRowsSql(tagTable(3), 4), rowsUnderAncestorSql(tagTable(3), 2, 4));
}

TEST(TagSchema, RunningTwiceKeepsRowsAndAddsMissingColumns)
{
    QTemporaryDir dir;
    Database db;
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("Tags.mdb"))));
    // A file from an older build: one table, fewer columns.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Table01 (Col1 TEXT COLLATE TAGTEXT, Value1 TEXT COLLATE TAGTEXT)")));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Table01 (Col1, Value1) VALUES ('A.0', '1')")));
    ASSERT_TRUE(createTagSchema(db));
    ASSERT_TRUE(createTagSchema(db));
    const auto rows = db.query(QStringLiteral("SELECT Col1, Value1, Name1 FROM Table01"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][u"Value1"], "1");
    EXPECT_TRUE(rows.rows[0].isNull(u"Name1"));
}

// Below the base tags the scope and sort-key index leaves the bit rows out
// (most rows of an integer array; a rename or a fill of a large array builds
// it again), and a file whose index held every row gets the new one on open,
// as it loses the parent indexes below level 1.
TEST(TagSchema, TheScopeIndexBelowTheBaseTagsHoldsNoBitRows)
{
    QTemporaryDir dir;
    Database db;
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("Tags.mdb"))));
    ASSERT_TRUE(createTagSchema(db));
    ASSERT_TRUE(db.exec(QStringLiteral("DROP INDEX ix_Table02_ProgName2_Name2_Members")));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE INDEX ix_Table02_ProgName2_Name2 ON Table02 (ProgName2, Name2)")));
    // Older files also kept a parent index below level 1; only level 1 keeps it.
    for (const char *former : {"ix_Table02_PrevCol1 ON Table02 (PrevCol1)", "ix_Table05_PCol4 ON Table05 (PCol4)"})
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE INDEX ") + QLatin1String(former)));
    ASSERT_TRUE(createTagSchema(db));
    const auto parents = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                 "(name LIKE '%PrevCol%' OR name LIKE '%PCol%') ORDER BY name"));
    QStringList parentIndexes;
    for (const auto &row : parents.rows)
        parentIndexes << row[u"name"];
    EXPECT_EQ(parentIndexes, QStringList{"ix_Table01_PrevCol0"});
    const auto names = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                               "tbl_name = 'Table02' AND name LIKE '%ProgName2_Name2%' ORDER BY name"));
    QStringList found;
    for (const auto &row : names.rows)
        found << row[u"name"];
    EXPECT_EQ(found, (QStringList{"ix_Table02_Clicked2_ProgName2_Name2", "ix_Table02_ProgName2_Name2_Members"}));

    struct Row {
        const char *path;
        bool member;
    } rows[] = {{"A[1].PRE", true}, {"A[1].ACC.0", false}, {"A[1].ACC.31", false},
                {"A[1].X1", true},  {"A[1].T.5A", true},   {"A[2].DN", true}};
    int members = 0;
    for (const Row &r : rows) {
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Table02 (Col2, PrevC0, ProgName2, Name2) VALUES (?1, 'A', 'P', ?1)"),
                            {QString::fromLatin1(r.path)}));
        members += r.member ? 1 : 0;
    }
    const auto held = db.query(QStringLiteral("SELECT Col2 FROM Table02 INDEXED BY ix_Table02_ProgName2_Name2_Members "
                                              "WHERE ProgName2 = 'P' AND ") +
                               notBitRowSql(tagTable(2)) + QStringLiteral(" ORDER BY Name2"));
    ASSERT_TRUE(held.status.ok) << held.status.error.toStdString();
    QStringList paths;
    for (const auto &row : held.rows)
        paths << row[u"Col2"];
    EXPECT_EQ(paths, (QStringList{"A[1].PRE", "A[1].T.5A", "A[1].X1", "A[2].DN"}));
    EXPECT_EQ(paths.size(), members);
}

// Every stored value asks for the aliases of its tag by base tag; without
// an index each of those asks read every base row (a write-back of a large
// array took minutes). The index holds the alias rows alone.
TEST(TagSchema, BaseTagsOfAliasesAreIndexed)
{
    Database db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(db));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0) VALUES ('T', 'P')")));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, BaseTag0) VALUES ('A', 'P', 'T')")));
    const auto plan = db.query(QStringLiteral("EXPLAIN QUERY PLAN SELECT Tagname FROM Table00 "
                                              "WHERE (BaseTag0 = ?1 AND ProgName0 = ?2) OR (?3 AND BaseTag0 = ?4)"),
                               {QStringLiteral("T"), QStringLiteral("P"), 1, QStringLiteral("T(C)")});
    ASSERT_FALSE(plan.empty());
    QStringList details;
    for (const auto &row : plan.rows)
        details << row[u"detail"];
    EXPECT_TRUE(details.join(u'\n').contains(QStringLiteral("ix_Table00_BaseTag0"))) << details.join(u'\n').toStdString();
    EXPECT_FALSE(details.join(u'\n').contains(QStringLiteral("SCAN"))) << details.join(u'\n').toStdString();
    const auto held = db.query(QStringLiteral("SELECT COUNT(*) AS n FROM Table00 INDEXED BY ix_Table00_BaseTag0 "
                                              "WHERE BaseTag0 IS NOT NULL"));
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.rows[0][u"n"], QStringLiteral("1"));
}

TEST(CanonicalTagPath, DropsBlanksInsideBracketsOnly)
{
    const std::pair<const char *, const char *> cases[] = {
        {"T[1, 2]", "T[1,2]"},
        {"T[1,2]", "T[1,2]"},
        {"T[ 1 ,\t2 , 3 ].PRE.5", "T[1,2,3].PRE.5"},
        {"U[1, 2].Arr[3, 4].7", "U[1,2].Arr[3,4].7"},
        {"T[A[1, 2], 3]", "T[A[1,2],3]"},
        {" Tank 1 ", " Tank 1 "},
        {"Local:1:I.Data.3", "Local:1:I.Data.3"},
        {"Odd] [ 1]", "Odd] [1]"},
        {"", ""},
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(canonicalTagPath(QString::fromUtf8(in)), QString::fromUtf8(out));
        // The collation agrees: a text and its canonical form are one key.
        EXPECT_EQ(platform::db::compareTagText(QString::fromUtf8(in), canonicalTagPath(QString::fromUtf8(in))), 0);
    }
}

} // namespace

namespace {

int indexCount(Database &db)
{
    const auto rows = db.query(QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'index'"));
    return rows.empty() ? -1 : rows.rows[0][u"n"].toInt();
}

TEST(TagIndexSuspension, DropsIndexesForABulkFillAndBuildsThemAgain)
{
    Database db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(db));
    const int all = indexCount(db);
    {
        platform::db::Transaction tx(db);
        TagIndexSuspension suspended(db);
        ASSERT_TRUE(suspended.dropStatus());
        EXPECT_LT(indexCount(db), all);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Table01 (Col1, ProgName1) VALUES ('A[1,2]', 'P')")));
        ASSERT_TRUE(suspended.restore());
        EXPECT_EQ(indexCount(db), all);
        ASSERT_TRUE(tx.commit());
    }
    const auto rows = db.query(QStringLiteral("SELECT Col1 FROM Table01 WHERE Col1 = 'a[1, 2]'"));
    EXPECT_EQ(rows.size(), 1u);

    {
        platform::db::Transaction tx(db);
        TagIndexSuspension suspended(db);
        EXPECT_LT(indexCount(db), all);
    } // neither restored nor committed: the rollback brings them back
    EXPECT_EQ(indexCount(db), all);
}

// The indexes of a fill are sorted through a temporary file, not in the
// memory the open peaks in; the connection keeps its temporary storage in
// memory for everything else.
TEST(TagIndexSuspension, BuildsTheIndexesAgainAndGivesTheTemporaryStorageBack)
{
    QTemporaryDir folder;
    Database db;
    ASSERT_TRUE(db.open(folder.filePath(QStringLiteral("tags.db"))));
    ASSERT_TRUE(tuneTagConnection(db));
    ASSERT_TRUE(createTagSchema(db));
    const int all = indexCount(db);
    const auto storage = [&] { return db.query(QStringLiteral("PRAGMA temp_store")).rows.front().at(0); };
    ASSERT_EQ(storage(), QStringLiteral("2"));
    platform::db::Transaction tx(db);
    TagIndexSuspension suspended(db);
    ASSERT_TRUE(suspended.dropStatus());
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Table01 (Col1, ProgName1) VALUES (?1, 'P')"),
                            {QStringLiteral("T%1").arg(i)}));
    ASSERT_TRUE(suspended.restore());
    EXPECT_EQ(indexCount(db), all);
    EXPECT_EQ(storage(), QStringLiteral("2"));
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(db.query(QStringLiteral("SELECT Col1 FROM Table01 WHERE Col1 = 't1999'")).size(), 1u);
}

TEST(TagIndexSuspension, SetsAsideOnlyItsLevelsAndNothingInsideAnother)
{
    Database db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(db));
    const auto indexesOf = [&](const char *table) {
        return db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                                       "ORDER BY name"),
                        {QString::fromLatin1(table)})
            .size();
    };
    const std::size_t level0 = indexesOf("Table00"), level2 = indexesOf("Table02");
    ASSERT_GT(level2, 0u);
    // The alias and base-tag indexes hold the alias rows alone and always stay.
    constexpr std::size_t kAliasIndexes = 2;
    platform::db::Transaction tx(db);
    {
        TagIndexSuspension outer(db, 1, 5);
        ASSERT_TRUE(outer.dropStatus());
        EXPECT_EQ(indexesOf("Table00"), level0);
        EXPECT_EQ(indexesOf("Table02"), kAliasIndexes);
        {
            // An inner one finds nothing to set aside, so its end builds nothing.
            TagIndexSuspension inner(db, 2, 2);
            ASSERT_TRUE(inner.dropStatus());
            ASSERT_TRUE(inner.restore());
            EXPECT_EQ(indexesOf("Table02"), kAliasIndexes);
        }
        ASSERT_TRUE(outer.restore());
        EXPECT_EQ(indexesOf("Table02"), level2);
    }
    {
        // A choice of levels leaves the ones between them alone.
        const std::size_t level3 = indexesOf("Table03");
        TagIndexSuspension chosen(db, TagLevels(0b010100), TagIndexSuspension::DisplayStates::SetAside);
        ASSERT_TRUE(chosen.dropStatus());
        EXPECT_EQ(indexesOf("Table02"), kAliasIndexes);
        EXPECT_EQ(indexesOf("Table03"), level3);
        EXPECT_EQ(indexesOf("Table04"), kAliasIndexes);
        ASSERT_TRUE(chosen.restore());
        EXPECT_EQ(indexesOf("Table02"), level2);
        EXPECT_GT(indexesOf("Table04"), 0u);
    }
    ASSERT_TRUE(tx.commit());
}

// A retype or rename of one tag keeps the display-state index: the rows it
// deletes, moves or writes reach the index as they change, and the index
// answers for them afterwards.
TEST(TagIndexSuspension, AKeptDisplayStateIndexFollowsTheRowsChangedMeanwhile)
{
    Database db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(createTagSchema(db));
    const auto definitions = [&](const char *table) {
        QStringList all;
        for (const auto &row : db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                                       "AND tbl_name = ?1 ORDER BY name"),
                                        {QString::fromLatin1(table)})
                                   .rows)
            all << row[u"name"] + QStringLiteral(": ") + row[u"sql"];
        return all;
    };
    const QStringList level0 = definitions("Table00"), level2 = definitions("Table02");
    // clicked: the display state, or Null for a row no view has shown.
    const auto add = [&](const QString &path, const QString &key, const platform::db::Value &clicked) {
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Table02 (Col2, PrevC0, ProgName2, Name2, Clicked2) "
                                           "VALUES (?1, 'A', 'P', ?2, ?3)"),
                            {path, key, clicked})
                        .ok);
    };
    for (int b = 0; b < 32; ++b)
        add(QStringLiteral("A[1].%1").arg(b), QStringLiteral("A A[00001] A[00001].%1").arg(b, 2, 10, QChar(u'0')), nullptr);
    add(QStringLiteral("A[2].0"), QStringLiteral("A A[00002] A[00002].00"), QStringLiteral("88"));
    add(QStringLiteral("A[3].0"), QStringLiteral("A A[00003] A[00003].00"), QStringLiteral("88"));

    platform::db::Transaction tx(db);
    {
        TagIndexSuspension aside(db, 1, 5, TagIndexSuspension::DisplayStates::Kept);
        ASSERT_TRUE(aside.dropStatus());
        EXPECT_EQ(definitions("Table00"), level0);
        const QStringList kept = definitions("Table02");
        ASSERT_EQ(kept.size(), 3);
        EXPECT_TRUE(kept[0].startsWith(u"ix_Table02_AliasFor2")) << kept[0].toStdString();
        EXPECT_TRUE(kept[1].startsWith(u"ix_Table02_BaseTag2")) << kept[1].toStdString();
        EXPECT_TRUE(kept[2].startsWith(u"ix_Table02_Clicked2_ProgName2_Name2")) << kept[2].toStdString();
        // Moved, deleted and written while the other indexes are aside.
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Table02 SET Name2 = replace(Name2, 'A', 'B'), Col2 = 'B' || substr(Col2, 2)")).ok);
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM Table02 WHERE Col2 = 'B[3].0'")).ok);
        add(QStringLiteral("B[4].0"), QStringLiteral("B B[00004] B[00004].00"), QStringLiteral("88"));
        ASSERT_TRUE(aside.restore());
    }
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(definitions("Table02"), level2);
    const auto check = db.query(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check.rows.front().at(0), u"ok");
    const QString opened = QStringLiteral("SELECT Col2 FROM Table02 WHERE Clicked2 = '88' AND ProgName2 = 'P' ORDER BY Name2");
    const auto plan = db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + opened);
    ASSERT_FALSE(plan.empty());
    EXPECT_TRUE(plan.rows.back()[u"detail"].contains(u"ix_Table02_Clicked2_ProgName2_Name2"))
        << plan.rows.back()[u"detail"].toStdString();
    QStringList paths;
    for (const auto &row : db.query(opened).rows)
        paths << row[u"Col2"];
    EXPECT_EQ(paths, (QStringList{QStringLiteral("B[2].0"), QStringLiteral("B[4].0")}));
}

} // namespace
