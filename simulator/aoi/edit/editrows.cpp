// The rows an opening of the Edit Tags grid inserts: array elements, bits,
// TIMER, COUNTER and CONTROL members and structure members, chosen by the
// definition grids' one dispatch table (GridKind::AOIEdit opens as the
// monitor view does, so a member array keeps its dimensions and opens into
// elements). They show the layout only: no value is read. A structure
// member has an expander whenever it is neither a BOOL nor a REAL, also
// where nothing is listed below it (a TIMER three levels down, a structure
// four levels down): opening such a row says why it shows no rows.

#include "simulator/aoi/edit/editsession.h"

#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/tabopening.h"
#include "simulator/aoi/tabrows.h"
#include "simulator/state/projecttables.h"
#include "simulator/tags/definition/membertables.h"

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
QString keyOf(const QString &chain) { return aoi::MakeMemberSortKey(chain); }

EditGridRow childOf(const Opening &o, const QString &suffix, const QString &type)
{
    return aoi::openedChild(aoi::kAOIEditGrid, o.parent, suffix, type,
                            [](EditGridRow &row) { deriveTreeCells(row); });
}

OpenedRows elementRows(const Opening &o)
{
    return aoi::elementRowsOf<EditGridRow>(o.d, [&o](const QString &subs) {
        EditGridRow row = childOf(o, u'[' + subs + u']', o.d.elementType);
        row.text[col::Style] = o.parent.text[col::Style];
        row.text[col::Description] = o.parent.text[col::Description];
        row.text[col::Key] = keyOf(o.d.name + u' ' + row.path);
        return row;
    });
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
    const QString head = aoi::memberKeyHead(o.d, o.parent.level);
    for (const MemberSpec *m : aoi::openedTimerMembers(o.d)) {
        EditGridRow row = childOf(o, u'.' + m->name.toString(), m->dataType.toString());
        row.text[col::Style] = QStringLiteral("Decimal");
        row.text[col::Description] = o.parent.text[col::Description];
        row.text[col::Key] = keyOf(head + u' ' + row.path);
        out.rows.push_back(std::move(row));
    }
    return out;
}

// A member the grid shows with an expander: any shown type but a single
// BOOL or REAL, above the level whose rows never open.
bool memberOpens(int level, const QString &shownType)
{
    return level < aoi::kAOIEditGrid.deepestLevel && shownType != u"BOOL" && shownType != u"REAL";
}

EditGridRow memberRow(const Opening &o, const aoi::OpenedMember &m)
{
    const QString shown = aoi::openedMemberType(m.type, m.dims);
    EditGridRow row = childOf(o, u'.' + m.name, shown);
    row.opens = memberOpens(row.level, shown);
    deriveTreeCells(row);
    row.text[col::Style] = aoi::openedMemberStyle(m.facts.radix, m.type);
    row.text[col::Description] = aoi::memberRowDescription(o.parent.text[col::Description], m.facts.description);
    row.text[col::Key] = keyOf(o.d.name + u' ' + row.path);
    return row;
}

OpenedRows structureRows(const Opening &o)
{
    // A local tag read from a file keeps its members' rows; one made since
    // has none yet and shows the members of its type.
    std::optional<std::vector<aoi::OpenedMember>> members;
    if (o.parent.itemUsage == u"Local")
        members = aoi::localTagMembersOf(o.types, o.aoi, o.parent.path);
    if (!members || members->empty())
        members = aoi::typeMembersOf(o.types, o.d.elementType, o.parent.level);
    OpenedRows out;
    for (const aoi::OpenedMember &m : *members)
        out.rows.push_back(memberRow(o, m));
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
    return aoi::buildOpening(o, aoi::OpeningBuilders<Opening, EditGridRow>{elementRows, bitRows, timerRows, structureRows});
}

std::size_t subtreeSize(const std::vector<EditGridRow> &rows, std::size_t index)
{
    return aoi::subtreeSizeOf(rows, index);
}

namespace {

// Why the opened row at index shows no rows below it.
QString whyNothingBelow(const EditGridRow &row)
{
    const QString &type = row.text[col::DataType];
    const aoi::Dispatch d = aoi::dispatchOpened(aoi::kAOIEditGrid, row, QString());
    if (d.kind == aoi::ExpanderKind::None)
        return QStringLiteral("%1 lists no rows: the Edit Tags tab shows nothing below a %2 this far below a "
                              "parameter or local tag.")
            .arg(row.path, type);
    return QStringLiteral("%1 lists no rows: its data type %2 has no members in this project.").arg(row.path, type);
}

} // namespace

ToggleOutcome toggleRow(const TypeTables &types, EditSession &session, int gridRow)
{
    ToggleOutcome out = aoi::toggleTreeRow(
        session.rows, gridRow, [&](std::size_t index) { return childRowsOf(types, session, index); },
        [](EditGridRow &row) { deriveTreeCells(row); });
    if (out.opened && out.inserted == 0)
        out.nothingBelow = whyNothingBelow(session.rows[std::size_t(gridRow - 1)]);
    return out;
}

} // namespace varnholt::aoiedit
