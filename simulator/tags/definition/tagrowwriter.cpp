#include "simulator/tags/definition/tagrowwriter.h"

#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/sortkey.h"

#include <vector>

namespace varnholt {

using platform::db::Status;

namespace {

constexpr int kLastLevel = 5;

bool isNull(const platform::db::Value &v)
{
    return std::holds_alternative<std::nullptr_t>(v);
}

// The columns a row of the level writes, in the order bindRow binds them.
QStringList insertColumns(int level)
{
    const TagTable &t = tagTable(level);
    QStringList names{t.pathColumn};
    names << t.ancestorColumns;
    for (const char16_t *stem : {u"Name", u"ProgName", u"DataType", u"Style", u"Value", u"AliasFor", u"BaseTag"})
        names << t.column(QStringView(stem));
    if (level < kLastLevel)
        for (const char16_t *stem : {u"HasTags", u"ForceMask", u"Description", u"Clicked"})
            names << t.column(QStringView(stem));
    return names;
}

QString insertSql(int level)
{
    const TagTable &t = tagTable(level);
    const QStringList names = insertColumns(level);
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    // Table and column names come from the schema, never from input.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, names.join(u", "), marks.join(u", "));
}

// rowCount rows in one statement. A column whose value every row shares
// (bit mask `shared`, column i at bit i) is one parameter for all of them,
// numbered first; the other columns take parameters row after row.
QString insertManySql(int level, std::size_t rowCount, std::uint32_t shared)
{
    const TagTable &t = tagTable(level);
    const QStringList names = insertColumns(level);
    const int columns = int(names.size());
    int sharedCount = 0;
    std::vector<int> sharedNumber(std::size_t(columns), 0);
    for (int c = 0; c < columns; ++c)
        if (shared & (1u << c))
            sharedNumber[std::size_t(c)] = ++sharedCount;
    const int perRow = columns - sharedCount;
    QStringList rows;
    for (std::size_t r = 0; r < rowCount; ++r) {
        QStringList marks;
        int own = 0;
        for (int c = 0; c < columns; ++c) {
            const int number = sharedNumber[std::size_t(c)] ? sharedNumber[std::size_t(c)]
                                                            : sharedCount + int(r) * perRow + ++own;
            marks << QStringLiteral("?%1").arg(number);
        }
        rows << u'(' + marks.join(u", ") + u')';
    }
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

// The row's values in the order of insertColumns.
std::vector<platform::db::Value> valuesOf(const TagRow &row)
{
    std::vector<platform::db::Value> values;
    values.reserve(16);
    values.emplace_back(row.path);
    for (const QString &a : row.ancestors)
        values.emplace_back(a);
    values.emplace_back(row.sortKey.isEmpty() ? sortKeyOf(row.ancestors, row.path) : row.sortKey);
    values.emplace_back(row.scope);
    for (const platform::db::Value *v : {&row.dataType, &row.style, &row.value, &row.aliasFor, &row.baseTag})
        values.push_back(*v);
    if (row.level < kLastLevel)
        for (const platform::db::Value *v : {&row.hasTags, &row.forceMask, &row.description, &row.clicked})
            values.push_back(*v);
    return values;
}

// Binds the row's values, in the same order, from parameter 1 on.
void bindRow(platform::db::Statement &insert, const TagRow &row)
{
    int i = 1;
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
    bindRow(insert, row);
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
    std::vector<std::vector<platform::db::Value>> values;
    values.reserve(rows.size());
    for (const TagRow &row : rows) {
        if (row.level != level)
            return Status::failure(QStringLiteral("row %1 is not of level %2").arg(row.path).arg(level));
        if (const Status fits = checkRow(row); !fits)
            return fits;
        values.push_back(valuesOf(row));
    }
    const std::size_t columns = values.front().size();
    std::uint32_t shared = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        bool same = true;
        for (std::size_t r = 1; r < values.size() && same; ++r)
            same = values[r][c] == values.front()[c];
        if (same)
            shared |= 1u << c;
    }
    platform::db::Statement &insert = m_insertMany[std::size_t(level)][{rows.size(), shared}];
    if (!insert.isValid()) {
        insert = m_db.prepare(insertManySql(level, rows.size(), shared));
        if (!insert.isValid())
            return Status::failure(m_db.lastError());
    }
    int i = 1;
    for (std::size_t c = 0; c < columns; ++c)
        if (shared & (1u << c))
            insert.bind(i++, values.front()[c]);
    for (const std::vector<platform::db::Value> &row : values)
        for (std::size_t c = 0; c < columns; ++c)
            if (!(shared & (1u << c)))
                insert.bind(i++, row[c]);
    const Status s = insert.execute();
    if (s)
        m_rows += std::int64_t(rows.size());
    return s;
}

} // namespace varnholt
