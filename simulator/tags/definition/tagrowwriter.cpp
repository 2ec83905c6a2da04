#include "simulator/tags/definition/tagrowwriter.h"

#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/sortkey.h"

#include <utility>

namespace varnholt {

using platform::db::Status;

namespace {

constexpr int kLastLevel = 5;

bool isNull(const platform::db::Value &v)
{
    return std::holds_alternative<std::nullptr_t>(v);
}

QString insertSql(int level, int rows = 1)
{
    const TagTable &t = tagTable(level);
    QStringList names{t.pathColumn};
    names << t.ancestorColumns;
    for (const char16_t *stem : {u"Name", u"ProgName", u"DataType", u"Style", u"Value", u"AliasFor", u"BaseTag"})
        names << t.column(QStringView(stem));
    if (level < kLastLevel)
        for (const char16_t *stem : {u"HasTags", u"ForceMask", u"Description", u"Clicked"})
            names << t.column(QStringView(stem));
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    const QString row = u'(' + marks.join(u", ") + u')';
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << row;
    // Table and column names come from the schema, never from input.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(t.table, names.join(u", "), values.join(u", "));
}

// Binds one row's values from parameter first on; returns the next parameter.
// A statement starts every run with all its parameters Null, so a Null
// column needs no binding (most rows leave half their columns unset).
int bindRow(platform::db::Statement &insert, int first, const TagRow &row)
{
    int i = first;
    insert.bind(i++, row.path);
    for (const QString &a : row.ancestors)
        insert.bind(i++, a);
    insert.bind(i++, row.sortKey);
    insert.bind(i++, row.scope);
    const auto bindSet = [&](const platform::db::Value &v) {
        if (!isNull(v))
            insert.bind(i, v);
        ++i;
    };
    for (const platform::db::Value *v : {&row.dataType, &row.style, &row.value, &row.aliasFor, &row.baseTag})
        bindSet(*v);
    if (row.level < kLastLevel)
        for (const platform::db::Value *v : {&row.hasTags, &row.forceMask, &row.description, &row.clicked})
            bindSet(*v);
    return i;
}

Status prepared(platform::db::Database &db, platform::db::Statement &insert, int level, int rows)
{
    if (!insert.isValid()) {
        insert = db.prepare(insertSql(level, rows));
        if (!insert.isValid())
            return Status::failure(db.lastError());
    }
    return Status::success();
}

} // namespace

SortKey sortKeyOf(const QStringList &ancestors, const QString &path)
{
    QString source = ancestors.join(u' ');
    if (!source.isEmpty())
        source += u' ';
    source += path;
    return MakeSortKeyDims(source);
}

QString elementPathOf(const QString &parent, const int *subscripts, int count)
{
    QString s = parent + u'[';
    for (int i = 0; i < count; ++i) {
        if (i)
            s += u',';
        s += QString::number(subscripts[i]);
    }
    return s + u']';
}

Status TagRowWriter::write(const TagRow &row)
{
    if (row.level < 1 || row.level > kLastLevel || row.ancestors.size() != row.level)
        return Status::failure(QStringLiteral("row %1 does not fit level %2").arg(row.path).arg(row.level));
    const bool lastLevel = row.level == kLastLevel;
    if (lastLevel && !(isNull(row.hasTags) && isNull(row.forceMask) && isNull(row.description) && isNull(row.clicked)))
        return Status::failure(QStringLiteral("row %1 of level 5 sets a column that level has not").arg(row.path));
    if (row.sortKey.isEmpty()) {
        // Keyed from its paths; a path that gives no key writes no row.
        SortKey key = sortKeyOf(row.ancestors, row.path);
        if (!key)
            return Status::failure(key.failure);
        TagRow keyed = row;
        keyed.sortKey = std::move(key.key);
        return write(keyed);
    }
    if (m_holding) {
        std::vector<TagRow> &held = m_held[std::size_t(row.level)];
        held.push_back(row);
        return held.size() < std::size_t(kBatchRows) ? Status::success() : writeHeld(row.level);
    }
    platform::db::Statement &insert = m_insert[std::size_t(row.level)];
    if (const Status s = prepared(m_db, insert, row.level, 1); !s)
        return s;
    bindRow(insert, 1, row);
    const Status s = insert.execute();
    if (s)
        ++m_rows;
    return s;
}

// Writes the full batch of one level.
Status TagRowWriter::writeHeld(int level)
{
    std::vector<TagRow> &held = m_held[std::size_t(level)];
    platform::db::Statement &batch = m_batch[std::size_t(level)];
    Status s = prepared(m_db, batch, level, kBatchRows);
    if (s) {
        int next = 1;
        for (const TagRow &row : held)
            next = bindRow(batch, next, row);
        s = batch.execute();
    }
    if (s)
        m_rows += std::int64_t(held.size());
    held.clear();
    return s;
}

Status TagRowWriter::flush()
{
    m_holding = false;
    Status result = Status::success();
    for (std::vector<TagRow> &held : m_held) {
        for (std::size_t i = 0; i < held.size() && result; ++i)
            result = write(held[i]);
        held.clear();
    }
    return result;
}

} // namespace varnholt
