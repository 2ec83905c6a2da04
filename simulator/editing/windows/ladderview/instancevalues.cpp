/*
 * Answers the ladder's style, type and value lookups from an Add-On Instruction instance when the
 * data context names one, and from the project's tags otherwise. Each lookup goes through
 * memberContext, which works out the context again from the selector and the latest routine and
 * accepts only operands of the instruction on view. When it yields nothing, the SimulatorValues
 * base answers. No context is kept between calls, so a new selection counts from the next lookup.
 */
#include "simulator/editing/windows/ladderview/instancevalues.h"

#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/monitor/aoiindex.h"
#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/monitor/valuesource.h"
#include "simulator/editing/editor/ladderpress.h"
#include "simulator/ladder/renderer/ladderrenderer.h"
#include "simulator/state/simulator.h"

namespace varnholt {

InstanceContextValues::Context InstanceContextValues::context() const
{
    const LadderState &lad = m_sim.Routines;
    const auto &selector = lad.DataContext;
    Context c;
    // Entry 0 and a selection outside the list both give the empty context; with three entries
    // only 1 and 2 pass.
    if (selector.selected <= 0 || selector.selected >= int(selector.entries.size()))
        return c;
    const QString text = selector.entries[std::size_t(selector.selected)].text;
    c.aoi = editor::OpenAOIOf(lad.Organizer.LatestRout);
    c.instance = editor::InstancePrefixOf(c.aoi, selector.entries.size() > 1, text);
    // A fresh Context drops c.aoi too, so a caller never gets an instruction without its instance.
    if (c.instance.isEmpty())
        return {};
    // "Tank1 (MainProgram)[2]": the call number after the program.
    const int close = text.indexOf(QLatin1Char(')'));
    // Looking only past the first ")" keeps a bracket in the name itself out of the call number:
    // "Tanks[3] (MainProgram)" leaves occurrence empty.
    const QString after = close >= 0 ? text.mid(close + 1) : QString();
    const int bracket = after.indexOf(QLatin1Char('['));
    if (bracket >= 0)
        c.occurrence = after.mid(bracket);
    return c;
}

std::optional<InstanceContextValues::Context> InstanceContextValues::memberContext(const QString &tag) const
{
    Context c = context();
    if (c.instance.isEmpty() || !ladder::IsAOIOperand(m_sim.Types, c.aoi, QString(), tag))
        return std::nullopt;
    return c;
}

QString InstanceContextValues::LookUpStyle(const QString &tag) const
{
    if (const auto c = memberContext(tag))
        return aoi::LookupAOIStyle(m_sim.Types, c->aoi, tag);
    return SimulatorValues::LookUpStyle(tag);
}

QString InstanceContextValues::LookupType(const QString &tag) const
{
    if (const auto c = memberContext(tag))
        return aoi::LookUpAOIDT(m_sim.Types, c->aoi, tag);
    return SimulatorValues::LookupType(tag);
}

std::optional<QString> InstanceContextValues::ExistingValue(const QString &tag) const
{
    const auto c = memberContext(tag);
    if (!c)
        return SimulatorValues::ExistingValue(tag);
    // An InOut parameter the call binds to no tag has no value to show,
    // as in the monitor view.
    aoimonitor::MonitorSession session;
    session.AOIIndex = AOIIndexOf(m_sim.Types, c->aoi);
    AOIValuesSource source(m_sim);
    const std::optional<MonitorItem> item = source.find(selectedDataContext(m_sim), c->aoi, tag);
    if (item && item->usage == QLatin1String("InOut")) {
        // This result serves only as a test; a value that has a meaning is read again below, from
        // memory or from the instance's records.
        const QString shown = aoimonitor::GetValue(m_sim, session, source, tag);
        if (shown == aoimonitor::kNoMeaning || shown == QLatin1String("?"))
            return aoimonitor::kNoMeaning;
    }
    // While the program runs the instance's values are in memory.
    if (m_sim.ScanningIsOn)
        return LookUpVal(c->instance + QLatin1Char('.') + tag);
    return aoi::LookUpValInAOIInstanceTags(m_sim, c->aoi, c->instance, tag, c->occurrence);
}

} // namespace varnholt
