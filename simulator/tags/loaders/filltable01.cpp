// Level-1 loader: the elements of top-level arrays, the members of top-level
// structures and module tags, and the rows of member arrays.

#include "simulator/state/simulator.h"
#include "simulator/tags/loaders/loaderrows.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/loaders/tagloaders.h"

namespace varnholt {

using namespace loaders;

namespace {

struct Level1State {
    QString baseName, baseStyle, baseType;
    QString lastSubscript;
    std::int64_t countdown = 0; // elements of a member array inside an element still to pass
    bool baseIsArray = false;
    bool markedElements = false; // the tag's elements carry "UDTMember2"
    bool baseBitsWritten = false;

    void startTag(const TagDataRecord &t)
    {
        baseName = t.Name;
        baseStyle = tagStyle(t);
        baseType = t.DataType;
        lastSubscript.clear();
        countdown = 0;
        baseIsArray = !t.Dimensions.isEmpty();
        markedElements = false;
        const QString full = typeWithDims(t.DataType, t.Dimensions);
        baseBitsWritten = bitCountOf(full, Qt::CaseSensitive) > 0;
    }
};

bool isDeepMarker(const QString &depth)
{
    return depth == u"UDTMember3" || depth == u"UDTMember4" || depth == u"UDTMember5" || depth == u"UDTMember6";
}

// Decimal value of an element of an unmarked array, by the base type.
Value unmarkedElementValue(const QString &baseType, const QString &value)
{
    if (baseType == u"COUNTER" || baseType == u"TIMER" || baseType == u"CONTROL")
        return QString();
    static const struct {
        const char16_t *contains;
        const char16_t *type;
    } kTypes[] = {{u"DINT", u"DINT"}, {u"BOOL", u"DINT"}, {u"REAL", u"REAL"}, {u"SINT", u"SINT"}, {u"INT", u"INT"}};
    for (const auto &k : kTypes)
        if (baseType.contains(QStringView(k.contains)))
            return showValue(value, QStringLiteral("Decimal"), QString::fromUtf16(k.type));
    return kUnset;
}

class Level1Writer {
public:
    explicit Level1Writer(FillContext &ctx)
        : m_ctx(ctx),
          m_rows(ctx.db, "Table01",
                 {"Col1", "Name1", "ProgName1", "PrevCol0", "ForceMask1", "DataType1", "Description1", "Style1",
                  "HasTags1", "Value1"})
    {
    }

    RowInserter &rows() { return m_rows; }

    Status write(const QString &col1, const QString &parent, const TagData2Record &u, const QString &type,
                 const QString &style, const Value &hasTags, const Value &value)
    {
        const SortKey key = MakeSortKeyDims(QString(parent + u' ' + col1));
        if (!key)
            return Status::failure(key.failure);
        return m_rows.insert({col1, key.key, m_ctx.sim.HoldPTV, parent,
                              u.ForceValue, type, u.MemberDescription, style, hasTags, value});
    }

    Status record(const TagDataRecord &t, const TagData2Record &u, Level1State &s);

private:
    Status element(const TagDataRecord &t, const TagData2Record &u, Level1State &s);

