#include "simulator/tags/definition/tagexists.h"

#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"

namespace varnholt {

namespace {

// Any row of the level whose column equals name (tag collation).
ExistsAnswer anyRow(platform::db::Database &db, const TagTable &t, const QString &column, const QString &name)
{
    const platform::db::Rows rows =
        db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1 LIMIT 1").arg(t.table, column), {name});
    return {rows.status, rows.status.ok && !rows.empty()};
}

// A local-tag record of an instance (records 1 on, the blank spare at the
// end included) whose path is TagName exactly.
bool IsInstanceLocalTag(const TextTable<15> &AOIInstanceTags, const QString &TagName)
{
    for (std::size_t i = 1; i < AOIInstanceTags.size(); ++i)
        if (AOIInstanceTags[i][instfield::Path] == TagName)
            return true;
    return false;
}

} // namespace

ExistsAnswer CutTagExists(platform::db::Database &db, const QString &TagName)
{
    for (int level = 0; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        const ExistsAnswer a = anyRow(db, t, level == 0 ? t.pathColumn : t.ancestorColumns.first(), TagName);
        if (!a.status || a.exists)
            return a;
    }
    return {};
}

ExistsAnswer TagExists(platform::db::Database &db, const TextTable<15> &AOIInstanceTags, const QString &TagName)
{
    // The database first: it answers most names with one query. A local tag
    // of an instance is known even when the database could not be asked.
    const TagPathPresence stored = tagPathExists(db, TagName);
    if (stored.status.ok && stored.found)
        return {stored.status, true};
    if (IsInstanceLocalTag(AOIInstanceTags, TagName))
        return {platform::db::Status::success(), true};
    return {stored.status, false};
}

std::int64_t FindTagRow(const QStringList &nameCells, const QString &TagName)
{
    for (qsizetype row = 1; row < nameCells.size(); ++row)
        if (nameCells[row].trimmed() == TagName)
            return row;
    return 0;
}

ExistsAnswer TagExistsInScope(platform::db::Database &db, const QString &name, const QString &scope)
{
    ExistsAnswer a;
    for (int level = 0; level < kLookupLevelCount && !a.exists; ++level) {
        const TagTable &t = tagTable(level);
        // Table and column names come from the schema; name and scope are bound.
        const platform::db::Rows rows =
            db.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1 AND %3 = ?2 LIMIT 1")
                         .arg(t.table, t.pathColumn, t.column(u"ProgName")),
                     {name, scope});
        if (!rows) {
            a.status = rows.status;
            return a;
        }
        a.exists = !rows.empty();
    }
    return a;
}

} // namespace varnholt
