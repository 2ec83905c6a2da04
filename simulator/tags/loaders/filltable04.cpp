// Level-4 loader: bit rows of integer members at level 3, the members four
// levels down, and the bit rows of those that are integers on level 5.

#include "simulator/state/simulator.h"
#include "simulator/tags/loaders/loaderrows.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/loaders/tagloaders.h"

namespace varnholt {

using namespace loaders;

namespace {

struct Level4State {
    QString RootName, Level1Index, Level1Member, Level2Member, Level2Index, Level3Member, Level3Index;
    // The latest level-3 item when it is an array member: its elements, one
    // marker deeper, are rows of this level.
    bool Level3IsArray = false;
    QString Level3Type, Level3Style;
};

struct Level4Paths {
    QString pCol1, pCol2, pCol3;
};

// One path component below parent: ".member", then the element index. A
// level given by an element record alone has no member name, and an array
// member that carries its first element has both.
QString below(const QString &parent, const QString &member, const QString &index)
{
    QString path = member.isEmpty() ? parent : parent + u'.' + member;
    return index.isEmpty() ? path : elementPath(path, index);
}

// Ancestors of a bit row of a level-3 integer member.
Level4Paths bitParents(const Level4State &s, const QString &member)
{
    Level4Paths p;
    p.pCol1 = below(s.RootName, s.Level1Member, s.Level1Index);
    p.pCol2 = below(p.pCol1, s.Level2Member, s.Level2Index);
    p.pCol3 = p.pCol2 + u'.' + member;
    return p;
}

// Ancestors of a level-4 member row.
Level4Paths memberParents(const Level4State &s)
{
    Level4Paths p;
    p.pCol1 = below(s.RootName, s.Level1Member, s.Level1Index);
    p.pCol2 = below(p.pCol1, s.Level2Member, s.Level2Index);
    p.pCol3 = below(p.pCol2, s.Level3Member, s.Level3Index);
    return p;
}

class Level4Writer {
public:
    explicit Level4Writer(FillContext &ctx)
        : m_ctx(ctx),
          m_rows(ctx.db, "Table04",
                 {"Col4", "PCol0", "PCol1", "PCol2", "PCol3", "Name4", "ProgName4", "DataType4", "Style4", "Value4",
                  "ForceMask4", "HasTags4", "Description4"}),
          m_bits(ctx.db, "Table05",
                 {"Col5", "PCol0", "PCol1", "PCol2", "PCol3", "PCol4", "Name5", "ProgName5", "DataType5", "Style5",
                  "Value5"})
    {
    }

    RowInserter &rows() { return m_rows; }
    RowInserter &bits() { return m_bits; }
    Status record(const TagDataRecord &t, const TagData2Record &u, Level4State &s);

private:
    Status write(const QString &root, const Level4Paths &p, const QString &col4, const QString &type,
                 const QString &style, const Value &value, const QString &force, const Value &hasTags)
    {
        const SortKey key = MakeSortKeyDims(QString(root + u' ' + p.pCol1 + u' ' + p.pCol2 + u' ' + p.pCol3 + u' ' + col4));
        if (!key)
            return Status::failure(key.failure);
        return m_rows.insert({col4, root, p.pCol1, p.pCol2, p.pCol3, key.key, m_ctx.sim.HoldPTV, type, style,
                              value, force, hasTags, m_description});
    }

    // An element of the level-3 array member.
    Status element(const Level4State &s, const TagData2Record &u)
    {
        Level4Paths p = memberParents(s);
        p.pCol3 = below(p.pCol2, s.Level3Member, {});
        const QString style = u.MemberRadix.isEmpty() ? s.Level3Style : u.MemberRadix;
        return write(s.RootName, p, elementPath(p.pCol3, u.Index), s.Level3Type, style,
                     showValue(u.Value, style, s.Level3Type), u.ForceValue, kUnset);
    }

    // The bit rows of an integer member four levels down, on level 5: its
    // row says it has members, as a level-3 integer's does.
    Status memberBits(const QString &root, const Level4Paths &p, const QString &member, const QString &type,
                      const QString &valueText)
    {
        const int count = bitCountOf(type, Qt::CaseSensitive);
        if (count == 0)
            return Status::success();
        const std::int32_t value = dintOfValueText(valueText);
        const BitRows rows(root + u' ' + p.pCol1 + u' ' + p.pCol2 + u' ' + p.pCol3 + u' ' + member, member);
        for (int n = 0; n < count; ++n) {
            Status st = m_bits.insert({rows.path(n), root, p.pCol1, p.pCol2, p.pCol3, member, rows.sortKey(n),
                                       m_ctx.sim.HoldPTV, QStringLiteral("BOOL"), QStringLiteral("Decimal"),
                                       bitText(value, n)});
            if (!st)
                return st;
        }
        return Status::success();
    }

