// The fill driver: level loaders, child flags, alias resolution, and the
// emptying of the level tables.

#include "simulator/state/simulator.h"
#include "simulator/tags/db/pagecache.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/loaderrows.h"
#include "simulator/tags/loaders/tagloaders.h"

#include "platform/clock/busyanswer.h"

#include <optional>
#include <utility>

namespace varnholt {

using platform::db::Status;

bool FillReport::ok() const
{
    for (const LoadResult &t : tables)
        if (!t)
            return false;
    return marks.ok && aliases.status.ok && aliasFailures.empty() && commit.ok;
}

QStringList FillReport::errors() const
{
    QStringList out;
    for (int i = 0; i < 5; ++i)
        if (!tables[i])
            out << QStringLiteral("Table0%1: %2").arg(i).arg(tables[i].status.error);
    if (!marks)
        out << QStringLiteral("child flags: %1").arg(marks.error);
    if (!aliases)
        out << QStringLiteral("aliases: %1").arg(aliases.status.error);
    for (const AliasFailure &f : aliasFailures)
        out << QStringLiteral("alias %1 in %2 (target %3): %4").arg(f.alias, f.scope, f.target, f.status.error);
    if (!commit)
        out << QStringLiteral("commit: %1").arg(commit.error);
    return out;
}

std::int64_t FillReport::rows() const
{
    std::int64_t n = 0;
    for (const LoadResult &t : tables)
        n += t.rows;
    return n;
}

Status DelTables(platform::db::Database &db)
{
    static const char *const kStatements[] = {"DELETE FROM Table00", "DELETE FROM Table01", "DELETE FROM Table02",
                                              "DELETE FROM Table03", "DELETE FROM Table04", "DELETE FROM Table05"};
    for (const char *sql : kStatements) {
        Status s = db.exec(QString::fromLatin1(sql));
        if (!s)
            return s;
    }
    return Status::success();
}

Status MarkChildRows(platform::db::Database &db)
{
    // A row is a parent when a row one level down names it as parent in the
    // same scope; a same-named tag of another scope is no parent of it. The
    // distinct parent paths named below are gathered once (a few thousand),
    // and only those rows not flagged yet by their type are asked for a child
    // of their own scope: nearly every parent already is, and a flagged row
    // is not written again. Below level 1 the children are asked for as the
    // range of the path index that holds them (rowsUnderAncestorSql: those
    // levels keep no parent index), the parent column then picking them
    // exactly. The unary "+" keeps the scope term off the index (it keeps
    // its collation): nearly every row shares one scope, and a look-up by
    // scope read the whole level.
    static const char *const kStatements[] = {
        "UPDATE Table00 SET HasTags0 = '99' WHERE rowid IN (SELECT p.rowid FROM "
        "(SELECT DISTINCT PrevCol0 AS path FROM Table01) AS c CROSS JOIN Table00 AS p ON p.Tagname = c.path "
        "WHERE p.HasTags0 IS NOT '99' AND EXISTS (SELECT 1 FROM Table01 AS k "
        "WHERE k.PrevCol0 = p.Tagname AND +k.ProgName1 = p.ProgName0))",
        "UPDATE Table01 SET HasTags1 = '99' WHERE rowid IN (SELECT p.rowid FROM "
        "(SELECT DISTINCT PrevCol1 AS path FROM Table02) AS c CROSS JOIN Table01 AS p ON p.Col1 = c.path "
        "WHERE p.HasTags1 IS NOT '99' AND EXISTS (SELECT 1 FROM Table02 AS k "
        "WHERE k.Col2 >= p.Col1 || '(' AND k.Col2 < p.Col1 || '\\' AND k.PrevCol1 = p.Col1 "
        "AND +k.ProgName2 = p.ProgName1))",
        "UPDATE Table02 SET HasTags2 = '99' WHERE rowid IN (SELECT p.rowid FROM "
        "(SELECT DISTINCT PrevCol2 AS path FROM Table03) AS c CROSS JOIN Table02 AS p ON p.Col2 = c.path "
        "WHERE p.HasTags2 IS NOT '99' AND EXISTS (SELECT 1 FROM Table03 AS k "
        "WHERE k.Col3 >= p.Col2 || '(' AND k.Col3 < p.Col2 || '\\' AND k.PrevCol2 = p.Col2 "
        "AND +k.ProgName3 = p.ProgName2))",
        "UPDATE Table03 SET HasTags3 = '99' WHERE rowid IN (SELECT p.rowid FROM "
        "(SELECT DISTINCT PCol3 AS path FROM Table04) AS c CROSS JOIN Table03 AS p ON p.Col3 = c.path "
        "WHERE p.HasTags3 IS NOT '99' AND EXISTS (SELECT 1 FROM Table04 AS k "
        "WHERE k.Col4 >= p.Col3 || '(' AND k.Col4 < p.Col3 || '\\' AND k.PCol3 = p.Col3 "
        "AND +k.ProgName4 = p.ProgName3))",
    };
    for (const char *sql : kStatements) {
        Status s = db.exec(QString::fromLatin1(sql));
        if (!s)
            return s;
    }
    return Status::success();
}

LoadResult ResolveAliases(FillContext &ctx, std::vector<AliasFailure> *failures)
{
    LoadResult result;
    const platform::db::Rows aliases = ctx.db.query(QStringLiteral(
        "SELECT Tagname, AliasFor0, ProgName0 FROM Table00 WHERE AliasFor0 <> '' ORDER BY Tagname"));
    if (!aliases) {
        result.status = aliases.status;
        return result;
    }
    for (const platform::db::Row &row : aliases.rows) {
        ctx.sim.HoldPTV = row[u"ProgName0"];
        // One savepoint per alias: a set-up that fails half-way takes its
        // rows with it, and the aliases after it are still set up.
        platform::db::Transaction tx(ctx.db);
        Status s = tx.beginStatus();
        if (s)
            s = ctx.aliases.SetAliasC(row[u"AliasFor0"], row[u"Tagname"]);
        if (s)
            s = tx.commit();
        if (s) {
            ++result.rows;
        } else if (failures) {
            failures->push_back({row[u"Tagname"], row[u"ProgName0"], row[u"AliasFor0"], s});
        } else if (result.status) {
            result.status = s;
        }
    }
    // The base of every alias once more, now that every alias has its entry;
    // each looked up from its own scope.
    const std::size_t count = ctx.staging.readable();
    for (std::size_t i = 1; i < count; ++i) {
        TagDataRecord &t = ctx.staging.TagData[i];
        loaders::takeScope(ctx.sim.HoldPTV, ctx.staging.TagData2[i]);
        if (!t.AliasFor.isEmpty()) {
            // The set-up may write the target back as it settles it.
            QString aliasFor = t.AliasFor;
            ctx.aliases.SetSymbol(aliasFor, t.Name);
            t.AliasFor = aliasFor;
        }
    }
    return result;
}

namespace {

// A fraction of a millisecond of SQLite's work between two looks at the clock.
constexpr int kAnswerOpcodes = 20000;

bool levelTablesEmpty(platform::db::Database &db)
{
    const platform::db::Rows rows = db.query(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM Table00 LIMIT 1)) + (SELECT COUNT(*) FROM (SELECT 1 FROM Table01 LIMIT 1)) "
        "+ (SELECT COUNT(*) FROM (SELECT 1 FROM Table02 LIMIT 1)) + (SELECT COUNT(*) FROM (SELECT 1 FROM Table03 LIMIT 1)) "
        "+ (SELECT COUNT(*) FROM (SELECT 1 FROM Table04 LIMIT 1)) AS n"));
    return rows && !rows.empty() && rows.rows.front().at(0) == u"0";
}

} // namespace

