/*
 * Works out what a row of the tag grids shows and lists once it is opened. Small text rules build
 * the type, style and sort-key cells, while two functions list a structure's members:
 * localTagMembersOf from the stored rows of one particular local tag, typeMembersOf from the
 * type's definition. Both return the same OpenedMember records, so the rows can be built alike
 * from either. The type tables are only read here, and their scans begin at index 1.
 */
#include "simulator/aoi/tabopening.h"

#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/expanders.h"
#include "simulator/state/projecttables.h"
#include "simulator/tags/definition/membertables.h"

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
    // Starting from the full length returns a path with neither character whole. The nearer
    // character wins: in "Arr[3].X" the dot is at 6 and the bracket at 3, which leaves "Arr".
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
    // Tested before the type, so even a structure or an array stays closed at the deepest level.
    if (level >= grid.deepestLevel)
        return false;
    // Only the type is filled in; the answer may depend on grid kind, level and type alone, since
    // the child's other cells are not written yet when openedChild asks.
    RowCells cells;
    cells.dataType = type;
    return dispatchRow(grid.kind, level, cells).kind != ExpanderKind::None;
}

QString instructionNameAt(const TypeTables &types, int aoiIndex)
{
    const auto &defns = types.AOIDefns;
    // The sign is tested before the cast to std::size_t, which would turn -1 into a huge index.
    // Index 0 counts as no instruction.
    return aoiIndex > 0 && aoiIndex < int(defns.size()) ? defns[std::size_t(aoiIndex)][defnfield::Name] : QString();
}

QString bitKeyHead(const Dispatch &d, int parentLevel)
{
    // With baseName "A" and name "B", level 1 gives "B", level 2 "A B" and deeper levels "A".
    // memberKeyHead differs at level 2, where it gives "A" alone.
    switch (parentLevel) {
    case 1: return d.name;
    case 2: return d.baseName + u' ' + d.name;
    default: return d.baseName;
    }
}

QString memberKeyHead(const Dispatch &d, int parentLevel) { return parentLevel == 1 ? d.name : d.baseName; }

std::vector<const MemberSpec *> openedTimerMembers(const Dispatch &d)
{
    std::vector<const MemberSpec *> out;
    if (!d.members)
        return out;
    // Two passes keep the table's order within each group: EN, PRE, DN, ACC comes out as PRE, ACC,
    // EN, DN. The pointers refer into d.members, so they must not outlive that table.
    for (bool dint : {true, false})
        for (const MemberSpec &m : d.members->members)
            if (m.hasBits == dint)
                out.push_back(&m);
    return out;
}

MemberFacts instructionParameterFacts(const TypeTables &types, const QString &aoi, const QString &name)
{
    MemberFacts f;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[parfield::Owner] == aoi && p[parfield::Name] == name) {
            f.radix = p[parfield::Radix];
            f.description = p[parfield::Description];
            f.stored = p[parfield::Value];
            // Set even when the stored value is empty, so a caller can tell an empty default from
            // a parameter that was not found.
            f.hasStored = true;
            break;
        }
    }
    return f;
}

MemberFacts dataTypeMemberFacts(const TypeTables &types, const QString &type, const QString &name)
{
    MemberFacts f;
    // A row with a Name starts a type and the rows after it with an empty Name are its members, so
    // the name last seen tells whose member a row is.
    QString current;
    for (std::size_t i = 1; i < types.UDTData.size(); ++i) {
        const UDTRow &r = types.UDTData[i];
        if (!r[udtfield::Name].isEmpty())
            current = r[udtfield::Name];
        if (current == type && r[udtfield::Name].isEmpty() && r[udtfield::MemberName] == name) {
            f.radix = r[udtfield::Radix];
            f.description = r[udtfield::MemberDescription];
            break;
        }
    }
    return f;
}

namespace {

bool isInstruction(const TypeTables &types, const QString &type)
{
    // An empty type could match a row with an empty Name; the inner return answers false for it.
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (types.AOIDefns[i][defnfield::Name] == type)
            return !type.isEmpty();
    return false;
}

} // namespace

std::optional<std::vector<OpenedMember>> localTagMembersOf(const TypeTables &types, const QString &aoi,
                                                           const QString &path)
{
    const QString root = rootTagOf(path);
    const std::optional<LocalTagBlock> block = LocalTagBlock::find(types, aoi, root);
    if (!block)
        return std::nullopt;
    // Only the rest of the path is resolved inside the block: "Tmr.PRE" finds block "Tmr" and
    // resolves ".PRE".
    const StoredNode *node = block->resolve(QStringView(path).mid(root.size()));
    if (!node || node->isArray())
        return std::nullopt;
    std::vector<OpenedMember> out;
    // Only direct children are listed; a deeper member needs its own call with the longer path.
    for (const StoredNode &member : node->children) {
        MemberFacts facts;
        facts.radix = block->field(member, tagfield::Radix);
        facts.description = block->field(member, tagfield::Description);
        facts.stored = block->field(member, tagfield::Value);
        facts.hasStored = true;
        out.push_back({member.name, member.type, member.dims, facts});
    }
    return out;
}

std::vector<OpenedMember> typeMembersOf(const TypeTables &types, const QString &type, int parentLevel)
{
    std::vector<OpenedMember> out;
    const std::optional<std::vector<StoredMember>> members = storedMembers(types, type);
    if (!members)
        return out;
    const bool instruction = isInstruction(types, type);
    // At level 1 an instruction lists its parameters alone. From level 2 its local tags come
    // first, and rows without a Name are skipped because they belong to the tag above them.
    if (instruction && parentLevel >= 2)
        for (std::size_t i = 1; i < types.AOITags.size(); ++i) {
            const AOITagRow &t = types.AOITags[i];
            if (t[tagfield::Owner] != type || t[tagfield::Name].isEmpty())
                continue;
            MemberFacts facts;
            facts.radix = t[tagfield::Radix];
            facts.description = t[tagfield::Description];
            facts.stored = t[tagfield::Value];
            facts.hasStored = true;
            out.push_back({t[tagfield::Name], t[tagfield::DataType], t[tagfield::Dimensions], facts});
        }
    for (const StoredMember &m : *members)
        out.push_back({m.name, m.type, m.dims,
                       instruction ? instructionParameterFacts(types, type, m.name)
                                   : dataTypeMemberFacts(types, type, m.name)});
    return out;
}

} // namespace varnholt::aoi
