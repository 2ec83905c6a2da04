#include "simulator/aoi/monitor/aoigridrows.h"

#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/tabopening.h"
#include "simulator/aoi/tabrows.h"
#include "simulator/aoi/monitor/aoishowvalue.h"
#include "simulator/aoi/monitor/valuesource.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/definition/membertables.h"
#include "simulator/tags/loaders/sortkey.h"

namespace varnholt::aoimonitor {

namespace {

// The facts the builders of one opening share.
struct Opening {
    Simulator &sim;
    const MonitorSession &session;
    MonitorValueSource &values;
    const MonitorRow &parent;
    DataContext context;
    QString aoi;
    aoi::Dispatch d;
};

bool isAtomic(const QString &shownType) { return aoi::isBaseType(shownType); }

// A child of the opened row: level, path and state; the parent's item
// usage and, for a bound InOut, its binding carried down with the same
// suffix the path gets.
MonitorRow childOf(const Opening &o, const QString &suffix, const QString &type)
{
    MonitorRow row = aoi::openedChild(aoi::kMonitorGrid, o.parent, suffix, type,
                                      [](MonitorRow &r) { deriveTreeCells(r); });
    if (!o.parent.text[col::Binding].isEmpty())
        row.text[col::Binding] = o.parent.text[col::Binding] + suffix;
    return row;
}

void showStructured(MonitorRow &row)
{
    row.text[col::Value] = kStructured;
    row.text[col::ForceMask] = kStructured;
}

QString valueOf(const Opening &o, const QString &path) { return GetValue(o.sim, o.session, o.values, path); }

// ---- Array elements ----------------------------------------------------------

OpenedRows elementRows(const Opening &o)
{
    const QString &type = o.d.elementType;
    const bool atomic = isAtomic(type);
    return aoi::elementRowsOf<MonitorRow>(o.d, [&](const QString &subs) {
        MonitorRow row = childOf(o, u'[' + subs + u']', type);
        if (atomic)
            row.text[col::Value] = valueOf(o, row.path);
        else
            showStructured(row);
        row.text[col::Style] = o.parent.text[col::Style];
        row.text[col::Description] = o.parent.text[col::Description];
        row.text[col::StoredName] = aoi::MakeMemberSortKey(o.d.name + u' ' + row.path);
        return row;
    });
}

// ---- Bits --------------------------------------------------------------------

OpenedRows bitRows(const Opening &o)
{
    OpenedRows out;
    const QString head = aoi::bitKeyHead(o.d, o.parent.level);
    const QString &value = o.parent.text[col::Value];
    for (int n = 0; n < o.d.bits; ++n) {
        MonitorRow row = childOf(o, u'.' + QString::number(n), QStringLiteral("BOOL"));
        row.text[col::Value] = shownBitOfDint(value, n);
        row.text[col::Style] = QStringLiteral("Decimal");
        row.text[col::Description] = o.parent.text[col::Description];
        row.text[col::StoredName] = aoi::MakeMemberSortKey(head + u' ' + row.path);
        out.rows.push_back(std::move(row));
    }
    return out;
}

// ---- TIMER, COUNTER and CONTROL members ----------------------------------------

OpenedRows timerRows(const Opening &o)
{
    OpenedRows out;
    const bool levelTwo = o.parent.level == 1;
    const bool inOut = levelTwo && o.parent.itemUsage == u"InOut";
    const QString head = aoi::memberKeyHead(o.d, o.parent.level);
    for (const MemberSpec *m : aoi::openedTimerMembers(o.d)) {
        MonitorRow row = childOf(o, u'.' + m->name.toString(), m->dataType.toString());
        row.text[col::Value] = valueOf(o, row.path);
        QString style = QStringLiteral("Decimal");
        if (m->hasBits && levelTwo && !inOut) {
            const QString own = GetStyle(o.sim, o.session, o.values, row.path);
            if (!own.isEmpty())
                style = own;
        }
        row.text[col::Style] = style;
        row.text[col::Description] = o.parent.text[col::Description];
        row.text[col::StoredName] = aoi::MakeMemberSortKey(head + u' ' + row.path);
        out.rows.push_back(std::move(row));
    }
    return out;
}

// ---- Structure members -----------------------------------------------------------

MonitorRow memberRow(const Opening &o, const aoi::OpenedMember &m)
{
    const aoi::MemberFacts &facts = m.facts;
    const QString shown = aoi::openedMemberType(m.type, m.dims);
    MonitorRow row = childOf(o, u'.' + m.name, shown);
    if (!isAtomic(shown))
        showStructured(row);
    else if (o.context.definition && o.parent.itemUsage == u"InOut")
        row.text[col::Value] = kNoMeaning; // a parameter bound only in a call
    else if (!o.context.definition)
        row.text[col::Value] = valueOf(o, row.path);
    else if (facts.hasStored)
        row.text[col::Value] = ShowValue(facts.stored, aoi::openedMemberStyle(facts.radix, m.type), m.type);
    row.text[col::Style] = aoi::openedMemberStyle(facts.radix, m.type);
    row.text[col::Description] = aoi::memberRowDescription(o.parent.text[col::Description], facts.description);
    row.text[col::StoredName] = aoi::MakeMemberSortKey(o.d.name + u' ' + row.path);
    return row;
}

// A local tag's members are its stored rows in the definition, found by
// path, in every context; any other row's are the members of its type.
OpenedRows structureRows(const Opening &o)
{
    OpenedRows out;
    const std::vector<aoi::OpenedMember> members =
        o.parent.itemUsage == u"Local"
            ? aoi::localTagMembersOf(o.sim.Types, o.aoi, o.parent.path).value_or(std::vector<aoi::OpenedMember>{})
            : aoi::typeMembersOf(o.sim.Types, o.d.elementType, o.parent.level);
    for (const aoi::OpenedMember &m : members)
        out.rows.push_back(memberRow(o, m));
    return out;
}

} // namespace

QString closedPictureOf(int level)
{
    return level == 1 ? QStringLiteral("PLUSD") : aoi::closedPicture(level);
}

QString openPictureOf(int level)
{
    return level == 1 ? QStringLiteral("MINUSD") : aoi::openPicture(level);
}

void deriveTreeCells(MonitorRow &row)
{
    aoi::deriveTreeCellsOf(row, aoi::kMonitorGrid, closedPictureOf, openPictureOf);
}

OpenedRows childRowsOf(Simulator &sim, const MonitorSession &session, MonitorValueSource &values, std::size_t index)
{
    const auto &rows = session.grid.rows;
    if (index >= rows.size())
        return {};
    const MonitorRow &parent = rows[index];
    const Opening o{sim, session, values, parent, selectedDataContext(sim),
                    aoi::instructionNameAt(sim.Types, session.AOIIndex),
                    aoi::dispatchOpened(aoi::kMonitorGrid, parent, parent.text[col::Value])};
    return aoi::buildOpening(o, aoi::OpeningBuilders<Opening, MonitorRow>{elementRows, bitRows, timerRows, structureRows});
}

std::size_t subtreeSize(const std::vector<MonitorRow> &rows, std::size_t index)
{
    return aoi::subtreeSizeOf(rows, index);
}

ToggleOutcome toggleRow(Simulator &sim, MonitorSession &session, MonitorValueSource &values, int gridRow)
{
    return aoi::toggleTreeRow(
        session.grid.rows, gridRow, [&](std::size_t index) { return childRowsOf(sim, session, values, index); },
        [](MonitorRow &row) { deriveTreeCells(row); });
}

} // namespace varnholt::aoimonitor
