#include "simulator/tagedits/typedrows.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/values/tagtables.h"

namespace varnholt {

using platform::db::Database;
using platform::db::Row;
using platform::db::Status;

namespace {

QString dimText(const QList<int> &dims, int i)
{
    return i < dims.size() ? QString::number(dims[i]) : QString();
}

} // namespace

std::optional<StructureLists> structureListsOf(QStringView baseType)
{
    if (baseType == u"TIMER")
        return StructureLists{AddToTimerT4, DelFromTimerT4};
    if (baseType == u"COUNTER")
        return StructureLists{AddToCounterC5, DelFromCounterC5};
    if (baseType == u"CONTROL")
        return StructureLists{AddToControlR6, DelFromControlR6};
    return std::nullopt;
}

std::size_t udtHeaderOf(const TypeTables &types, const QString &name)
{
    for (std::size_t i = 1; i < types.UDTData.size(); ++i)
        if (!types.UDTData[i][0].isEmpty() && types.UDTData[i][4].isEmpty() && types.UDTData[i][0] == name)
            return i;
    return 0;
}

std::size_t aoiDefinitionOf(const TypeTables &types, const QString &name)
{
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (types.AOIDefns[i][0] == name)
            return i;
    return 0;
}


Status buildRowsOfType(Simulator &sim, TagRowsContext &ctx, AOIPropsRebuild &props, const QString &name,
                   const QString &base, const QList<int> &dims, const QString &style, const QString &aliasFor,
                   const QString &baseTag)
{
    const QString x = dimText(dims, 0), y = dimText(dims, 1), z = dimText(dims, 2);
    if (base == u"REAL")
        return SetREALArray(ctx, name, base, x, y, z, aliasFor, baseTag, style);
    if (base == u"BOOL")
        return SetBOOLArray(ctx, name, base, x, y, z, aliasFor, baseTag, style);
    if (base == u"SINT")
        return SetSINTArray(ctx, name, base, x, y, z, aliasFor, baseTag, style);
    if (base == u"INT")
        return SetINTArray(ctx, name, base, x, y, z, aliasFor, baseTag, style);
    if (base == u"DINT")
        return SetDINTArray(ctx, name, base, x, y, z, aliasFor, baseTag, style);
    if (base == u"TIMER")
        return SetRecordTag(ctx, RecordKind::Timer, name, base, x, y, z, aliasFor, baseTag);
    if (base == u"COUNTER")
        return SetRecordTag(ctx, RecordKind::Counter, name, base, x, y, z, aliasFor, baseTag);
    if (base == u"CONTROL")
        return SetRecordTag(ctx, RecordKind::Control, name, base, x, y, z, aliasFor, baseTag);
    StructuredRowsContext sctx{ctx, sim.Types, props};
    if (aoiDefinitionOf(sim.Types, base))
        return SetAOI(sctx, name, base, x, y, z, aliasFor, baseTag);
    if (udtHeaderOf(sim.Types, base))
        return SetUDT(sctx, name, base, x, y, z, aliasFor, baseTag);
    return Status::success();
}

QString typeDescriptionOf(const TypeTables &types, const QString &base)
{
    if (const std::size_t aoi = aoiDefinitionOf(types, base))
        return types.AOIDefns[aoi][13];
    if (const std::size_t udt = udtHeaderOf(types, base))
        return types.UDTData[udt][3];
    return {};
}


// An alias target's row on one level, by its path.
static QString targetRowSql(const TagTable &tt)
{
    return QStringLiteral("SELECT %1 AS DataType, %2 AS Style, %3 AS Value, %4 AS HasTags, "
                          "%5 AS Description, %6 AS Scope, %7 AS ForceMask FROM %8 "
                          "WHERE %9 = ?1 AND %6 = ?2 ORDER BY rowid LIMIT 1")
        .arg(tt.column(u"DataType"), tt.column(u"Style"), tt.column(u"Value"), tt.column(u"HasTags"),
             tt.column(u"Description"), tt.column(u"ProgName"), tt.column(u"ForceMask"), tt.table, tt.pathColumn);
}

BaseRow baseRowOf(Database &db, const QString &name, const QString &scope)
{
    BaseRow b;
    platform::db::Rows rows = db.query(
        QStringLiteral("SELECT rowid AS RowId, Tagname, DataType0, Value0, ProgName0, AliasFor0, BaseTag0, "
                       "Description0 FROM Table00 WHERE Tagname = ?1 AND ProgName0 = ?2 ORDER BY rowid LIMIT 1"),
        {name, scope});
    b.status = rows.status;
    if (rows && !rows.empty()) {
        b.found = true;
        b.row = std::move(rows.rows.front());
        b.rowId = b.row[u"RowId"].toLongLong();
    }
    return b;
}

QString rootOf(const QString &path)
{
    qsizetype end = path.size();
    for (const QChar c : {QChar(u'.'), QChar(u'[')}) {
        const qsizetype at = path.indexOf(c);
        if (at >= 0 && at < end)
            end = at;
    }
    return path.left(end).trimmed();
}


Target findTarget(Database &db, const QString &path, const QString &scope, bool controllerOnly)
{
    Target t;
    QStringList scopes;
    if (!controllerOnly && scope != kControllerScope)
        scopes << scope;
    scopes << kControllerScope;
    for (const QString &s : scopes) {
        for (int level = 0; level < kLookupLevelCount; ++level) {
            const TagTable &tt = tagTable(level);
            const platform::db::Rows rows = db.query(targetRowSql(tt), {path, s});
            if (!rows) {
                t.status = rows.status;
                return t;
            }
            if (rows.empty())
                continue;
            const Row &r = rows.rows.front();
            t.found = true;
            t.dataType = r[u"DataType"];
            t.style = r[u"Style"];
            t.value = r[u"Value"];
            t.hasTags = r[u"HasTags"];
            t.description = r[u"Description"];
            t.scope = r[u"Scope"];
            t.forceMask = r[u"ForceMask"];
            return t;
        }
    }
    return t;
}

QStringList TypedRowsStatementTexts()
{
    QStringList texts;
    for (int level = 0; level < kLookupLevelCount; ++level)
        texts << targetRowSql(tagTable(level));
    return texts;
}

} // namespace varnholt
