// Level-3 loader: bit rows of integer members at level 2, the elements of
// array members inside level-1 elements, and the members three levels down.

#include "simulator/state/simulator.h"
#include "simulator/tags/loaders/loaderrows.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/loaders/tagloaders.h"

namespace varnholt {

using namespace loaders;

namespace {

struct Level3State {
    QString RootName, Level1Stem, Level1Index, Level2Path, Level2Type, Level2ArrayIndex, Level2Index;
    QString Level2Style; // style of the level-2 array member, for elements staged without one
    std::int64_t ElementsLeft = 0;
    // A level-2 member array under a level-1 structure member (T.S.Arr):
    // its elements, one marker deeper, are rows of this level.
    QString MemberArrayPath, MemberArrayParent, MemberArrayType, MemberArrayStyle;
};

class Level3Writer {
public:
    explicit Level3Writer(FillContext &ctx)
        : m_ctx(ctx),
          m_rows(ctx.db, "Table03",
                 {"Col3", "PrevCl0", "PrevCl1", "PrevCol2", "Name3", "ProgName3", "DataType3", "Style3", "Value3",
                  "ForceMask3", "HasTags3", "Description3"})
    {
    }

    RowInserter &rows() { return m_rows; }
    Status record(const TagDataRecord &t, const TagData2Record &u, Level3State &s);

private:
    Status write(const QString &prevCl0, const QString &prevCl1, const QString &prevCol2, const QString &col3,
                 const QString &type, const QString &style, const Value &value, const QString &force,
                 const Value &hasTags)
    {
        const SortKey key = MakeSortKeyDims(QString(prevCl0 + u' ' + prevCl1 + u' ' + prevCol2 + u' ' + col3));
        if (!key)
            return Status::failure(key.failure);
        return m_rows.insert({col3, prevCl0, prevCl1, prevCol2, key.key, m_ctx.sim.HoldPTV, type, style, value,
                              force, hasTags, m_description});
    }

    Status deepRow(const TagData2Record &u, const Level3State &s);
    Status memberArrayElement(const TagData2Record &u, const Level3State &s)
    {
        const QString style = u.MemberRadix.isEmpty() ? s.MemberArrayStyle : u.MemberRadix;
        return write(s.RootName, s.MemberArrayParent, s.MemberArrayPath, elementPath(s.MemberArrayPath, u.Index),
                     s.MemberArrayType, style, u.Value, u.ForceValue, kUnset);
    }

