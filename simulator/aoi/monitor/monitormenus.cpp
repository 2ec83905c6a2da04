/*
 * Turns menu choices on a grid row into commands, and works out what a quick trend or a bit toggle
 * should act on. The choice between definition and instance comes from the data context selected
 * in the simulator, which is asked afresh on each call; nothing is kept here between calls. An
 * instance leads to the path "<instance tag>.<row>" in the scope that holds the tag, while the
 * definition leads to the bare row name or to the value writer.
 */
#include "simulator/aoi/monitor/monitormenus.h"

#include "simulator/aoi/monitor/datacontext.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/ladder/model/aoicalls.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt::aoimonitor {

bool columnSorts(int column) { return column != col::Value && column != col::ForceMask; }

namespace {

struct ItemCommand {
    int index;
    RowCommand command;
};
// Indexes missing here, such as 2, 7 and 8, have no command. Item 5 is listed as Trend only; its
// second meaning, OpenType, is handled in both lookup functions, so a change to that index must be
// made there too.
constexpr ItemCommand kItems[] = {
    {0, RowCommand::NewLocalTag},    {1, RowCommand::NewParameter}, {3, RowCommand::EditTag},
    {4, RowCommand::Properties},     {5, RowCommand::Trend},        {6, RowCommand::CrossReference},
    {9, RowCommand::OpenDefinition}, {10, RowCommand::GoTo},        {12, RowCommand::ToggleBit},
    {21, RowCommand::Copy},          {26, RowCommand::FindAll},
};

} // namespace

std::optional<RowCommand> rowCommandOf(int index, const QString &caption5)
{
    for (const ItemCommand &item : kItems) {
        if (item.index != index)
            continue;
        // With item 5 captioned "Trend Run" the result is Trend; any other caption, even "Trend"
        // without the trailing space, gives OpenType.
        if (item.command == RowCommand::Trend && !caption5.startsWith(QStringLiteral("Trend ")))
            return RowCommand::OpenType;
        return item.command;
    }
    return std::nullopt;
}

int rowMenuIndexOf(RowCommand command)
{
    if (command == RowCommand::OpenType)
        return 5;
    for (const ItemCommand &item : kItems)
        if (item.command == command)
            return item.index;
    // Reached by the commands that only the Edit Tags view has, such as Cut and Paste.
    return -1;
}

QString baseTypeOf(const QString &dataType)
{
    QString type = dataType.trimmed();
    if (const qsizetype bracket = type.indexOf(u'['); bracket >= 0)
        type.truncate(bracket);
    // Trimmed again because the cut can leave a space: "DINT [10]" becomes "DINT " and then
    // "DINT".
    return type.trimmed();
}

namespace {

// The scope that holds the instance tag of call: a program's own tag of
// that name hides a controller tag, so the calling program is asked first.
// Without a tag database the scope shown stays the one read.
QString callScope(Simulator &sim, const QString &aoi, const AOICallRecord &call)
{
    if (!sim.conn.isOpen())
        return sim.Tags.Scope;
    return instanceScope(sim.conn, aoi, call.TagName, ProgName4No(sim, call.Prog));
}

} // namespace

std::optional<RowTrend> rowTrendOf(Simulator &sim, const QString &aoi, const QString &rowName, bool instanceShown)
{
    const QString name = rowName.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    // A null call, from a hidden or unselected instance, falls through to the definition's form of
    // the trend.
    const AOICallRecord *call = instanceShown ? selectedContextCall(sim) : nullptr;
    if (!call || call->TagName.isEmpty())
        return RowTrend{name, kControllerScope};
    const QString scope = sim.conn.isOpen() ? callScope(sim, aoi, *call) : kControllerScope;
    return RowTrend{call->TagName + u'.' + name, scope};
}

QString definitionTrendRefusal(Simulator &sim, const QString &aoi, const MenuRow &row, bool selectorShown,
                               bool fromEditTags)
{
    const DataContext context = selectorShown ? selectedDataContext(sim) : DataContext::ofDefinition();
    if ((!context.definition && !context.instanceTag.isEmpty()) || row.name.isEmpty() || !sim.conn.isOpen())
        return {};
    const ExistsAnswer tag = TagExistsInScope(sim.conn, row.name, kControllerScope);
    // A lookup that failed proves nothing about the tag, so the trend is refused only when the tag
    // is known to be absent.
    if (!tag.status.ok || tag.exists)
        return {};
    const QString kind = row.usage == u"Local" ? QStringLiteral("local tag") : QStringLiteral("parameter");
    // Entry 1 of the selector is the definition; the instances follow.
    const bool instances = sim.Routines.DataContext.entries.size() > 2;
    const QString where = fromEditTags ? QStringLiteral("Data Context on the Monitor Tags tab")
                                       : QStringLiteral("Data Context");
    const QString next = instances
        ? QStringLiteral("Choose an instance of %1 in %3 to trend its %2.").arg(aoi, row.name, where)
        : QStringLiteral("No routine calls %1 yet: once a call has its instance tag, choose that instance in "
                         "%3 to trend its %2.").arg(aoi, row.name, where);
    // The texts go in through one arg() call, so a percent sign inside a name or inside next is
    // not taken for a placeholder.
    return QStringLiteral("Cannot trend %1: it is a %2 of the %3 definition, which has no running value, and the "
                          "project has no controller tag named %1.\n\n%4")
        .arg(row.name, kind, aoi, next);
}

MonitorWrite ToggleBit(Simulator &sim, const MonitorSession &session, const MenuRow &row, bool selectorShown,
                       MonitorWriteViews *views)
{
    // The match is exact after trimming, so an array row such as "BOOL[32]" comes back unchanged,
    // with stored false and no reason.
    if (row.dataType.trimmed() != u"BOOL") {
        MonitorWrite none;
        none.cellText = row.facts.value;
        return none;
    }
    const DataContext context = selectorShown ? selectedDataContext(sim) : DataContext::ofDefinition();
    if (context.definition || context.instanceTag.isEmpty()) {
        const QString next = row.facts.value.trimmed() == u"1" ? QStringLiteral("0") : QStringLiteral("1");
        return WriteValue(sim, session, row.facts, next, views);
    }
    const QString tag = context.instanceTag + u'.' + row.name;
    // The member is read and written where the instance tag lives, not in
    // the scope the tag views last read (a controller tag of the same path
    // is another tag).
    const AOICallRecord *call = selectedContextCall(sim);
    // This must stay a named local: the lookup and the write below both have to run while it is
    // alive. Without a call the current scope is kept.
    const ScopeSwap inScope(sim.Tags, call ? callScope(sim, session.NameComingIn, *call) : sim.Tags.Scope);
    // The new state is derived from the tag's value as read now, not from the cell, which may lag
    // behind a running scan.
    const QString next = LookUpVal(sim, tag) == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    MonitorWrite write;
    const WriteOutcome outcome = WriteTagValue(sim, tag, next);
    write.stored = outcome.stored();
    write.cellText = write.stored ? next : row.facts.value;
    if (!write.stored)
        write.reason = QStringLiteral("The value of ") + tag + QStringLiteral(" was not changed.");
    return write;
}

} // namespace varnholt::aoimonitor
