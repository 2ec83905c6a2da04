#include "simulator/tags/definition/tagrowwriter.h"

#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/sortkey.h"

namespace varnholt {

using platform::db::Status;

namespace {

constexpr int kLastLevel = 5;

bool isNull(const platform::db::Value &v)
{
    return std::holds_alternative<std::nullptr_t>(v);
}

QString insertSql(int level, std::size_t rowCount = 1)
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
    const QString one = u'(' + marks.join(u", ") + u')';
    QStringList rows;
    for (std::size_t r = 0; r < rowCount; ++r)
        rows << one;
    // Table and column names come from the schema, never from input.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(t.table, names.join(u", "), rows.join(u", "));
}

Status checkRow(const TagRow &row)
{
    if (row.level < 1 || row.level > kLastLevel || row.ancestors.size() != row.level)
        return Status::failure(QStringLiteral("row %1 does not fit level %2").arg(row.path).arg(row.level));
    if (row.level == kLastLevel
        && !(isNull(row.hasTags) && isNull(row.forceMask) && isNull(row.description) && isNull(row.clicked)))
        return Status::failure(QStringLiteral("row %1 of level 5 sets a column that level has not").arg(row.path));
    return Status::success();
}

// Binds the row's values from parameter i on; i ends past them.
void bindRow(platform::db::Statement &insert, int &i, const TagRow &row)
{
    insert.bind(i++, row.path);
    for (const QString &a : row.ancestors)
        insert.bind(i++, a);
    insert.bind(i++, row.sortKey.isEmpty() ? sortKeyOf(row.ancestors, row.path) : row.sortKey);
    insert.bind(i++, row.scope);
    for (const platform::db::Value *v : {&row.dataType, &row.style, &row.value, &row.aliasFor, &row.baseTag})
        insert.bind(i++, *v);
    if (row.level < kLastLevel)
        for (const platform::db::Value *v : {&row.hasTags, &row.forceMask, &row.description, &row.clicked})
            insert.bind(i++, *v);
}

} // namespace

QString sortKeyOf(const QStringList &ancestors, const QString &path)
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
    if (const Status fits = checkRow(row); !fits)
        return fits;
    platform::db::Statement &insert = m_insert[std::size_t(row.level)];
    if (!insert.isValid()) {
        insert = m_db.prepare(insertSql(row.level));
        if (!insert.isValid())
            return Status::failure(m_db.lastError());
    }
    int i = 1;
    bindRow(insert, i, row);
    const Status s = insert.execute();
    if (s)
        ++m_rows;
    return s;
}

Status TagRowWriter::writeAll(std::span<const TagRow> rows)
{
    if (rows.empty())
        return Status::success();
    if (rows.size() == 1)
        return write(rows.front());
    const int level = rows.front().level;
    for (const TagRow &row : rows) {
        if (row.level != level)
            return Status::failure(QStringLiteral("row %1 is not of level %2").arg(row.path).arg(level));
        if (const Status fits = checkRow(row); !fits)
            return fits;
    }
    platform::db::Statement &insert = m_insertMany[std::size_t(level)][rows.size()];
    if (!insert.isValid()) {
        insert = m_db.prepare(insertSql(level, rows.size()));
        if (!insert.isValid())
            return Status::failure(m_db.lastError());
    }
    int i = 1;
    for (const TagRow &row : rows)
        bindRow(insert, i, row);
    const Status s = insert.execute();
    if (s)
        m_rows += std::int64_t(rows.size());
    return s;
}

} // namespace varnholt
