#include "simulator/executors/instrcontext.h"

#include "simulator/state/simulator.h"
#include "simulator/values/tagtables.h"

namespace varnholt {

const QString &InstrContext::param(int slot) const
{
    static const QString none;
    return slot >= 0 && slot < Param.size() ? Param[slot] : none;
}

void InstrContext::raiseMajorFault(bool withLocation)
{
    majorFault = QLatin1String(kMajorFaultText);
    if (withLocation)
        majorFault += location;
}

bool notEntered(const QString &operand)
{
    return operand.isEmpty() || operand == QLatin1String("?");
}

namespace {

int findControl(const TagTables &t, const QString &name)
{
    const int own = t.ControlR6.find(effectiveScope(t), name);
    return own >= 0 ? own : t.ControlR6.find(kControllerScope, name);
}

} // namespace

// Stand-in until the scan engine's LookUpControlR6 reaches this branch: the
// same rule (the record by name, else the first alias whose base tag has one).
ControlRecord *controlRecord(Simulator &sim, const QString &text)
{
    TagTables &t = sim.Tags;
    int at = findControl(t, text);
    if (at < 0)
        for (int i : t.Symbols.byAlias(text)) {
            at = findControl(t, t.Symbols[i].BaseTag);
            if (at >= 0)
                break;
        }
    if (at < 0 || at >= int(t.ControlR6.records.size()) - 1)
        return nullptr;
    return &t.ControlR6.records[std::size_t(at)];
}

} // namespace varnholt
