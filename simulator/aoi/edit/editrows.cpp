// The rows an opening of the Edit Tags grid inserts: array elements, bits,
// TIMER, COUNTER and CONTROL members and structure members, chosen by the
// definition grids' one dispatch table (GridKind::AOIEdit opens as the
// monitor view does, so a member array keeps its dimensions and opens into
// elements). They show the layout only: no value is read.

#include "simulator/aoi/edit/editsession.h"

#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/monitor/aoiindex.h"
#include "simulator/state/projecttables.h"
#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/loaders/sortkey.h"

#include <optional>

namespace varnholt::aoiedit {

namespace {

constexpr int kDeepestLevel = 5;

struct Opening {
    const TypeTables &types;
    const EditGridRow &parent;
    QString aoi;
    aoi::Dispatch d;
};

// The subscripts of one bracket joined by "," without blanks, as the Name
// cells write them.
QString keyOf(const QString &chain) { return MakeSortKey(chain, u","); }

QString memberStyle(const QString &radix, const QString &type)
{
    if (!radix.isEmpty())
        return radix;
    if (type == u"REAL")
        return QStringLiteral("Float");
    return aoi::isBaseType(type) ? QStringLiteral("Decimal") : QString();
}

QString shownType(const QString &type, const QString &dims)
{
    if (!aoi::hasStoredDimensions(dims))
        return type;
    QStringList parts;
    for (const QString &p : aoi::dimensionParts(dims))
        parts << p;
    return type + u'[' + parts.join(u',') + u']';
}

bool opensAt(int level, const QString &type)
{
    if (level >= kDeepestLevel)
        return false;
    aoi::RowCells cells;
    cells.dataType = type;
    return aoi::dispatchRow(aoi::GridKind::AOIEdit, level, cells).kind != aoi::ExpanderKind::None;
}

EditGridRow childOf(const Opening &o, const QString &suffix, const QString &type)
{
    EditGridRow row;
    row.level = o.parent.level + 1;
    row.path = o.parent.path + suffix;
    row.itemUsage = o.parent.itemUsage;
    row.opens = opensAt(row.level, type);
    row.text[col::DataType] = type;
    deriveTreeCells(row);
    return row;
}

OpenedRows elementRows(const Opening &o)
{
    OpenedRows out;
    const aoi::ElementPlan plan = aoi::planElements(o.d);
    if (!plan.refusal.isEmpty()) {
        out.refusal = plan.refusal;
        return out;
    }
    if (plan.dims == 0)
        return out;
    out.rows.reserve(plan.count);
    for (const QString &subs : aoi::elementSubscripts(plan.size, plan.dims)) {
        EditGridRow row = childOf(o, u'[' + subs + u']', o.d.elementType);
        row.text[col::Style] = o.parent.text[col::Style];
        row.text[col::Description] = o.parent.text[col::Description];
        row.text[col::Key] = keyOf(o.d.name + u' ' + row.path);
        out.rows.push_back(std::move(row));
    }
    return out;
}

OpenedRows bitRows(const Opening &o)
{
    OpenedRows out;
    // The first words of the key by the level the bits are inserted at.
    QString head;
    switch (o.parent.level) {
    case 1: head = o.d.name; break;
    case 2: head = o.d.baseName + u' ' + o.d.name; break;
    default: head = o.d.baseName; break;
    }
    for (int n = 0; n < o.d.bits; ++n) {
        EditGridRow row = childOf(o, u'.' + QString::number(n), QStringLiteral("BOOL"));
        row.text[col::Style] = QStringLiteral("Decimal");
        row.text[col::Description] = o.parent.text[col::Description];
        row.text[col::Key] = keyOf(head + u' ' + row.path);
        out.rows.push_back(std::move(row));
    }
    return out;
}

OpenedRows timerRows(const Opening &o)
{
    OpenedRows out;
    if (!o.d.members)
        return out;
    const QString head = o.parent.level == 1 ? o.d.name : o.d.baseName;
    for (bool dint : {true, false})
        for (const MemberSpec &m : o.d.members->members) {
            if (m.hasBits != dint)
                continue;
            EditGridRow row = childOf(o, u'.' + m.name.toString(), m.dataType.toString());
            row.text[col::Style] = QStringLiteral("Decimal");
            row.text[col::Description] = o.parent.text[col::Description];
            row.text[col::Key] = keyOf(head + u' ' + row.path);
            out.rows.push_back(std::move(row));
        }
    return out;
}

EditGridRow memberRow(const Opening &o, const QString &name, const QString &type, const QString &dims,
                  const QString &radix, const QString &description)
{
    EditGridRow row = childOf(o, u'.' + name, shownType(type, dims));
    row.text[col::Style] = memberStyle(radix, type);
    row.text[col::Description] = o.parent.text[col::Description] + u' ' + description;
    row.text[col::Key] = keyOf(o.d.name + u' ' + row.path);
    return row;
}

QString rootOf(const QString &path)
{
    qsizetype cut = path.size();
    for (QChar c : {u'.', u'['}) {
        const qsizetype at = path.indexOf(c);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return path.left(cut);
}

// A local tag's members from its stored rows, found by path.
bool localTagMembers(const Opening &o, OpenedRows &out)
{
    const QString root = rootOf(o.parent.path);
    const std::optional<aoi::LocalTagBlock> block = aoi::LocalTagBlock::find(o.types, o.aoi, root);
    if (!block)
        return false;
    const aoi::StoredNode *node = block->resolve(QStringView(o.parent.path).mid(root.size()));
    if (!node || node->isArray() || node->children.empty())
        return false;
    for (const aoi::StoredNode &member : node->children)
        out.rows.push_back(memberRow(o, member.name, member.type, member.dims,
                                     block->field(member, aoi::tagfield::Radix),
                                     block->field(member, aoi::tagfield::Description)));
    return true;
}

struct MemberText {
    QString radix;
    QString description;
};

MemberText parameterText(const TypeTables &types, const QString &aoi, const QString &name)
{
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (p[0] == aoi && p[1] == name)
            return {p[5], p[3]};
    }
    return {};
}

MemberText dataTypeMemberText(const TypeTables &types, const QString &type, const QString &name)
{
    QString current;
    for (std::size_t i = 1; i < types.UDTData.size(); ++i) {
        const UDTRow &r = types.UDTData[i];
        if (!r[0].isEmpty())
            current = r[0];
        if (current == type && r[0].isEmpty() && r[4] == name)
            return {r[7], r[8]};
    }
    return {};
}

// The members of a type from its one source: an instruction's Input and
// Output parameters (below level 1 its local tags first, each by its own
// row), or a data type's members.
void typeMembers(const Opening &o, OpenedRows &out)
{
    const QString &type = o.d.elementType;
    const std::optional<std::vector<aoi::StoredMember>> members = aoi::storedMembers(o.types, type);
    if (!members)
        return;
    const bool instruction = AOIIndexOf(o.types, type) > 0;
    if (instruction && o.parent.level >= 2)
        for (std::size_t i = 1; i < o.types.AOITags.size(); ++i) {
            const AOITagRow &t = o.types.AOITags[i];
            if (t[aoi::tagfield::Owner] != type || t[aoi::tagfield::Name].isEmpty())
                continue;
            out.rows.push_back(memberRow(o, t[aoi::tagfield::Name], t[aoi::tagfield::DataType],
                                         t[aoi::tagfield::Dimensions], t[aoi::tagfield::Radix],
                                         t[aoi::tagfield::Description]));
        }
    for (const aoi::StoredMember &m : *members) {
        const MemberText text = instruction ? parameterText(o.types, type, m.name)
                                            : dataTypeMemberText(o.types, type, m.name);
        out.rows.push_back(memberRow(o, m.name, m.type, m.dims, text.radix, text.description));
    }
}

OpenedRows structureRows(const Opening &o)
{
    OpenedRows out;
    // A local tag read from a file keeps its members' rows; one made since
    // has none yet and shows the members of its type.
    if (o.parent.itemUsage == u"Local" && localTagMembers(o, out))
        return out;
    typeMembers(o, out);
    return out;
}

} // namespace

void deriveTreeCells(EditGridRow &row)
{
    row.text[col::Name] = aoi::indentation(row.level) + row.path;
    QChar state = u'O';
    if (row.opens)
        state = row.open ? u'O' : u'C';
    else if (row.level == 1)
        state = u'N';
    row.text[col::Mark] = aoi::stateCode(row.level, state);
    row.picture = !row.opens ? QString() : row.open ? aoi::openPicture(row.level) : aoi::closedPicture(row.level);
}

OpenedRows childRowsOf(const TypeTables &types, const EditSession &session, std::size_t index)
{
    if (index >= session.rows.size())
        return {};
    const EditGridRow &parent = session.rows[index];
    aoi::RowCells cells;
    cells.name = parent.path;
    cells.usage = parent.itemUsage;
    cells.dataType = parent.text[col::DataType];
    cells.style = parent.text[col::Style];
    cells.description = parent.text[col::Description];
    const auto &defns = types.AOIDefns;
    const QString aoiName = session.AOIIndex > 0 && session.AOIIndex < int(defns.size())
                                ? defns[std::size_t(session.AOIIndex)][0]
                                : QString();
    const Opening o{types, parent, aoiName, aoi::dispatchRow(aoi::GridKind::AOIEdit, parent.level, cells)};
    switch (o.d.kind) {
    case aoi::ExpanderKind::Array: return elementRows(o);
    case aoi::ExpanderKind::Bits: return bitRows(o);
    case aoi::ExpanderKind::Members: return timerRows(o);
    case aoi::ExpanderKind::Structure: return structureRows(o);
    case aoi::ExpanderKind::None: break;
    }
    return {};
}

std::size_t subtreeSize(const std::vector<EditGridRow> &rows, std::size_t index)
{
    if (index >= rows.size())
        return 0;
    const int level = rows[index].level;
    int previous = level;
    std::size_t n = 0;
    for (std::size_t i = index + 1; i < rows.size(); ++i) {
        const int l = rows[i].level;
        if (l <= level || l > previous + 1)
            break;
        previous = l;
        ++n;
    }
    return n;
}

ToggleOutcome toggleRow(const TypeTables &types, EditSession &session, int gridRow)
{
    ToggleOutcome out;
    auto &rows = session.rows;
    if (gridRow < 1 || std::size_t(gridRow) > rows.size())
        return out;
    const std::size_t index = std::size_t(gridRow - 1);
    if (!rows[index].opens)
        return out;
    if (rows[index].open) {
        out.removed = subtreeSize(rows, index);
        const auto first = rows.begin() + std::ptrdiff_t(index + 1);
        rows.erase(first, first + std::ptrdiff_t(out.removed));
        rows[index].open = false;
        deriveTreeCells(rows[index]);
        out.toggled = true;
        return out;
    }
    OpenedRows children = childRowsOf(types, session, index);
    if (!children.refusal.isEmpty()) {
        out.refusal = children.refusal;
        return out;
    }
    rows[index].open = true;
    deriveTreeCells(rows[index]);
    out.inserted = children.rows.size();
    rows.insert(rows.begin() + std::ptrdiff_t(index + 1), std::make_move_iterator(children.rows.begin()),
                std::make_move_iterator(children.rows.end()));
    out.toggled = true;
    out.opened = true;
    return out;
}

} // namespace varnholt::aoiedit
