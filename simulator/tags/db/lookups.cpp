#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"
#include "simulator/state/simulator.h"

namespace varnholt {

namespace {

using platform::db::Database;

// One statement over the five levels, each arm using its path index. A path
// has few rows, so the choice among them is made here rather than by an
// ORDER BY, which would cost a sorter per lookup. The slim form reads only
// what the choice and a value read need: the ladder reads values of every
// operand it lays out Offline.
QString buildRowQuery(bool slim, int firstLevel = 0, int endLevel = kLookupLevelCount)
{
    QStringList arms;
    for (int level = firstLevel; level < endLevel; ++level) {
        const TagTable &t = tagTable(level);
        if (slim) {
            arms << QStringLiteral("SELECT %1 AS Level, %2 AS Scope, %3 AS Value FROM %4 WHERE %5 = ?1")
                        .arg(QString::number(level), t.column(u"ProgName"), t.column(u"Value"), t.table,
                             t.pathColumn);
            continue;
        }
        arms << QStringLiteral("SELECT %1 AS Level, %2 AS Path, %3 AS Scope, %4 AS Value, %5 AS Description, "
                               "%6 AS AliasFor, %7 AS DataType, %8 AS Style, %9 AS BaseTag, %10 AS HasTags, "
                               "rowid AS RowId FROM %11 WHERE %2 = ?1")
                    .arg(QString::number(level), t.pathColumn, t.column(u"ProgName"), t.column(u"Value"),
                         t.column(u"Description"), t.column(u"AliasFor"), t.column(u"DataType"),
                         t.column(u"Style"), t.column(u"BaseTag"))
                    .arg(t.column(u"HasTags"), t.table);
    }
    return arms.join(u" UNION ALL ");
}

const QString &rowQuery()
{
    static const QString sql = buildRowQuery(false);
    return sql;
}

// The slim form in two steps: the base tags of level 0 first, which most
// operands name and whose rows beat every deeper one, then the deeper levels.
const QString &slimBaseRowQuery()
{
    static const QString sql = buildRowQuery(true, 0, 1);
    return sql;
}

const QString &slimDeeperRowQuery()
{
    static const QString sql = buildRowQuery(true, 1);
    return sql;
}

QString buildPresenceQuery()
{
    QStringList arms;
    for (int level = 0; level < kLookupLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        arms << QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1").arg(t.table, t.pathColumn);
    }
    return arms.join(u" UNION ALL ") + QStringLiteral(" LIMIT 1");
}

// Lower is better: the preferred scope, then the controller scope, then any.
int scopeRank(const platform::db::Row &row, const QString &preferredScope)
{
    if (row.isNull(u"Scope"))
        return 2;
    const QString scope = row[u"Scope"];
    if (platform::db::compareTagText(scope, preferredScope) == 0)
        return 0;
    return platform::db::compareTagText(scope, kControllerScope) == 0 ? 1 : 2;
}

// "(C)" names the controller-scope tag whatever scope is being read.
QString preferenceFor(bool hadSuffix, const QString &readingScope)
{
    return hadSuffix ? kControllerScope : readingScope;
}

} // namespace

TagLookupContext tagLookupContext(Simulator &sim)
{
    return TagLookupContext{&sim.conn, sim.HoldPTV, sim.ProgTagsVisible, sim.STATUSSCOLONFS};
}

bool cutControllerSuffix(QString &path)
{
    const qsizetype at = path.indexOf(kControllerMark);
    if (at < 0)
        return false;
    path.truncate(at);
    return true;
}

namespace {

TagRowHit bestRow(platform::db::Rows rows, const QString &preferredScope)
{
    TagRowHit hit;
    hit.status = rows.status;
    // The lowest level wins, then the best scope; among equals the first row
    // (the path index keeps equal paths in the order they were stored).
    int bestRank = 3;
    for (platform::db::Row &row : rows.rows) {
        const int level = row[u"Level"].toInt();
        const int rank = scopeRank(row, preferredScope);
        if (!hit.found || level < hit.level || (level == hit.level && rank < bestRank)) {
            bestRank = rank;
            hit.found = true;
            hit.level = level;
            hit.row = std::move(row);
        }
    }
    return hit;
}

// The row the value and scope reads take: Level, Scope and Value only.
TagRowHit findTagValueRow(Database &conn, const QString &path, const QString &preferredScope)
{
    // The lowest level wins whatever the scopes, so a row of level 0 ends
    // the search; the two queries find the row one query of all levels would.
    TagRowHit base = bestRow(conn.query(slimBaseRowQuery(), {path}), preferredScope);
    if (!base.status || base.found)
        return base;
    return bestRow(conn.query(slimDeeperRowQuery(), {path}), preferredScope);
}

} // namespace

TagRowHit findTagRow(Database &conn, const QString &path, const QString &preferredScope)
{
    return bestRow(conn.query(rowQuery(), {path}), preferredScope);
}

TagPathPresence tagPathExists(Database &conn, const QString &path)
{
    static const QString sql = buildPresenceQuery();
    const platform::db::Rows rows = conn.query(sql, {path});
    return TagPathPresence{rows.status, rows.status.ok && !rows.empty()};
}

QString LookUpValInDB(const TagLookupContext &ctx, QString &path)
{
    const bool hadSuffix = cutControllerSuffix(path);
    if (!ctx.conn)
        return QString();
    const TagRowHit hit = findTagValueRow(*ctx.conn, path, preferenceFor(hadSuffix, ctx.readingScope));
    if (!hit.status)
        return QString();
    QString value = hit.found ? hit.row[u"Value"] : QString();
    if (path == QLatin1String("S:FS"))
        value = ctx.firstScanValue;
    return value.isEmpty() ? QStringLiteral("0") : value;
}

std::optional<QString> LookUpExistingValInDB(const TagLookupContext &ctx, const QString &text)
{
    if (!ctx.conn)
        return std::nullopt;
    QString path = text;
    const bool hadSuffix = cutControllerSuffix(path);
    const TagRowHit hit = findTagValueRow(*ctx.conn, path, preferenceFor(hadSuffix, ctx.readingScope));
    if (!hit.status || !hit.found)
        return std::nullopt;
    QString value = hit.row[u"Value"];
    if (path == QLatin1String("S:FS"))
        value = ctx.firstScanValue;
    return value.isEmpty() ? QStringLiteral("0") : value;
}

QString LookUpProgNameInDB(const TagLookupContext &ctx, QString &path)
{
    QString scope = ctx.visibleScope;
    const bool hadSuffix = cutControllerSuffix(path);
    if (!ctx.conn)
        return scope;
    const TagRowHit hit = findTagValueRow(*ctx.conn, path, preferenceFor(hadSuffix, ctx.readingScope));
    if (hit.found && !hit.row.isNull(u"Scope"))
        scope = hit.row[u"Scope"];
    return scope;
}

} // namespace varnholt
