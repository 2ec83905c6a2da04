#include "simulator/process/iopanel/paneltags.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/values/forces.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt {

bool EnginePanelTags::SetTheVal(const QString &tag, const QString &value)
{
    return varnholt::SetTheVal(m_sim, tag, value);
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
    return varnholt::LookUpVal(m_sim, tag);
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
