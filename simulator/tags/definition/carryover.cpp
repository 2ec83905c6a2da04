#include "simulator/tags/definition/carryover.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/definition/rehome.h"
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

// The temporary table of the rows a retype took out; the name is the
// connection's own (temporary tables are seen by no other connection).
constexpr QLatin1StringView kTakenTable{"temp.OldTagRowsTaken"};

// Keys one level's rows into values, in stored order. Marker rows (movedFrom
// null) are keyed by path. Rows taken out of a tag (movedFrom its stored
// name) are keyed by what follows the marker name in the path each would
// have once moved under it, as a lookup keys the path of a new row; rows no
// such lookup could find are left out.
//
// The values of the rows that are elements of the root itself ("[2]",
// "[0,1]": no member below) are also kept in stored order, which is the
// order the elements were written in (row-major, or the project file's).
platform::db::Status keyRows(platform::db::Statement &select, const QString *movedFrom,
                             QHash<QString, QString> &values, QStringList &elementsInOrder)
{
    const QString marker = kMarkerName.toString();
    const QString foldedMarker = marker.toCaseFolded();
    return select.forEachRow([&](const platform::db::RowCursor &row) {
        const QString path = row.text(0);
        const QString value = row.isNull(1) ? QString() : row.text(1);
        QString key;
        if (!movedFrom) {
            key = keyOf(path);
            if (const QStringView suffix = QStringView(key).mid(foldedMarker.size());
                key.startsWith(foldedMarker) && suffix.startsWith(u'[') && !suffix.contains(u'.'))
                elementsInOrder << value;
        } else if (path.startsWith(*movedFrom) && !path.contains(u' ')
                   && (path.size() == movedFrom->size() || path.at(movedFrom->size()) == u'.'
                       || path.at(movedFrom->size()) == u'[')) {
            key = keyOf(path.mid(movedFrom->size())); // the one place the marker name would go
            if (key.startsWith(u'[') && !key.contains(u'.'))
                elementsInOrder << value;
        } else {
            const QString moved = exchangeBaseName(path, *movedFrom, marker);
            if (!moved.startsWith(marker))
                return;
            key = keyOf(moved.mid(marker.size()));
        }
        values.insert(key, value); // the last one found stays
    });
}

} // namespace

OldTagValues::OldTagValues(platform::db::Database &db, QString storedName, QString baseValue)
    : m_db(db), m_storedName(std::move(storedName)), m_base(std::move(baseValue))
{
}

// Nothing waits on the outcome: a table left full is emptied by the next take.
OldTagValues::~OldTagValues() { (void)m_db.exec(QStringLiteral("DELETE FROM %1").arg(kTakenTable)); }

TakenOldRows takeOldTagRows(platform::db::Database &db, const QString &storedName, const QString &scope,
                            const QString &baseValue, bool oldArray)
{
    Status s = db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS OldTagRowsTaken (Level INTEGER, Path TEXT, "
                                      "Value TEXT)"));
    if (s)
        s = db.exec(QStringLiteral("DELETE FROM %1").arg(kTakenTable));
    QString scalar = baseValue;
    if (s && oldArray) {
        // An array's own row holds no value: as a single value it gives the
        // value of its first element, in stored order.
        const TagTable &t = tagTable(1);
        // Table and column names come from the schema, never from input.
        const platform::db::Rows first = db.query(
            QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ?1 AND %4 = ?2 AND %5 LIKE '%]' ORDER BY rowid LIMIT 1")
                .arg(t.column(u"Value"), t.table, t.ancestorColumns.first(), t.column(u"ProgName"), t.pathColumn),
            {storedName, scope});
        s = first.status;
        scalar = first && !first.empty() && !first.rows.front().isNull(u"v") ? first.rows.front()[u"v"] : QString();
    }
    auto values = std::make_shared<OldTagValues>(db, storedName, scalar);
    for (int level = 1; level < kTagLevelCount && s; ++level) {
        const TagTable &t = tagTable(level);
        // Table and column names come from the schema, never from input.
        const QString selection =
            QStringLiteral("FROM %1 WHERE %2 = ?1 AND %3 = ?2").arg(t.table, t.ancestorColumns.first(), t.column(u"ProgName"));
        // Bit rows (a path ending in a bit number, 0 to 31) are left behind:
        // a new bit row follows its new word, and no builder asks for an old
        // one, while they are most of the rows of an integer array.
        s = db.exec(QStringLiteral("INSERT INTO %1 (Level, Path, Value) SELECT %2, %3, %4 %5 "
                                   "AND NOT (%3 GLOB '*.[0-9]' OR %3 GLOB '*.[0-9][0-9]') ORDER BY rowid")
                        .arg(kTakenTable)
                        .arg(level)
                        .arg(t.pathColumn, t.column(u"Value"), selection),
                    {storedName, scope});
        if (s)
            s = db.exec(QStringLiteral("DELETE ") + selection, {storedName, scope});
    }
    if (!s)
        return {s, nullptr};
    return {Status::success(), std::move(values)};
}

