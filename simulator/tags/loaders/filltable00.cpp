// Base-tag loader: one Table00 row per tag, and the bit rows of integer base
// tags in Table01.

#include "simulator/state/simulator.h"
#include "simulator/tags/loaders/loaderrows.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/loaders/tagloaders.h"

namespace varnholt {

using namespace loaders;

namespace {

bool isAtomic(const QString &type)
{
    return type == u"BOOL" || type == u"REAL" || type == u"SINT" || type == u"INT" || type == u"DINT";
}

Status writeBaseBits(RowInserter &bits, const QString &name, int count, const TagData2Record &u)
{
    const std::int32_t value = dintOfValueText(u.Value);
    const BitRows rows(name, name);
    if (!rows.failure().isEmpty())
        return Status::failure(rows.failure());
    for (int b = 0; b < count; ++b) {
        const QString comment = bitComment(u.CommentPairs, b);
        Status s = bits.insert({QStringLiteral("BOOL"), QStringLiteral("Decimal"), u.ForceValue, bitText(value, b),
                                rows.path(b), rows.sortKey(b), u.Scope, name,
                                comment.isEmpty() ? kUnset : Value(comment)});
        if (!s)
            return s;
    }
    return Status::success();
}

} // namespace

LoadResult FillTable00(FillContext &ctx)
{
    LoadResult result;
    RowInserter base(ctx.db, "Table00",
                     {"TagNo", "Tagname", "Name0", "ProgName0", "DataType0", "AliasFor0", "Basetag0", "ForceMask0",
                      "Class0", "Usage0", "Description0", "Style0", "HasTags0", "Value0", "Attributes0"});
    RowInserter bits(ctx.db, "Table01",
                     {"DataType1", "Style1", "ForceMask1", "Value1", "Col1", "Name1", "ProgName1", "PrevCol0",
                      "Description1"});
    if (!base.status() || !bits.status()) {
        result.status = !base.status() ? base.status() : bits.status();
        return result;
    }

    const std::size_t count = ctx.staging.readable();
    for (std::size_t r = 0; r < count; ++r) {
        const TagDataRecord &t = ctx.staging.TagData[r];
        const TagData2Record &u = ctx.staging.TagData2[r];
        if (t.Name.isEmpty())
            continue;

        const QString dataType = typeWithDims(t.DataType, t.Dimensions);
        const bool atomic = isAtomic(dataType);
        Value value = kUnset;
        if (!u.Value.isEmpty() && u.Value != kStructValue && u.MemberName.isEmpty() && u.Index.isEmpty())
            value = showValue(u.Value, tagStyle(t), dataType);
        const std::int64_t tagNo = ctx.sim.HighestTagNo + 1;

        const SortKey key = MakeSortKeyDims(t.Name);
        if (!key) {
            result.status = Status::failure(key.failure);
            break;
        }
        Status s = base.insert({tagNo, t.Name, key.key, u.Scope, dataType, t.AliasFor, t.AliasFor,
                                atomic ? u.ForceValue : kStructValue, t.Class, t.Usage, t.Description, tagStyle(t),
                                dataType == u"BOOL" || dataType == u"REAL" ? kUnset : Value(QStringLiteral("99")),
                                value, t.KeptAttributes.isEmpty() ? kUnset : Value(t.KeptAttributes.get())});
        if (s) {
            ctx.sim.HighestTagNo = tagNo;
            // An alias gets the rows below it from the alias set-up, after
            // the fill; rows written here would stand twice.
            if (const int n = bitCountOf(dataType, Qt::CaseSensitive); n && !isAlias(t))
                s = writeBaseBits(bits, t.Name, n, u);
        }
        if (!s) {
            result.status = s;
            break;
        }
    }
    finishPass(base, result);
    finishPass(bits, result);
    return result;
}

} // namespace varnholt
