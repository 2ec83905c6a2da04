/*
 * Registers a new tag's type and its timer, counter or control record in the in-memory tag tables,
 * under the scope given.
 */
#include "simulator/editor/autotags.h"

#include "simulator/state/simulator.h"
#include "simulator/values/tagtables.h"

namespace varnholt::editor {

bool StandInAutoTags::addTag(const QString &name, const QString &dataType, const QString &scope)
{
    TagTables &tables = m_sim.Tags;
    const QString held = tables.Scope;
    tables.Scope = scope;
    AddToListOfDTs(tables, name, dataType);
    if (dataType == u"TIMER")
        AddToTimerT4(tables, name);
    else if (dataType == u"COUNTER")
        AddToCounterC5(tables, name);
    else
        AddToControlR6(tables, name);
    // The previous scope goes back, since m_sim.Tags is shared state.
    tables.Scope = held;
    return true;
}

} // namespace varnholt::editor
