// Level-2 loader: bit rows of integer array elements and of integer members,
// members of nested structures and of array elements, and the elements of
// member arrays.

#include "simulator/state/simulator.h"
#include "simulator/tags/loaders/loaderrows.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/loaders/tagloaders.h"

#include <algorithm>

namespace varnholt {

using namespace loaders;

namespace {

struct Level2State {
    QString baseName, baseType;
    Sizes sizes;
    QString subscript;
    QString parentPath, parentType, parentStyle;
    // The bit rows of an integer array's elements, one record after the
    // other: how many records were taken, of how many elements.
    std::int64_t bitsNext = 0, bitsTotal = 0;
    int bitsCount = 0;
    bool inElementBits() const { return bitsNext < bitsTotal; }
};

class Level2Writer {
public:
    Level2Writer(FillContext &ctx)
        : m_ctx(ctx),
          m_rows(ctx.db, "Table02",
                 {"Col2", "PrevC0", "PrevCol1", "Name2", "DataType2", "Style2", "ForceMask2", "Value2", "ProgName2",
                  "HasTags2", "Description2"})
    {
    }

    RowInserter &rows() { return m_rows; }

    // Handles the next record.
    void record(const TagDataRecord &t, const TagData2Record &u, Level2State &s, Status &status);
    // The bit rows of the next element of the integer array whose elements
    // are being read, from its record u.
    Status elementBits(const TagData2Record &u, Level2State &s);

private:
    Status write(const QString &col2, const QString &prevC0, const QString &prevCol1, const QString &type,
                 const Value &style, const Value &force, const Value &value, const Value &hasTags)
    {
        const SortKey key = MakeSortKeyDims(QString(prevC0 + u' ' + prevCol1 + u' ' + col2));
        if (!key)
            return Status::failure(key.failure);
        return m_rows.insert({col2, prevC0, prevCol1, key.key,
                              type, style, force, value, m_ctx.sim.HoldPTV, hasTags, m_description});
    }

    Status bits(const QString &parent, const QString &base, int count, const TagData2Record &u)
    {
        const std::int32_t value = dintOfValueText(u.Value);
        const BitRows rows(base + u' ' + parent, parent);
        if (!rows.failure().isEmpty())
            return Status::failure(rows.failure());
        for (int b = 0; b < count; ++b) {
            Status s = m_rows.insert({rows.path(b), base, parent, rows.sortKey(b), QStringLiteral("BOOL"),
                                      QStringLiteral("Decimal"), u.ForceValue, bitText(value, b), m_ctx.sim.HoldPTV,
                                      kUnset, kUnset});
            if (!s)
                return s;
        }
        return Status::success();
    }

    Status memberArrayElement(const Level2State &s, const TagData2Record &u)
    {
        return write(elementPath(s.parentPath, u.Index), s.baseName, s.parentPath, s.parentType, s.parentStyle,
                     u.ForceValue, showValue(u.Value, s.parentStyle, s.parentType), kUnset);
    }

    Status memberRow(const QString &parent, const Level2State &s, const TagData2Record &u, bool decimalDint)
    {
        const QString type = typeWithDims(u.MemberType, u.MemberDims);
        const QString style = memberStyle(u);
        // An array member has no value of its own; a value on its record
        // belongs to the first element.
        const QString value = !u.MemberDims.isEmpty() ? QString()
                              : decimalDint ? showValue(u.Value, QStringLiteral("Decimal"), QStringLiteral("DINT"))
                                            : showValue(u.Value, style, type);
        return write(parent + u'.' + u.MemberName, s.baseName, parent, type, style, u.ForceValue, value,
                     childFlagFor(u.MemberType));
    }

    void startElementBits(Level2State &s);
    Status memberWithoutSubscript(const TagDataRecord &t, const TagData2Record &u, Level2State &s);