BulkLevels bulkLevelsOfTag(platform::db::Database &db, const QString &storedName, const QString &scope)
{
    BulkLevels found;
    for (int level = 1; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        // Table and column names come from the schema, never from input.
        const platform::db::Rows counted = db.query(
            QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT 1 FROM %1 WHERE %2 = ?1 AND %3 = ?2 LIMIT %4)")
                .arg(t.table, t.ancestorColumns.first(), t.column(u"ProgName"))
                .arg(kBulkTagRows),
            {storedName, scope});
        if (!counted)
            return {counted.status, {}};
        if (counted.rows.front()[u"n"].toLongLong() >= kBulkTagRows)
            found.levels.set(std::size_t(level));
    }
    return found;
}

CarriedValues::CarriedValues(platform::db::Database &db, QString root, QString scope, const OldTagValues *oldValues)
    : m_db(db), m_root(std::move(root)), m_scope(std::move(scope)), m_old(oldValues)
{
}

bool CarriedValues::load(int level)
{
    if (m_levels[std::size_t(level)])
        return true;
    platform::db::Statement select;
    if (m_old) {
        select = m_db.prepare(QStringLiteral("SELECT Path, Value FROM %1 WHERE Level = ?1 ORDER BY rowid").arg(kTakenTable));
        if (select.isValid())
            select.bindAll({std::int64_t(level)});
    } else {
        const TagTable &t = tagTable(level);
        // Table and column names come from the schema, never from input.
        select = m_db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?1 AND %5 = ?2 ORDER BY rowid")
                                  .arg(t.pathColumn, t.column(u"Value"), t.table, t.ancestorColumns.first(),
                                       t.column(u"ProgName")));
        if (select.isValid())
            select.bindAll({kMarkerName.toString(), m_scope});
    }
    if (!select.isValid()) {
        m_status = Status::failure(m_db.lastError());
        return false;
    }
    QHash<QString, QString> values;
    QStringList elements;
    const Status s = keyRows(select, m_old ? &m_old->storedName() : nullptr, values, elements);
    if (!s) {
        m_status = s;
        return false;
    }
    m_levels[std::size_t(level)] = std::move(values);
    if (level == 1)
        m_elementsInOrder = std::move(elements);
    return true;
}

std::optional<QString> CarriedValues::elementInOrder(int index)
{
    if (index < 0 || !load(1) || index >= m_elementsInOrder.size())
        return std::nullopt;
    return m_elementsInOrder[index];
}

std::optional<QString> CarriedValues::valueAt(int level, const QString &path)
{
    if (level < 1 || level > 5 || !path.startsWith(m_root) || !load(level))
        return std::nullopt;
    const QHash<QString, QString> &values = *m_levels[std::size_t(level)];
    const QStringView suffix = QStringView(path).mid(m_root.size());
    const auto it = values.constFind(m_old ? keyOf(suffix.toString()) : keyOf(kMarkerName.toString().append(suffix)));
    if (it == values.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QString> CarriedValues::baseValue()
{
    if (m_old)
        return m_old->base();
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
    if (ok)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
    // A default kept in its radix ("16#0003", "2#0101_0000") holds the same
    // bits as its decimal text.
    const ReadValue read = readValueText(QStringView(value).trimmed(), ReadRules{});
    if (read.form == ValueForm::Decimal || !read.isNumber() || !std::isfinite(read.value)
        || std::fabs(read.value) > 4294967295.0)
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<qint64>(read.value)));
}

} // namespace varnholt
