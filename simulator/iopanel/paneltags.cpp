/*
 * Carries the panel's tag reads and writes to the simulator's value and force functions. A bit
 * whose lookup gives no value reads as "0", so the panel sees it as off.
 */
#include "simulator/iopanel/paneltags.h"

#include "simulator/state/simulator.h"
#include "simulator/values/forces.h"
#include "simulator/values/valueaccess.h"

namespace varnholt {

bool EnginePanelTags::SetTheVal(const QString &tag, const QString &value)
{
    // Copies, so that changes the called function makes to its arguments stay here.
    QString t = tag;
    QString v = value;
    return varnholt::SetTheVal(m_sim, t, v);
}

QString EnginePanelTags::LookUpBits(const QString &tag)
{
    return varnholt::LookUpBits(m_sim, tag).value_or(QStringLiteral("0"));
}

QString EnginePanelTags::LookUpIBits(const QString &tag)
{
    return varnholt::LookUpIBits(m_sim, tag).value_or(QStringLiteral("0"));
}

QString EnginePanelTags::LookUpVal(const QString &tag)
{
    QString t = tag;
    return varnholt::LookUpVal(m_sim, t);
}

QString EnginePanelTags::LookUpForce(const QString &tag)
{
    return varnholt::LookUpForce(m_sim.Forces, tag);
}

bool EnginePanelTags::ForcesEnabled() const
{
    return m_sim.ForcesEnabled;
}

} // namespace varnholt
