/*
 * Finds a tag, or an element or member below it, in one instruction's tables and turns what is
 * stored there into display text. A path is cut at its first separator to get the tag name, which
 * is searched among the parameters first and then the local tags. For a local tag the rest of the
 * path is resolved within that tag's block of rows. GetValue and GetStyle both go through
 * lookupPath, so value and style come from the same item. A side holds plain pointers into the
 * type tables and must not outlive them.
 */
#include "simulator/files/import/propsvalues.h"

#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/monitor/aoishowvalue.h"
#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/loaders/sortkey.h"

#include <QStringList>

namespace varnholt::importprops {

namespace {

using aoi::tagfield::DataType;
using aoi::tagfield::Description;
using aoi::tagfield::Dimensions;
using aoi::tagfield::Name;
using aoi::tagfield::Owner;
using aoi::tagfield::Radix;
using aoi::tagfield::Value;

// The tag a path is below: the text before its first "[" or ".".
QString rootOf(const QString &path)
{
    // Starts as the whole length, so a path without a separator is its own root. For "T[1,2].DN"
    // the "." at 6 and then the "[" at 1 are found, leaving "T".
    qsizetype cut = path.size();
    for (QChar c : {u'.', u'['}) {
        const qsizetype at = path.indexOf(c);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return path.left(cut);
}

// Names are compared exactly, letter case included. The empty checks matter because rows with an
// empty owner or name would otherwise match an empty request. Parameter fields are written with
// parfield:: since the unqualified names above mean local tag fields.
std::optional<TagItem> findParameter(const TagSide &side, const QString &name)
{
    if (!side.pars || side.aoi.isEmpty() || name.isEmpty())
        return std::nullopt;
    const AOIParTable &t = *side.pars;
    for (std::size_t r = 1; r < t.dataEnd(); ++r) {
        const AOIParRow &p = t[r];
        if (p[parfield::Owner] != side.aoi || p[parfield::Name] != name)
            continue;
        TagItem item;
        item.parameter = true;
        item.row = r;
        item.name = p[parfield::Name];
        item.dataType = p[parfield::DataType];
        item.dims = p[parfield::Dimensions];
        item.radix = p[parfield::Radix];
        item.value = p[parfield::Value];
        item.description = p[parfield::Description];
        item.usage = p[parfield::Usage];
        item.required = p[parfield::Required];
        item.visible = p[parfield::Visible];
        return item;
    }
    return std::nullopt;
}

std::optional<TagItem> findLocalTag(const TagSide &side, const QString &name)
{
    if (!side.tags || side.aoi.isEmpty() || name.isEmpty())
        return std::nullopt;
    const AOITagTable &t = *side.tags;
    for (std::size_t r = 1; r < t.dataEnd(); ++r) {
        const AOITagRow &g = t[r];
        if (g[Owner] != side.aoi || g[Name] != name)
            continue;
        // The parameter flag stays false and the required and visible texts stay empty; the row
        // number is what lookupPath needs to find the tag's block.
        TagItem item;
        item.row = r;
        item.name = g[Name];
        item.dataType = g[DataType];
        item.dims = g[Dimensions];
        item.radix = g[Radix];
        item.value = g[Value];
        item.description = g[Description];
        item.usage = QStringLiteral("Local");
        return item;
    }
    return std::nullopt;
}

// A TIMER, COUNTER or CONTROL member row that stores no data type has the
// type its member table gives.
QString memberTypeOf(const QString &ownerType, const QString &member)
{
    // An owner type without a member table, or a member the table does not list, gives an empty
    // type.
    if (const MemberTable *table = memberTableFor(ownerType))
        for (const MemberSpec &m : table->members)
            if (m.name == member)
                return m.dataType.toString();
    return {};
}

} // namespace

TagSide importSide(const TypeTables &types, const QString &aoi) { return {&types.AOIImpPars, &types.AOIImpTags, aoi}; }

TagSide projectSide(const TypeTables &types, const QString &aoi) { return {&types.AOIPars, &types.AOITags, aoi}; }

std::optional<TagItem> findTag(const TagSide &side, const QString &name)
{
    // A parameter hides a local tag of the same name.
    if (std::optional<TagItem> p = findParameter(side, name))
        return p;
    return findLocalTag(side, name);
}

QString tagTypeText(const TagItem &tag)
{
    // Stored sizes "2 3" and "2,3" both become "[2, 3]"; a tag without stored dimensions gets no
    // brackets.
    if (!aoi::hasStoredDimensions(tag.dims))
        return tag.dataType;
    QStringList parts;
    for (const QString &p : aoi::dimensionParts(tag.dims))
        parts << p;
    return tag.dataType + u'[' + parts.join(QStringLiteral(", ")) + u']';
}

QString tagDefaultText(const TagItem &tag)
{
    // The dimensions are tested as well as the type, so a DINT array shows the mark and not its
    // own row's value text.
    if (!aoi::isBaseType(tag.dataType) || aoi::hasStoredDimensions(tag.dims))
        return QStringLiteral("{...}");
    return tag.value;
}

QString ShowValue(const QString &value, const QString &style, const QString &dataType)
{
    return aoimonitor::ShowValue(value, style, dataType);
}

QString BitOfDint(const QString &value, int bit) { return varnholt::shownBitOfDint(value, bit); }

std::optional<PathValue> lookupPath(const TypeTables &types, const TagSide &side, const QString &path)
{
    // The parameter return ignores the rest of the path: "P.3" and "P" give the same fields when P
    // is a parameter.
    const QString root = rootOf(path);
    if (const std::optional<TagItem> p = findParameter(side, root))
        return PathValue{p->usage, p->value, p->radix, p->dataType};
    const std::optional<TagItem> tag = findLocalTag(side, root);
    if (!tag)
        return std::nullopt;
    // side.tags can be dereferenced here because findLocalTag returns nothing for a null table.
    // The resolver gets the path without the tag name, such as "[1,2].DN", or an empty text for
    // the tag itself.
    const aoi::LocalTagBlock block = aoi::LocalTagBlock::at(types, *side.tags, tag->row);
    const aoi::StoredNode *node = block.resolve(QStringView(path).mid(root.size()));
    if (!node)
        return std::nullopt;
    PathValue out;
    out.usage = tag->usage;
    out.value = block.field(*node, Value);
    // An empty node name separates the tag and its elements from members, which are looked up with
    // their own fields below.
    if (node->name.isEmpty()) {
        // The tag itself or one of its elements: element rows store only
        // their value, the tag's row its radix and type.
        out.radix = tag->radix;
        out.dataType = node->type;
    } else {
        out.radix = block.field(*node, Radix);
        // The type stored with the member wins; the member table of the tag's type only fills a
        // gap.
        out.dataType = node->type.isEmpty() ? memberTypeOf(tag->dataType, node->name) : node->type;
    }
    return out;
}

QString GetValue(const TypeTables &types, const TagSide &side, const QString &path)
{
    const std::optional<PathValue> found = lookupPath(types, side, path);
    if (!found)
        return {};
    // Tested before formatting, so a value text stored for an InOut parameter never reaches the
    // display.
    if (found->usage == u"InOut")
        return QStringLiteral("??");
    return ShowValue(found->value, found->radix, found->dataType);
}

QString GetStyle(const TypeTables &types, const TagSide &side, const QString &path)
{
    const std::optional<PathValue> found = lookupPath(types, side, path);
    return found ? found->radix : QString();
}

} // namespace varnholt::importprops
