#pragma once
// Helpers shared by the level loaders: the row inserter and the record tests
// every loader makes the same way. Internal to the loaders.

#include "platform/db/database.h"
#include "simulator/tags/loaders/stagingsteps.h"
#include "simulator/tags/loaders/tagloaders.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace varnholt::loaders {

using platform::db::Status;
using platform::db::Value;

// Appends rows to one level table. Rows are written sixteen at a time
// through one prepared statement of sixteen rows, reused for every batch:
// a fill writes most rows of a project, and a statement run per row cost
// the loaders a third of their time. finish() writes the rows still held;
// a loader calls it before its rows are counted or read. A column given
// Null stays unset, as a writer that does not set it.
class RowInserter {
public:
    static constexpr int kBatchRows = 16;

    RowInserter(platform::db::Database &db, const char *table, std::initializer_list<const char *> columns);

    const Status &status() const { return m_status; }
    // Values in the order of the columns given to the constructor. A failure
    // of the batch the row completes is returned here; none of that batch's
    // rows stay.
    Status insert(std::initializer_list<Value> values);
    // Writes the rows held back so far, one statement each.
    Status finish();
    // Rows written (not those still held back).
    std::int64_t rows() const { return m_rows; }

private:
    Status writeBatch();

    platform::db::Statement m_single;
    platform::db::Statement m_batch;
    Status m_status;
    int m_columns = 0;
    std::vector<Value> m_held; // the values of the rows not written yet, row after row
    std::int64_t m_rows = 0;
};

inline const Value kUnset = nullptr;

inline bool isEmptyRecord(const TagDataRecord &t, const TagData2Record &u)
{
    return t.Name.isEmpty() && t.DataType.isEmpty() && u.MemberName.isEmpty() && u.Index.isEmpty()
        && u.Value.isEmpty() && u.MemberType.isEmpty();
}

// The record of a scalar tag of an atomic type: its rows are the base loader's.
inline bool isPlainScalar(const TagData2Record &u)
{
    return u.MemberName.isEmpty() && u.Index.isEmpty() && !u.Value.isEmpty() && u.Value != kStructValue;
}

inline bool isAlias(const TagDataRecord &t) { return t.TagType == u"Alias"; }

// A number or BOOL type, by its exact name.
inline bool isAtomicName(const QString &type)
{
    return type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"BOOL" || type == u"REAL";
}

// Bit rows of an integer type: 32, 16, 8, or 0 for any other type.
int bitCountOf(const QString &type, Qt::CaseSensitivity cs);

// "INT" + "2 3" gives "INT[2,3]".
QString typeWithDims(const QString &type, const QString &dims);

// Row styles: the staged radix, "Decimal" for an unstyled BOOL.
// A number member the file declares without a radix shows in its type's own
// style, or its row would show no value at all.
inline QString memberStyle(const TagData2Record &u)
{
    if (!u.MemberRadix.isEmpty())
        return u.MemberRadix;
    const QString &t = u.MemberType;
    if (t == u"BOOL" || t == u"SINT" || t == u"INT" || t == u"DINT")
        return QStringLiteral("Decimal");
    if (t == u"REAL")
        return QStringLiteral("Float");
    return u.MemberRadix;
}

// "99" unless the type is REAL or BOOL (exact).
inline Value childFlagFor(const QString &type)
{
    if (type == u"REAL" || type == u"BOOL")
        return kUnset;
    return QStringLiteral("99");
}

// The value text of a row in its style and type.
// The style a tag's rows show its value in: its radix, or, where the file
// names none for a tag of an atomic type, its type's (Float for a REAL,
// Decimal otherwise), so the tag views never lack a style to show it in.
QString tagStyle(const TagDataRecord &t);
QString showValue(const QString &value, const QString &style, const QString &type);

// An element path in the one canonical form (see canonicalTagPath).
QString elementPath(const QString &parent, const QString &index);
QString countedIndex(const std::int64_t *subscripts, int count);

inline QString bitPath(const QString &parent, int bit) { return parent + u'.' + QString::number(bit); }

// The element count of a dimension text ("5", "2 3", "2,3,4"); 0 when the
// text holds no positive size. Never fails.
std::int64_t elementCount(const QString &dims);

// The sizes of a dimension text, split at "," or else at blanks.
struct Sizes {
    std::int64_t size[3] = {0, 0, 0};
    int count = 0; // dimensions given
};
Sizes sizesOf(const QString &dims);

// The state's scope text from a record that names one.
inline void takeScope(QString &holdPTV, const TagData2Record &u)
{
    if (!u.Scope.isEmpty())
        holdPTV = u.Scope;
}

// The bit rows of one integer: their paths and sort keys share everything up
// to the bit number, so the common parts are keyed once.
//
// path() and sortKey() hand out texts that the next call of the same function
// replaces: a row takes its copy (RowInserter holds it until its batch is
// written) before the next bit asks.
class BitRows {
public:
    // keySourcePrefix: the ancestor paths joined by blanks, without the
    // integer's own path; parent: the integer's path.
    BitRows(const QString &keySourcePrefix, const QString &parent);

    const QString &path(int bit) const;
    const QString &sortKey(int bit) const;
    // Why the integer's path gives no sort key; empty when it does. The
    // rows are not written without one.
    const QString &failure() const { return m_failure; }

private:
    qsizetype m_parentSize = 0;
    qsizetype m_keyStemSize = 0; // key of prefix + " " + parent, then "."
    mutable QString m_path;
    mutable QString m_key;
    QString m_failure;
};

// Writes the rows an inserter still holds and counts them into the result;
// a failure of the pass stays the one reported.
inline void finishPass(RowInserter &rows, LoadResult &result)
{
    const Status s = rows.finish();
    if (result.status && !s)
        result.status = s;
    result.rows += rows.rows();
}

// One pass of a level loader: every staging record (an element run's one
// at a time) goes to the writer in turn, with the state the writer carries
// from record to record. The first failure ends the pass; the rows written before it stay (a batch that
// fails writes none of its rows).
template <class Writer, class State>
LoadResult runLevelPass(FillContext &ctx)
{
    LoadResult result;
    Writer writer(ctx);
    if (!writer.rows().status()) {
        result.status = writer.rows().status();
        return result;
    }
    State state;
    ctx.staging.visit([&](const TagDataRecord &t, const TagData2Record &u) {
        platform::db::Status s = writer.record(t, u, state);
        if (!s)
            result.status = s;
        return bool(s);
    });
    finishPass(writer.rows(), result);
    return result;
}

} // namespace varnholt::loaders