    FillContext &m_ctx;
    RowInserter m_rows;
    // The description of the record being written (its element's or
    // member's own comment), on the row write() makes of it.
    Value m_description = kUnset;
};

// Rows 3B to 3E: one row for a record four markers down.
Status Level3Writer::deepRow(const TagData2Record &u, const Level3State &s)
{
    const QString style = memberStyle(u);
    const Value hasTags = childFlagFor(u.MemberType);
    if (!s.Level2ArrayIndex.isEmpty()) {
        const QString prevCl1 = elementPath(s.Level1Stem, s.Level1Index);
        const QString prevCol2 = prevCl1 + u'.' + s.Level2Path;
        // An untyped element record is judged by its array's type.
        const Value elementFlag = childFlagFor(u.MemberType.isEmpty() ? s.Level2Type : u.MemberType);
        return write(s.RootName, prevCl1, prevCol2, elementPath(prevCol2, u.Index), s.Level2Type,
                     style.isEmpty() ? s.Level2Style : style, u.Value, u.ForceValue, elementFlag);
    }
    // A record without a member name here is no member: writing it would
    // make a path ending in an empty name.
    if (u.MemberName.isEmpty())
        return Status::success();
    const QString type = typeWithDims(u.MemberType, u.MemberDims);
    // An array member's row holds no value of its own, also when its record
    // carries the first element's.
    const QString value = u.MemberDims.isEmpty() ? u.Value : kStructValue;
    if (!s.Level1Index.isEmpty()) {
        const QString prevCl1 = elementPath(s.Level1Stem, s.Level1Index);
        return write(s.RootName, prevCl1, s.Level2Path, s.Level2Path + u'.' + u.MemberName, type, style, value,
                     u.ForceValue, hasTags);
    }
    if (!s.Level2Index.isEmpty()) {
        const QString prevCol2 = elementPath(s.Level1Stem, s.Level2Index);
        return write(s.RootName, s.Level1Stem, prevCol2, prevCol2 + u'.' + u.MemberName, type, style, value,
                     u.ForceValue, hasTags);
    }
    if (s.Level2Path.isEmpty())
        return Status::success(); // no level-2 structure to hang the member on
    return write(s.RootName, s.Level1Stem, s.Level2Path, s.Level2Path + u'.' + u.MemberName, type, style, value,
                 u.ForceValue, hasTags);
}

Status Level3Writer::record(const TagDataRecord &t, const TagData2Record &u, Level3State &s)
{
    if (isEmptyRecord(t, u) || isPlainScalar(u) || isAlias(t))
        return Status::success();
    takeScope(m_ctx.sim.HoldPTV, u);
    m_description = u.MemberDescription.isEmpty() ? kUnset : Value(u.MemberDescription);
    if (!t.Name.isEmpty()) {
        s = Level3State{};
        s.RootName = s.Level1Stem = t.Name;
    }
    // A marked element of the tag ends the elements of the member array
    // before it: the file may give fewer of them than the array holds.
    if (t.Depth == u"UDTMember2" && u.MemberName.isEmpty() && !u.Index.isEmpty())
        s.ElementsLeft = 0;
    // A new level-1 or level-2 item ends the elements of the last member array.
    if ((t.Depth == u"UDTMember2" || t.Depth == u"UDTMember3") && s.ElementsLeft == 0)
        s.Level2ArrayIndex.clear();
    if (t.Depth == u"UDTMember2" || t.Depth == u"UDTMember3")
        s.MemberArrayPath.clear();
    if (t.Depth == u"UDTMember3" && s.Level1Index.isEmpty() && !u.MemberName.isEmpty() && !u.MemberDims.isEmpty()) {
        // The array member has element rows here and no bit rows of its own;
        // a record that also carries the first element gives that row too.
        s.MemberArrayParent = s.Level1Stem;
        s.MemberArrayPath = s.Level1Stem + u'.' + u.MemberName;
        s.MemberArrayType = u.MemberType;
        s.MemberArrayStyle = memberStyle(u);
        return u.Index.isEmpty() ? Status::success() : memberArrayElement(u, s);
    }
    if (t.Depth == u"UDTMember4" && !s.MemberArrayPath.isEmpty()) {
        if (!u.Index.isEmpty() && u.MemberName.isEmpty())
            return memberArrayElement(u, s);
        return Status::success();
    }
    // A member array of an element (T[1].Arr): its elements are rows of this
    // level. One a level deeper (T[1].S.Arr) is a row of this level itself.
    if (t.Depth == u"UDTMember3" && !s.Level1Index.isEmpty() && !u.MemberDims.isEmpty()) {
        s.ElementsLeft = elementCount(u.MemberDims);
        s.Level2Path = u.MemberName;
        s.Level2Type = u.MemberType;
        s.Level2Style = memberStyle(u);
        s.Level2ArrayIndex.clear();
    }
    if (!s.Level1Index.isEmpty() && s.ElementsLeft > 0) {
        if (u.Index.isEmpty())
            return Status::success();
        --s.ElementsLeft;
        s.Level2ArrayIndex = u.Index;
    }
    if (t.Depth == u"UDTMember2" && s.ElementsLeft == 0 && !u.Index.isEmpty()) {
        s.Level1Index = u.Index;
        s.Level2Index.clear();
    }
    if (t.Depth == u"UDTMember3" && !u.Index.isEmpty())
        s.Level2Index = u.Index;
    if (!u.MemberName.isEmpty()) {
        if (t.Depth == u"UDTMember2") {
            s.Level1Stem = s.RootName + u'.' + u.MemberName;
            return Status::success();
        }
        if (t.Depth == u"UDTMember3" && s.ElementsLeft > 0) {
            // Only a member array that carries its first element comes here
            // (step 7 passed over the others): that element is a row of this
            // level under the element's member array.
            return u.Index.isEmpty() ? Status::success() : deepRow(u, s);
        }
    }
    if (t.Depth == u"UDTMember3" && !u.MemberName.isEmpty() && !isAtomicName(u.MemberType)) {
        s.Level2Path = elementPath(s.Level1Stem, s.Level1Index) + u'.' + u.MemberName;
        s.Level2Type = u.MemberType;
        s.Level2Index.clear();
    }
    if (t.Depth == u"UDTMember3") {
        const int count = bitCountOf(u.MemberType, Qt::CaseInsensitive);
        if (count == 0 || u.MemberName.isEmpty())
            return Status::success();
        const QString prevCl1 = elementPath(s.Level1Stem, s.Level1Index);
        const QString prevCol2 = prevCl1 + u'.' + u.MemberName;
        const std::int32_t value = dintOfValueText(u.Value);
        const BitRows rows(s.RootName + u' ' + prevCl1 + u' ' + prevCol2, prevCol2);
        if (!rows.failure().isEmpty())
            return Status::failure(rows.failure());
        for (int n = 0; n < count; ++n) {
            Status st = m_rows.insert({rows.path(n), s.RootName, prevCl1, prevCol2, rows.sortKey(n), m_ctx.sim.HoldPTV,
                                       QStringLiteral("BOOL"), QStringLiteral("Decimal"), bitText(value, n),
                                       u.ForceValue, kUnset, kUnset});
            if (!st)
                return st;
        }
        return Status::success();
    }
    if (t.Depth == u"UDTMember4")
        return deepRow(u, s);
    return Status::success();
}

} // namespace

LoadResult FillTable03(FillContext &ctx)
{
    return loaders::runLevelPass<Level3Writer, Level3State>(ctx);
}

} // namespace varnholt