FillReport FillTables(FillContext &ctx)
{
    FillReport report;
    BulkPageCache cache(ctx.db, BulkPageCache::kFillKiB);
    // The child flags and the index rebuild of a large project are single
    // statements of a tenth of a second and more: an open answers the
    // window from inside them too (a sort inside one still runs through).
    // Nothing the window paints while an open fills the tables reads this
    // connection (the open has closed the windows that do, and the ladder
    // and the organizer are empty until the fill ends); a use of it from
    // inside the tick would be refused.
    const platform::db::ProgressTicks answering(ctx.db, kAnswerOpcodes, [] { platform::answerIfDue(); });
    platform::db::Transaction tx(ctx.db);
    if (!tx.beginStatus()) {
        report.commit = tx.beginStatus();
        return report;
    }
    // Building the indexes of the level tables once over the loaded rows costs
    // far less than keeping them up to date row by row.
    std::optional<TagIndexSuspension> indexes;
    if (levelTablesEmpty(ctx.db))
        indexes.emplace(ctx.db, 0, 4, TagIndexSuspension::DisplayStates::Kept);
    LoadResult (*const loaders[])(FillContext &) = {FillTable00, FillTable01, FillTable02, FillTable03, FillTable04};
    for (int i = 0; i < 5; ++i)
        report.tables[i] = loaders[i](ctx);
    if (indexes) {
        // A fill that cannot put the indexes back is rolled back whole.
        report.commit = indexes->restore();
        if (!report.commit)
            return report;
    }
    report.marks = MarkChildRows(ctx.db);
    if (report.marks)
        report.aliases = ResolveAliases(ctx, &report.aliasFailures);
    report.commit = tx.commit();
    return report;
}

} // namespace varnholt
