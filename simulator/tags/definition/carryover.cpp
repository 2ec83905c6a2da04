#include "simulator/tags/definition/carryover.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/definition/typechange.h"
#include "simulator/tags/valuetext/valuereader.h"

#include <cfloat>
#include <cmath>

namespace varnholt {

using platform::db::Status;

namespace {

// The tag collation ignores letter case and blanks in subscripts.
QString keyOf(const QString &path)
{
    return canonicalTagPath(path).toCaseFolded();
}

} // namespace

CarriedValues::CarriedValues(platform::db::Database &db, QString root, QString scope)
    : m_db(db), m_root(std::move(root)), m_scope(std::move(scope))
{
}

bool CarriedValues::load(int level)
{
    if (m_levels[std::size_t(level)])
        return true;
    const TagTable &t = tagTable(level);
    const QString valueColumn = t.column(u"Value");
    // Table and column names come from the schema, never from input.
    const platform::db::Rows rows = m_db.query(
        QStringLiteral("SELECT %1 AS p, %2 AS v FROM %3 WHERE %4 = ?1 AND %5 = ?2 ORDER BY rowid")
            .arg(t.pathColumn, valueColumn, t.table, t.ancestorColumns.first(), t.column(u"ProgName")),
        {kMarkerName.toString(), m_scope});
    if (!rows) {
        m_status = rows.status;
        return false;
    }
    QHash<QString, QString> values;
    values.reserve(qsizetype(rows.rows.size()));
    for (const platform::db::Row &row : rows.rows)
        values.insert(keyOf(row[u"p"]), row.isNull(u"v") ? QString() : row[u"v"]); // first found wins
    m_levels[std::size_t(level)] = std::move(values);
    return true;
}

std::optional<QString> CarriedValues::valueAt(int level, const QString &path)
{
    if (level < 1 || level > 5 || !path.startsWith(m_root) || !load(level))
        return std::nullopt;
    const QHash<QString, QString> &values = *m_levels[std::size_t(level)];
    const auto it = values.constFind(keyOf(kMarkerName.toString().append(QStringView(path).mid(m_root.size()))));
    if (it == values.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QString> CarriedValues::baseValue()
{
    const platform::db::Rows rows = m_db.query(
        QStringLiteral("SELECT Value0 AS v FROM Table00 WHERE Tagname = ?1 AND ProgName0 = ?2 ORDER BY rowid LIMIT 1"),
        {kMarkerName.toString(), m_scope});
    if (!rows) {
        m_status = rows.status;
        return std::nullopt;
    }
    if (rows.empty())
        return std::nullopt;
    return rows.rows.front().isNull(u"v") ? QString() : rows.rows.front()[u"v"];
}

QString convertedValueText(const QString &oldValue, QStringView newType)
{
    const QString zero = QStringLiteral("0");
    const ReadValue read = readValueText(QStringView(oldValue).trimmed(), ReadRules{});
    if (!read.isNumber() || !std::isfinite(read.value))
        return zero;
    const double v = read.value;
    if (newType == u"REAL")
        return std::fabs(v) > double(FLT_MAX) ? zero : platform::text::singleText(static_cast<float>(v));
    if (newType == u"BOOL")
        return v != 0 ? QStringLiteral("1") : zero;
    const double lo = newType == u"SINT" ? -128.0 : newType == u"INT" ? -32768.0 : -2147483648.0;
    const double r = platform::text::roundHalfEven(v);
    if (r < lo || r > -lo - 1)
        return zero;
    return QString::number(static_cast<qint64>(r));
}

std::int32_t wordOfValueText(const QString &value)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok ? static_cast<std::int32_t>(static_cast<std::uint32_t>(n)) : 0;
}

} // namespace varnholt
