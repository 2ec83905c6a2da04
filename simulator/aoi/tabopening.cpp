#include "simulator/aoi/tabopening.h"

#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/expanders.h"
#include "simulator/state/projecttables.h"

#include <QStringList>

namespace varnholt::aoi {

QString openedMemberType(const QString &type, const QString &dims)
{
    if (!hasStoredDimensions(dims))
        return type;
    QStringList parts;
    for (const QString &p : dimensionParts(dims))
        parts << p;
    return type + u'[' + parts.join(u',') + u']';
}

QString openedMemberStyle(const QString &radix, const QString &type)
{
    if (!radix.isEmpty())
        return radix;
    if (type == u"REAL")
        return QStringLiteral("Float");
    return isBaseType(type) ? QStringLiteral("Decimal") : QString();
}

QString rootTagOf(const QString &path)
{
    qsizetype cut = path.size();
    for (QChar c : {u'.', u'['}) {
        const qsizetype at = path.indexOf(c);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return path.left(cut);
}

bool rowOpensAt(const GridTraits &grid, int level, const QString &type)
{
    if (level >= grid.deepestLevel)
        return false;
    RowCells cells;
    cells.dataType = type;
    return dispatchRow(grid.kind, level, cells).kind != ExpanderKind::None;
}

QString instructionNameAt(const TypeTables &types, int aoiIndex)
{
    const auto &defns = types.AOIDefns;
    return aoiIndex > 0 && aoiIndex < int(defns.size()) ? defns[std::size_t(aoiIndex)][0] : QString();
}

QString bitKeyHead(const Dispatch &d, int parentLevel)
{
    switch (parentLevel) {
    case 1: return d.name;
    case 2: return d.baseName + u' ' + d.name;
    default: return d.baseName;
    }
}

QString memberKeyHead(const Dispatch &d, int parentLevel) { return parentLevel == 1 ? d.name : d.baseName; }

MemberFacts instructionParameterFacts(const TypeTables &types, const QString &aoi, const QString &name)
{
    MemberFacts f;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[0] == aoi && p[1] == name) {
            f.radix = p[5];
            f.description = p[3];
            f.stored = p[12];
            f.hasStored = true;
            break;
        }
    }
    return f;
}

MemberFacts dataTypeMemberFacts(const TypeTables &types, const QString &type, const QString &name)
{
    MemberFacts f;
    QString current;
    for (std::size_t i = 1; i < types.UDTData.size(); ++i) {
        const UDTRow &r = types.UDTData[i];
        if (!r[0].isEmpty())
            current = r[0];
        if (current == type && r[0].isEmpty() && r[4] == name) {
            f.radix = r[7];
            f.description = r[8];
            break;
        }
    }
    return f;
}

} // namespace varnholt::aoi
