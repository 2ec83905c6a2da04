#include "simulator/tags/typetables/projectdata.h"

#include "simulator/tags/typetables/typesizes.h"

#include <QRegularExpression>

#include <limits>

namespace varnholt {

namespace {

// Well above the bound, so a sum of such never wraps.
constexpr std::int64_t kSaturated = std::int64_t(1) << 50;

std::optional<std::int64_t> sizeText(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<std::int64_t> elementBytes(const TypeTables &types, const QString &baseType)
{
    const QString t = baseType.trimmed();
    if (t == u"SINT" || t == u"BOOL")
        return 1;
    if (t == u"INT")
        return 2;
    if (t == u"DINT" || t == u"REAL")
        return 4;
    if (t == u"TIMER" || t == u"COUNTER" || t == u"CONTROL")
        return 12;
    if (const std::optional<std::int64_t> udt = sizeText(CalcThisUDT(types, t)))
        return *udt;
    const QString pars = CalcAOIParBytes(types, t);
    const QString locals = CalcAOILTBytes(types, t);
    if (pars.isEmpty() && locals.isEmpty())
        return std::nullopt;
    const std::optional<std::int64_t> p = pars.isEmpty() ? 0 : sizeText(pars);
    const std::optional<std::int64_t> l = locals.isEmpty() ? 0 : sizeText(locals);
    if (!p || !l)
        return std::nullopt;
    return *p + *l;
}

std::optional<std::int64_t> tagDataBytes(const TypeTables &types, const QString &baseType,
                                         const QList<std::int64_t> &dims)
{
    const std::optional<std::int64_t> each = elementBytes(types, baseType);
    if (!each)
        return std::nullopt;
    std::int64_t count = 1;
    for (const std::int64_t d : dims) {
        if (d < 0)
            return std::nullopt;
        count = std::min(kSaturated, count * std::max<std::int64_t>(d, 1));
    }
    return std::min(kSaturated, count * std::max<std::int64_t>(*each, 0));
}

std::optional<std::int64_t> tagDataBytes(const TypeTables &types, const QString &baseType, const QString &dims)
{
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    QList<std::int64_t> sizes;
    for (const QString &part : dims.split(kSep, Qt::SkipEmptyParts)) {
        if (part.size() > 12)
            return kSaturated;
        bool ok = false;
        const qlonglong n = part.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        sizes << n;
    }
    return tagDataBytes(types, baseType, sizes);
}

std::int64_t stagedDataBytes(const StagingRecords &staging, const TypeTables &types)
{
    std::int64_t total = 0;
    for (std::size_t r = 1; r < staging.size(); ++r) {
        const TagDataRecord &t = staging.TagData[r];
        if (t.Name.isEmpty() || !t.AliasFor.isEmpty() || t.TagType == u"Alias")
            continue;
        if (const std::optional<std::int64_t> bytes = tagDataBytes(types, t.DataType, t.Dimensions))
            total = std::min(kSaturated, total + *bytes);
    }
    return total;
}

DataBytes tagDatabaseDataBytes(platform::db::Database &db, const TypeTables &types, const QString &exceptName,
                               const QString &exceptScope)
{
    DataBytes out;
    const platform::db::Rows rows =
        db.query(QStringLiteral("SELECT Tagname, ProgName0, DataType0 FROM Table00 WHERE IFNULL(AliasFor0, '') = ''"));
    if (!rows) {
        out.status = rows.status;
        return out;
    }
    for (const platform::db::Row &r : rows.rows) {
        if (!exceptName.isEmpty() && r[u"ProgName0"] == exceptScope
            && r[u"Tagname"].compare(exceptName, Qt::CaseInsensitive) == 0)
            continue;
        const QString type = r[u"DataType0"];
        const qsizetype open = type.indexOf(u'[');
        const QString dims = open < 0 ? QString() : type.mid(open + 1).section(u']', 0, 0);
        if (const std::optional<std::int64_t> bytes = tagDataBytes(types, open < 0 ? type : type.left(open), dims))
            out.bytes = std::min(kSaturated, out.bytes + *bytes);
    }
    return out;
}

QString checkTagData(platform::db::Database &db, const TypeTables &types, const QString &tagName,
                     const QString &typeText, const QString &base, const QList<int> &dims, const QString &scope,
                     const QString &oldName)
{
    QList<std::int64_t> sizes;
    for (const int d : dims)
        sizes << d;
    const std::optional<std::int64_t> mine = tagDataBytes(types, base, sizes);
    if (!mine || *mine == 0)
        return {};
    const DataBytes others = tagDatabaseDataBytes(db, types, oldName, scope);
    if (!others.status)
        return others.status.error;
    return projectDataRefusal(others.bytes + *mine,
                              QStringLiteral("The tag '%1' of %2 (%3 bytes)").arg(tagName, typeText).arg(*mine));
}

QString projectDataRefusal(std::int64_t total, const QString &what)
{
    if (total <= kMaxProjectDataBytes)
        return {};
    return QStringLiteral("%1 would bring the project's tag data to %2 bytes; a project holds at most %3 bytes of "
                          "tag data (every tag's elements times the size of its data type).")
        .arg(what)
        .arg(total)
        .arg(kMaxProjectDataBytes);
}

} // namespace varnholt
