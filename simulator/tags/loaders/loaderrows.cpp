/*
 * Turns staged tag records into database rows: values are gathered and written in batches, and
 * small text functions work out the dimensions, styles, shown values and paths that go into them.
 * The inserter prepares both its statements when it is built and keeps a failure there as its
 * status, which insert() and finish() hand back without running anything. Rows wait in one flat
 * list of values, so their column order and count must hold exactly. BitRows rewrites one path
 * buffer and one key buffer in place instead of building new texts for each bit.
 */
#include "simulator/tags/loaders/loaderrows.h"

#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/tags/valuetext/stylewriter.h"

#include "platform/clock/busyanswer.h"

#include <algorithm>
#include <utility>

namespace varnholt::loaders {

RowInserter::RowInserter(platform::db::Database &db, const char *table, std::initializer_list<const char *> columns)
    : m_columns(int(columns.size()))
{
    QString names, marks;
    for (const char *c : columns) {
        if (!names.isEmpty()) {
            names += QStringLiteral(", ");
            marks += QStringLiteral(", ");
        }
        names += QString::fromLatin1(c);
        marks += u'?';
    }
    // Two columns give "(?, ?)"; the batch statement repeats that sixteen times and so takes 32
    // parameters.
    const QString row = u'(' + marks + u')';
    QStringList batch;
    for (int i = 0; i < kBatchRows; ++i)
        batch << row;
    // Table and column names are fixed texts of the loaders, never input.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(QString::fromLatin1(table), names);
    m_single = db.prepare(insert + row);
    m_batch = db.prepare(insert + batch.join(QStringLiteral(", ")));
    m_status = m_single.isValid() && m_batch.isValid() ? Status::success() : Status::failure(db.lastError());
    m_held.reserve(std::size_t(kBatchRows * m_columns));
}

Status RowInserter::insert(std::initializer_list<Value> values)
{
    if (!m_status)
        return m_status;
    // The held values carry no row marks, so one row of the wrong length would shift every value
    // after it into another column.
    if (int(values.size()) != m_columns)
        return Status::failure(QStringLiteral("row of %1 values for %2 columns").arg(values.size()).arg(m_columns));
    m_held.insert(m_held.end(), values.begin(), values.end());
    platform::answerIfDue();
    // Success here only means that the row is held; its own write can still fail in a later
    // insert() or in finish().
    if (m_held.size() < std::size_t(kBatchRows * m_columns))
        return Status::success();
    return writeBatch();
}

Status RowInserter::writeBatch()
{
    // A statement starts every run with all its parameters Null, so an
    // unset column needs no binding.
    int index = 1;
    for (const Value &v : m_held) {
        if (!std::holds_alternative<std::nullptr_t>(v))
            m_batch.bind(index, v);
        // The index moves on for a Null too. With five columns, the first value of the third row
        // is parameter 2 * 5 + 1 = 11.
        ++index;
    }
    // Emptied before the outcome is known, so a batch that fails is dropped and finish() does not
    // write its rows again.
    m_held.clear();
    Status s = m_batch.execute();
    if (s)
        m_rows += kBatchRows;
    return s;
}

Status RowInserter::finish()
{
    if (!m_status)
        return m_status;
    const std::size_t held = m_held.size();
    Status s = Status::success();
    // Stops at the first row that fails. The rows before it stay written and counted, the ones
    // after it are dropped with the list.
    for (std::size_t row = 0; row < held && s; row += std::size_t(m_columns)) {
        for (int c = 0; c < m_columns; ++c)
            m_single.bind(c + 1, m_held[row + std::size_t(c)]);
        s = m_single.execute();
        if (s)
            ++m_rows;
    }
    m_held.clear();
    return s;
}

int bitCountOf(const QString &type, Qt::CaseSensitivity cs)
{
    if (type.compare(u"DINT", cs) == 0)
        return 32;
    if (type.compare(u"INT", cs) == 0)
        return 16;
    if (type.compare(u"SINT", cs) == 0)
        return 8;
    return 0;
}

QString typeWithDims(const QString &type, const QString &dims)
{
    if (dims.isEmpty())
        return type;
    QString d = dims;
    d.replace(u' ', u',');
    return type + u'[' + d + u']';
}

namespace {

// Anything but a positive whole number counts as 0: "0", "-3" and "x" alike.
std::int64_t sizeOf(QStringView text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

Sizes sizesOf(const QString &dims)
{
    Sizes s;
    const QStringView text = QStringView(dims).trimmed();
    if (text.isEmpty())
        return s;
    // A comma anywhere decides the split, so "2, 3" gives two parts and sizeOf() trims the blank.
    // Parts past the third are ignored.
    const QChar sep = text.contains(u',') ? u',' : u' ';
    const auto parts = text.split(sep, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size() && i < 3; ++i)
        s.size[i] = sizeOf(parts[i]);
    s.count = int(std::min<qsizetype>(parts.size(), 3));
    return s;
}

std::int64_t elementCount(const QString &dims)
{
    const Sizes s = sizesOf(dims);
    // Without this test a text with no dimensions would give the empty product 1. A part that is
    // no size makes the whole count 0: "2,x" gives 2 * 0.
    if (s.count == 0)
        return 0;
    std::int64_t n = 1;
    for (int i = 0; i < s.count; ++i)
        n *= s.size[i];
    return n;
}

QString tagStyle(const TagDataRecord &t)
{
    // An alias without a radix keeps its empty style, even when its type is atomic.
    if (!t.Radix.isEmpty() || !t.AliasFor.isEmpty())
        return t.Radix;
    static const char16_t *const kAtomic[] = {u"BOOL", u"SINT", u"INT", u"DINT", u"REAL"};
    if (std::none_of(std::begin(kAtomic), std::end(kAtomic), [&](const char16_t *a) { return t.DataType == a; }))
        return t.Radix;
    return t.DataType == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal");
}

QString showValue(const QString &value, const QString &style, const QString &type)
{
    if (value.isEmpty() || value == kStructValue)
        return QString();
    // Copies: the formatter writes its defaults back, the row keeps its own.
    QString s = shownStyle(style), t = type;
    return ShowValue2(value, s, t);
}

QString elementPath(const QString &parent, const QString &index)
{
    // Only an index with blanks needs rewriting; the parent is joined as it stands.
    if (index.contains(u' ') || index.contains(u'\t'))
        return parent + canonicalTagPath(index);
    return parent + index;
}

QString countedIndex(const std::int64_t *subscripts, int count)
{
    QString s = QStringLiteral("[");
    for (int i = 0; i < count; ++i) {
        if (i)
            s += u',';
        s += QString::number(subscripts[i]);
    }
    s += u']';
    return s;
}

BitRows::BitRows(const QString &keySourcePrefix, const QString &parent) : m_parentSize(parent.size())
{
    // Room for the point and two digits, the longest ending path() adds.
    m_path.reserve(parent.size() + 3);
    m_path = parent;
    // A parent path never ends in a numeric component (member names begin
    // with a letter), so keying it alone gives the same text as keying the
    // whole bit path.
    SortKey key = MakeSortKeyDims(QString(keySourcePrefix + u' ' + parent));
    m_failure = std::move(key.failure);
    m_key = std::move(key.key);
    m_key += u'.';
    // When the path has no key the stem is just ".", so failure() has to be asked before sortKey()
    // is used.
    m_keyStemSize = m_key.size();
    m_key.reserve(m_keyStemSize + 2);
}

const QString &BitRows::path(int bit) const
{
    // Folds any number into 0 to 31, which keeps the ending at two digits or fewer: 32 gives bit
    // 0.
    bit &= 31;
    m_path.truncate(m_parentSize);
    m_path += u'.';
    if (bit >= 10)
        m_path += QChar(u'0' + bit / 10);
    m_path += QChar(u'0' + bit % 10);
    return m_path;
}

const QString &BitRows::sortKey(int bit) const
{
    bit &= 31;
    m_key.truncate(m_keyStemSize);
    // Always two digits, unlike path(): bit 5 ends in ".05" here and ".5" there, so that bit 10
    // sorts after bit 9 as text.
    m_key += QChar(u'0' + bit / 10);
    m_key += QChar(u'0' + bit % 10);
    return m_key;
}

} // namespace varnholt::loaders
