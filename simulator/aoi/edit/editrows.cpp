// The rows an opening of the Edit Tags grid inserts: array elements, bits,
// TIMER, COUNTER and CONTROL members and structure members, chosen by the
// definition grids' one dispatch table (GridKind::AOIEdit opens as the
// monitor view does, so a member array keeps its dimensions and opens into
// elements). They show the layout only: no value is read.

#include "simulator/aoi/edit/editsession.h"

#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/tabopening.h"
#include "simulator/aoi/monitor/aoiindex.h"
#include "simulator/state/projecttables.h"
#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/loaders/sortkey.h"

#include <optional>

namespace varnholt::aoiedit {

namespace {

struct Opening {
    const TypeTables &types;
    const EditGridRow &parent;
    QString aoi;
    aoi::Dispatch d;
};

// The subscripts of one bracket joined by "," without blanks, as the Name
// cells write them.
QString keyOf(const QString &chain) { return MakeSortKey(chain, u","); }

EditGridRow childOf(const Opening &o, const QString &suffix, const QString &type)
{
    return aoi::openedChild(aoi::kAOIEditGrid, o.parent, suffix, type,
                            [](EditGridRow &row) { deriveTreeCells(row); });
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
    const QString head = aoi::bitKeyHead(o.d, o.parent.level);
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
    const QString head = aoi::memberKeyHead(o.d, o.parent.level);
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
    EditGridRow row = childOf(o, u'.' + name, aoi::openedMemberType(type, dims));
    row.text[col::Style] = aoi::openedMemberStyle(radix, type);
    row.text[col::Description] = o.parent.text[col::Description] + u' ' + description;
    row.text[col::Key] = keyOf(o.d.name + u' ' + row.path);
    return row;
}

// A local tag's members from its stored rows, found by path.
bool localTagMembers(const Opening &o, OpenedRows &out)
{
    const QString root = aoi::rootTagOf(o.parent.path);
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
        const aoi::MemberFacts text = instruction ? aoi::instructionParameterFacts(o.types, type, m.name)
                                                  : aoi::dataTypeMemberFacts(o.types, type, m.name);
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
    aoi::deriveTreeCellsOf(row, aoi::kAOIEditGrid, aoi::closedPicture, aoi::openPicture);
}

OpenedRows childRowsOf(const TypeTables &types, const EditSession &session, std::size_t index)
{
    if (index >= session.rows.size())
        return {};
    const EditGridRow &parent = session.rows[index];
    const Opening o{types, parent, aoi::instructionNameAt(types, session.AOIIndex),
                    aoi::dispatchOpened(aoi::kAOIEditGrid, parent, QString())};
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
    return aoi::subtreeSizeOf(rows, index);
}

ToggleOutcome toggleRow(const TypeTables &types, EditSession &session, int gridRow)
{
    return aoi::toggleTreeRow(
        session.rows, gridRow, [&](std::size_t index) { return childRowsOf(types, session, index); },
        [](EditGridRow &row) { deriveTreeCells(row); });
}

} // namespace varnholt::aoiedit