    FillContext &m_ctx;
    RowInserter m_rows;
};

Status Level1Writer::element(const TagDataRecord &t, const TagData2Record &u, Level1State &s)
{
    const QString col1 = elementPath(s.baseName, u.Index);
    if (t.Depth == u"UDTMember2" && u.MemberName.isEmpty()) {
        s.lastSubscript = u.Index;
        s.markedElements = true;
        // An element has children unless it is a REAL or BOOL: by its own
        // type when staged, else by the array's.
        const QString ownType = u.MemberType.isEmpty() ? s.baseType : u.MemberType;
        // An element of a data type or an instruction holds no value and
        // shows no style, as the same element of a tag made in the tag views
        // does; an element of a number array shows its own radix, else, in
        // an integer array, the array's (a Hex SINT[4] shows its elements in
        // Hex, as the same tag made in the tag views does). A REAL element
        // stays in Decimal, the one text that holds every REAL it may be.
        const bool structure = IsAOI(m_ctx.sim.Types, s.baseType) || IsUDTName(m_ctx.sim.Types, s.baseType);
        const bool integer = s.baseType == u"SINT" || s.baseType == u"INT" || s.baseType == u"DINT";
        const QString style = structure                  ? QString()
                              : !u.MemberRadix.isEmpty() ? QString(u.MemberRadix)
                              : integer && !s.baseStyle.isEmpty() ? s.baseStyle
                                                                  : QStringLiteral("Decimal");
        // An element of a number or BOOL array the file gives no value for
        // is 0, as the value arrays hold it and the save writes it; without
        // a value its row would show as a structure's.
        const QString value = u.Value.isEmpty() && isAtomicName(s.baseType) ? QStringLiteral("0") : u.Value;
        return write(col1, s.baseName, u, s.baseType, style, childFlagFor(ownType), showValue(value, style, s.baseType));
    }
    if (t.Depth == u"UDTMember2") {
        // A member array sharing its record with its first element: the
        // value on the record is the element's; the array's own row holds
        // none, as an array tag's does, and its elements show theirs.
        const QString type = typeWithDims(u.MemberType, u.MemberDims);
        const QString style = u.MemberRadix.isEmpty() ? QStringLiteral("Decimal") : u.MemberRadix;
        return write(s.baseName + u'.' + u.MemberName, s.baseName, u, type, style, childFlagFor(u.MemberType),
                     QString());
    }
    if (isDeepMarker(t.Depth))
        return Status::success();
    // Unmarked element records are elements of the tag only below an array
    // tag whose elements are not marked; elsewhere they lie deeper.
    if (!s.baseIsArray || s.markedElements)
        return Status::success();
    s.lastSubscript = u.Index;
    return write(col1, s.baseName, u, s.baseType, s.baseStyle, kUnset, unmarkedElementValue(s.baseType, u.Value));
}

Status Level1Writer::record(const TagDataRecord &t, const TagData2Record &u, Level1State &s)
{
    if (isEmptyRecord(t, u) || isPlainScalar(u) || isAlias(t))
        return Status::success();
    takeScope(m_ctx.sim.HoldPTV, u);
    if (!t.Name.isEmpty()) {
        s.startTag(t);
        if (s.baseIsArray)
            return Status::success();
    }
    // A marked element of the tag ends the member array the countdown was
    // passing: the file may give fewer of its elements than it holds.
    if (t.Depth == u"UDTMember2" && u.MemberName.isEmpty() && !u.Index.isEmpty())
        s.countdown = 0;
    if (!u.MemberDims.isEmpty() && !s.lastSubscript.isEmpty())
        s.countdown = elementCount(u.MemberDims);
    if (!u.Index.isEmpty() && !s.lastSubscript.isEmpty() && s.countdown > 0) {
        if (--s.countdown == 0)
            return Status::success();
    }
    if (!s.lastSubscript.isEmpty() && s.countdown > 0)
        return Status::success();
    if (u.Index.isEmpty() && !s.lastSubscript.isEmpty())
        return Status::success();

    if (!u.Index.isEmpty())
        return element(t, u, s);

    if (!u.MemberName.isEmpty() && !u.Value.isEmpty()) {
        if (!t.Name.isEmpty())
            s.startTag(t);
        if (isDeepMarker(t.Depth))
            return Status::success();
        const QString type = typeWithDims(u.MemberType, u.MemberDims);
        const QString style = memberStyle(u);
        return write(s.baseName + u'.' + u.MemberName, s.baseName, u, type, style, childFlagFor(u.MemberType),
                     showValue(u.Value, style, type));
    }

    // An integer base record staged without a value: its bit rows, unless the
    // base-tag loader has written them already. A continuation record has no
    // parent of its own to hang bits on.
    if (t.Name.isEmpty() || s.baseBitsWritten)
        return Status::success();
    const int bits = bitCountOf(u.MemberType, Qt::CaseInsensitive);
    const std::int32_t value = dintOfValueText(u.Value);
    for (int b = 0; b < bits; ++b) {
        Status st = write(bitPath(t.Name, b), t.Name, u, QStringLiteral("BOOL"), QStringLiteral("Decimal"), kUnset,
                          bitText(value, b));
        if (!st)
            return st;
    }
    return Status::success();
}

} // namespace

LoadResult FillTable01(FillContext &ctx)
{
    return loaders::runLevelPass<Level1Writer, Level1State>(ctx);
}

} // namespace varnholt