    FillContext &m_ctx;
    RowInserter m_rows;
    RowInserter m_bits;
    // The description of the record being written (its element's or
    // member's own comment), on the row write() makes of it.
    Value m_description = kUnset;
};

Status Level4Writer::record(const TagDataRecord &t, const TagData2Record &u, Level4State &s)
{
    if (isEmptyRecord(t, u))
        return Status::success();
    takeScope(m_ctx.sim.HoldPTV, u);
    m_description = u.MemberDescription.isEmpty() ? kUnset : Value(u.MemberDescription);
    if (!t.Name.isEmpty()) {
        s = Level4State{};
        s.RootName = t.Name;
        return Status::success();
    }
    if (t.Depth == u"UDTMember2") {
        s.Level1Member = u.MemberName;
        s.Level1Index = u.Index;
    }
    if (t.Depth == u"UDTMember3") {
        s.Level2Member = u.MemberName;
        s.Level2Index = u.Index;
    }
    if (t.Depth == u"UDTMember2" || t.Depth == u"UDTMember3")
        s.Level3IsArray = false;
    if (t.Depth == u"UDTMember4") {
        s.Level3Member = u.MemberName;
        s.Level3Index = u.Index;
        s.Level3IsArray = !u.MemberName.isEmpty() && !u.MemberDims.isEmpty();
        if (s.Level3IsArray) {
            // An array member has element rows, not bit rows of its own.
            s.Level3Type = u.MemberType;
            s.Level3Style = memberStyle(u);
            return u.Index.isEmpty() ? Status::success() : element(s, u);
        }
        const int count = bitCountOf(u.MemberType, Qt::CaseSensitive);
        if (count == 0 || u.MemberName.isEmpty())
            return Status::success();
        const Level4Paths p = bitParents(s, u.MemberName);
        const std::int32_t value = dintOfValueText(u.Value);
        const BitRows rows(s.RootName + u' ' + p.pCol1 + u' ' + p.pCol2 + u' ' + p.pCol3, p.pCol3);
        if (!rows.failure().isEmpty())
            return Status::failure(rows.failure());
        for (int n = 0; n < count; ++n) {
            Status st = m_rows.insert({rows.path(n), s.RootName, p.pCol1, p.pCol2, p.pCol3, rows.sortKey(n),
                                       m_ctx.sim.HoldPTV, QStringLiteral("BOOL"), QStringLiteral("Decimal"),
                                       bitText(value, n), u.ForceValue, kUnset, kUnset});
            if (!st)
                return st;
        }
        return Status::success();
    }
    if (t.Depth == u"UDTMember5") {
        if (u.MemberName.isEmpty())
            return s.Level3IsArray && !u.Index.isEmpty() ? element(s, u) : Status::success();
        const Level4Paths p = memberParents(s);
        const QString style = memberStyle(u);
        const QString type = typeWithDims(u.MemberType, u.MemberDims);
        const QString value = u.MemberDims.isEmpty() ? showValue(u.Value, style, type) : QString();
        const QString path = p.pCol3 + u'.' + u.MemberName;
        Status st = write(s.RootName, p, path, type, style, value, u.ForceValue, childFlagFor(u.MemberType));
        if (st && u.MemberDims.isEmpty())
            st = memberBits(s.RootName, p, path, u.MemberType, u.Value);
        return st;
    }
    return Status::success();
}

} // namespace

LoadResult FillTable04(FillContext &ctx)
{
    LoadResult result;
    Level4Writer writer(ctx);
    for (const RowInserter *rows : {&writer.rows(), &writer.bits()})
        if (!rows->status()) {
            result.status = rows->status();
            return result;
        }
    Level4State state;
    ctx.staging.visit([&](const TagDataRecord &t, const TagData2Record &u) {
        const Status s = writer.record(t, u, state);
        if (!s)
            result.status = s;
        return bool(s);
    });
    finishPass(writer.rows(), result);
    finishPass(writer.bits(), result);
    return result;
}

} // namespace varnholt
