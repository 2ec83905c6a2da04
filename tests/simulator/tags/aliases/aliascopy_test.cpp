// An alias of a structured tag or an array of one gets a copy of every row
// below its target, at every level, each path moved under the alias's name.

#include "simulator/tags/aliases/aliaswriters.h"
#include "tests/simulator/tags/aliases/aliasfill.h"
#include "tests/support/queryplan.h"

namespace varnholt {
namespace {

using testing::AliasFill;

const QString kProgram = QStringLiteral("MainProgram");

void stageRecipes(AliasFill &f, const QString &name, const QString &scope, int elements)
{
    auto rcps = f.b.array(name, u"Recipe"_qs, QString::number(elements), {}, scope);
    rcps.t.Depth = u"UDTMember"_qs;
    for (int e = 0; e < elements; ++e) {
        f.b.element(2, QStringLiteral("[%1]").arg(e), {});
        f.b.member(3, u"Qty"_qs, u"DINT"_qs, u"Decimal"_qs, QString::number(e + 1));
        f.b.member(3, u"Hold"_qs, u"TIMER"_qs, {}, {});
        f.b.timerMembers(4, QString::number(100 * (e + 1)), u"0"_qs, u"1"_qs);
        f.b.memberArray(3, u"Mix"_qs, u"REAL"_qs, u"2"_qs, u"Float"_qs, {});
        for (int n = 0; n < 2; ++n)
            f.b.element(4, QStringLiteral("[%1]").arg(n), QString::number(e * 10 + n));
    }
}

platform::db::Rows rowsBelow(AliasFill &f, int level, const QString &root, const QString &scope)
{
    const TagTable &t = tagTable(level);
    return f.db.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1 AND %3 = ?2 ORDER BY rowid")
                          .arg(t.table, t.ancestorColumns.first(), t.column(u"ProgName")),
                      {root, scope});
}

QString cell(const platform::db::Row &row, const QString &column)
{
    return row.isNull(column) ? QStringLiteral("<null>") : row[column];
}

TEST(AliasCopies, EveryLevelMirrorsTheTargetUnderTheAliasName)
{
    AliasFill f;
    stageRecipes(f, u"Rcps"_qs, kProgram, 2);
    // A same-named tag of the controller: none of its rows belong to the alias.
    stageRecipes(f, u"Rcps"_qs, kControllerScope, 1);
    f.alias(u"Mine"_qs, u"Rcps"_qs, kProgram);
    const FillReport report = f.fill();
    ASSERT_TRUE(report.ok()) << report.errors().join(u'\n').toStdString();
    EXPECT_EQ(f.own(u"Mine"_qs, kProgram, u"DataType0"_qs), u"Recipe[2]");

    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        const TagTable &t = tagTable(level);
        const auto source = rowsBelow(f, level, u"Rcps"_qs, kProgram);
        const auto copies = rowsBelow(f, level, u"Mine"_qs, kProgram);
        ASSERT_FALSE(source.empty());
        ASSERT_EQ(copies.size(), source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            const platform::db::Row &src = source.rows[i];
            const platform::db::Row &copy = copies.rows[i];
            const QString path = copy[t.pathColumn];
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(path, rerootPath(src[t.pathColumn], u"Rcps"_qs, u"Mine"_qs));
            QStringList ancestors;
            for (const QString &a : t.ancestorColumns) {
                ancestors << copy[a];
                EXPECT_EQ(copy[a], rerootPath(src[a], u"Rcps"_qs, u"Mine"_qs)) << a.toStdString();
                EXPECT_TRUE(copy[a].startsWith(u"Mine")) << a.toStdString();
            }
            EXPECT_TRUE(path.startsWith(u"Mine[")); // every row names the alias, elements included
            EXPECT_EQ(copy[t.column(u"Name")], sortKeyOf(ancestors, path).key);
            for (const char16_t *stem : {u"Value", u"Style", u"DataType", u"Description", u"HasTags", u"ForceMask"})
                EXPECT_EQ(cell(copy, t.column(QStringView(stem))), cell(src, t.column(QStringView(stem))))
                    << QString::fromUtf16(stem).toStdString();
            EXPECT_EQ(cell(copy, t.column(u"Clicked")), u"");
            // Each row names its place in the target, as Edit Tags makes it.
            EXPECT_EQ(cell(copy, t.column(u"AliasFor")), src[t.pathColumn]);
            EXPECT_EQ(cell(copy, t.column(u"BaseTag")), src[t.pathColumn]);
        }
    }
    EXPECT_EQ(f.column(3, u"Mine[1].Hold.PRE"_qs, u"Value3"_qs), QStringList{u"200"_qs});
}

// An alias copies its target's rows level by level; each level's rows are
// found through an index, never by reading every row of the target's scope.
TEST(AliasCopy, TheTargetsRowsAreFoundThroughAnIndex)
{
    AliasFill f;
    for (const QString &sql : AliasWriterStatementTexts())
        testing::expectLookupByIndex(f.db, sql);
}

} // namespace
} // namespace varnholt
