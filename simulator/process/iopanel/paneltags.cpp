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

std::int32_t EnginePanelTags::WorldOutputWord(int slot)
{
    switch (slot) {
    case 2:
        return m_sim.Words.shadowInt(shared::WordId::O2);
    case 4:
        return m_sim.Words.shadowInt(shared::WordId::O4);
    case 6:
        return m_sim.Words.shadowInt(shared::WordId::O6);
    default:
        return 0;
    }
}

} // namespace varnholt