    FillContext &m_ctx;
    RowInserter m_rows;
    // The description of the record being written (its element's or
    // member's own comment), on the row write() makes of it.
    Value m_description = kUnset;
};

// The bit rows of every element of an integer array, one staged record per
// element (the records of the tag's element run among them, after those the
// file gives), never reading past the tag's own records.
void Level2Writer::startElementBits(Level2State &s)
{
    s.bitsCount = bitCountOf(s.baseType, Qt::CaseInsensitive);
    const int dims = s.sizes.count;
    std::int64_t total = dims ? 1 : 0;
    for (int d = 0; d < dims; ++d)
        total *= s.sizes.size[d];
    s.bitsNext = 0;
    s.bitsTotal = s.bitsCount == 0 ? 0 : std::max<std::int64_t>(total, 0);
}

// The bits hang on the element the record names: the file may give some
// elements only, or out of order, and the elements it gives nothing for come
// after those it gives. Only a record without subscripts counts on from the
// elements before it.
Status Level2Writer::elementBits(const TagData2Record &u, Level2State &s)
{
    const std::int64_t next = s.bitsNext++;
    if (!u.Index.isEmpty())
        return bits(elementPath(s.baseName, u.Index), s.baseName, s.bitsCount, u);
    const int dims = s.sizes.count;
    std::int64_t sub[3] = {0, 0, 0};
    std::int64_t rest = next;
    for (int d = dims - 1; d >= 0; --d) {
        sub[d] = rest % s.sizes.size[d];
        rest /= s.sizes.size[d];
    }
    return bits(elementPath(s.baseName, countedIndex(sub, dims)), s.baseName, s.bitsCount, u);
}

Status Level2Writer::memberWithoutSubscript(const TagDataRecord &t, const TagData2Record &u, Level2State &s)
{
    if (t.Depth == u"UDTMember2") {
        s.parentPath = s.baseName + u'.' + u.MemberName;
        s.parentType = u.MemberType;
        s.parentStyle = u.MemberRadix;
        // A member array has element rows, not bit rows of its own.
        if (!u.MemberDims.isEmpty() || u.Value == kStructValue)
            return Status::success();
        return bits(s.parentPath, s.baseName, bitCountOf(u.MemberType, Qt::CaseInsensitive), u);
    }
    if (t.Depth == u"UDTMember3")
        return memberRow(s.parentPath, s, u, false);
    if (t.Depth == u"UDTMember4" || t.Depth == u"UDTMember5" || t.Depth == u"UDTMember6")
        return Status::success();
    const int count = bitCountOf(u.MemberType, Qt::CaseSensitive);
    if (count)
        return bits(s.baseName + u'.' + u.MemberName, s.baseName, count, u);
    if (u.MemberType != u"REAL" && u.MemberType != u"BOOL")
        s.parentPath = s.baseName + u'.' + u.MemberName;
    return Status::success();
}

void Level2Writer::record(const TagDataRecord &t, const TagData2Record &u, Level2State &s, Status &status)
{
    status = Status::success();
    if (isEmptyRecord(t, u) || isPlainScalar(u) || isAlias(t))
        return;
    m_description = u.MemberDescription.isEmpty() ? kUnset : Value(u.MemberDescription);
    takeScope(m_ctx.sim.HoldPTV, u);

    if (!t.Name.isEmpty()) {
        s = Level2State{};
        s.baseName = t.Name;
        s.baseType = t.DataType;
        s.sizes = sizesOf(u.MemberDims);
    }
    // Only an element record of the tag opens an element; a member array
    // that shares its record with its first element does not.
    if (t.Depth == u"UDTMember2" && !u.Index.isEmpty() && u.MemberName.isEmpty())
        s.subscript = u.Index;

    if (t.Depth == u"UDTMember3" && !u.Index.isEmpty()) {
        if (!u.MemberName.isEmpty()) {
            // A member array sharing its record with its first element: the
            // member is a row of this level, its elements lie one deeper.
            const QString parent = s.subscript.isEmpty() ? s.parentPath : elementPath(s.baseName, s.subscript);
            if (!parent.isEmpty())
                status = memberRow(parent, s, u, false);
        } else if (!s.parentPath.isEmpty()) {
            status = memberArrayElement(s, u);
        }
        return;
    }
    if (!s.subscript.isEmpty()) {
        if (t.Depth == u"UDTMember4" || t.Depth == u"UDTMember5" || t.Depth == u"UDTMember6")
            return;
        if (u.MemberName.isEmpty() && t.Depth != u"UDTMember3") {
            startElementBits(s);
            if (s.inElementBits())
                status = elementBits(u, s);
            return;
        }
        if (u.MemberName.isEmpty())
            return; // a level-2 record without a name holds no member
        if (t.Depth == u"UDTMember3") {
            s.parentPath = elementPath(s.baseName, s.subscript);
            s.parentType = u.MemberType;
            s.parentStyle = u.MemberRadix;
            status = memberRow(s.parentPath, s, u, false);
        } else {
            status = memberRow(elementPath(s.baseName, s.subscript), s, u, true);
        }
        return;
    }
    if (u.MemberName.isEmpty() || u.Value.isEmpty())
        return;
    if (!u.Index.isEmpty()) {
        // A member array sharing its record with its first element.
        if (t.Depth == u"UDTMember2") {
            s.parentPath = s.baseName + u'.' + u.MemberName;
            s.parentType = u.MemberType;
            s.parentStyle = u.MemberRadix;
            status = memberArrayElement(s, u);
        }
        return;
    }
    status = memberWithoutSubscript(t, u, s);
}

} // namespace

LoadResult FillTable02(FillContext &ctx)
{
    LoadResult result;
    Level2Writer writer(ctx);
    if (!writer.rows().status()) {
        result.status = writer.rows().status();
        return result;
    }
    Level2State state;
    ctx.staging.visit([&](const TagDataRecord &t, const TagData2Record &u) {
        // The records after an integer array's first element are its next
        // elements up to the last, within the tag.
        if (!t.Name.isEmpty())
            state.bitsTotal = 0;
        Status s = Status::success();
        if (state.inElementBits())
            s = writer.elementBits(u, state);
        else
            writer.record(t, u, state, s);
        if (!s)
            result.status = s;
        return bool(s);
    });
    finishPass(writer.rows(), result);
    return result;
}

} // namespace varnholt
