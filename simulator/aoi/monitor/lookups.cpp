#include "simulator/aoi/monitor/aoishowvalue.h"
#include "simulator/aoi/monitor/boundoperand.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/monitor/valuesource.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/state/simulator.h"

#include <exception>

namespace varnholt::aoimonitor {

namespace {

QString shownAOI(const Simulator &sim, const MonitorSession &session)
{
    const auto &defns = sim.Types.AOIDefns;
    if (session.AOIIndex <= 0 || session.AOIIndex >= int(defns.size()))
        return {};
    return defns[std::size_t(session.AOIIndex)][defnfield::Name];
}

// What follows the base name of a path: its subscripts and members ("[3].ACC", ".ACC").
QString afterBase(const QString &path)
{
    qsizetype cut = path.size();
    for (QChar c : {QChar(u'['), QChar(u'.')}) {
        const qsizetype at = path.indexOf(c);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return path.mid(cut);
}

// The instance records of parameter par for the context, in table order.
template <typename Visit>
void forEachInstanceRecord(const Simulator &sim, const QString &aoi, const QString &par, const DataContext &context,
                           Visit visit)
{
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i) {
        const auto &prop = sim.AOIProps[i];
        if (prop[aoi::propfield::Aoi] == aoi && prop[aoi::propfield::Member] == par
            && prop[aoi::propfield::Instance] == context.instanceTag
            && prop[aoi::propfield::Index] == context.occurrence)
            visit(prop);
    }
}

// The live value of what an InOut path names inside the argument bound to
// it; the value access answers any text (a radix literal as its number).
QString throughBinding(MonitorValueSource &values, const QString &argument, const QString &rest,
                       const MonitorItem &item)
{
    return ShowValue(values.liveValue(argument.trimmed() + rest), item.radix, item.dataType);
}

} // namespace

QString GetValue(Simulator &sim, const MonitorSession &session, MonitorValueSource &values, const QString &pathIn)
{
    const QString path = pathIn.trimmed();
    const DataContext context = selectedDataContext(sim);
    const QString aoi = shownAOI(sim, session);
    const std::optional<MonitorItem> item = values.find(context, aoi, path);
    if (!item)
        return {};
    if (item->kind == MonitorItem::Kind::LocalTag)
        return ShowValue(item->value, item->radix, item->dataType);
    const bool inOut = item->usage == u"InOut";
    if (context.definition)
        return inOut ? kNoMeaning : ShowValue(item->value, item->radix, item->dataType);
    if (!inOut)
        return ShowValue(values.liveValue(context.instanceTag + u'.' + path), item->radix, item->dataType);
    QString result = kNoMeaning;
    const MonitorPath parts = splitMonitorPath(path);
    forEachInstanceRecord(sim, aoi, parts.base, context, [&](const AOIParRow &prop) {
        if (holdsOperand(prop[aoi::propfield::Value]))
            result = throughBinding(values, prop[aoi::propfield::Value], afterBase(path), *item);
    });
    return result;
}

QString GetStyle(Simulator &sim, const MonitorSession &session, MonitorValueSource &values, const QString &pathIn)
{
    const QString path = pathIn.trimmed();
    const DataContext context = selectedDataContext(sim);
    const QString aoi = shownAOI(sim, session);
    const std::optional<MonitorItem> item = values.find(context, aoi, path);
    if (!item)
        return {};
    if (context.definition || item->kind != MonitorItem::Kind::Parameter || item->usage != u"InOut")
        return item->radix;
    QString radix;
    forEachInstanceRecord(sim, aoi, splitMonitorPath(path).base, context,
                          [&](const AOIParRow &prop) { radix = prop[aoi::propfield::Radix]; });
    return radix;
}

RefreshOutcome UpdateAOIfvValue(Simulator &sim, MonitorSession &session, MonitorValueSource &values,
                                MonitorRowsView &grid, bool selectorShown)
{
    RefreshOutcome outcome;
    if (!selectorShown)
        return outcome;
    const DataContext context = selectedDataContext(sim);
    if (context.definition)
        return outcome;
    session.context = context;
    const int rows = grid.dataRows();
    for (int r = 1; r <= rows; ++r) {
        if (!grid.rowInView(r) || grid.cell(r, col::Value) == kStructured)
            continue;
        const QString name = grid.cell(r, col::Name).trimmed();
        const QString binding = grid.cell(r, col::Binding);
        QString path;
        if (binding.isEmpty())
            path = context.instanceTag + u'.' + name;
        else if (isTagPathOperand(binding))
            path = binding.trimmed(); // the row's own tag, its member path and bit included
        else
            continue; // an InOut bound to nothing shows what the fill gave it
        try {
            grid.setValueCell(r, ShowValue(values.liveValue(path), grid.cell(r, col::Style), grid.cell(r, col::DataType)));
            ++outcome.rowsWritten;
        } catch (const std::exception &) {
            outcome.failed = true;
            return outcome;
        } catch (...) {
            outcome.failed = true;
            return outcome;
        }
    }
    return outcome;
}

} // namespace varnholt::aoimonitor
