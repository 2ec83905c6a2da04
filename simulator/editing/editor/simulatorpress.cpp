/*
 * Answers each press query by forwarding it to the tag values or to lookups on the simulator, so
 * answers follow its current state and nothing is cached here.
 */
#include "simulator/editing/editor/simulatorpress.h"

#include "simulator/editing/editor/ladderdrop.h"
#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/ladder/renderer/ladderrenderer.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/ioforces.h"

namespace varnholt::editor {

bool SimulatorPressQueries::TagExists(const QString &tag) const
{
    return m_values.TagExists(tag);
}

bool SimulatorPressQueries::IsIOBitTag(const QString &operand) const
{
    QString tag = operand;
    // The namespace qualifier is needed: the bare name would find this member instead. The local
    // copy keeps the caller's operand unchanged whatever the lookup does with its argument.
    return varnholt::IsIOBitTag(m_sim.Tags.Symbols, tag);
}

bool SimulatorPressQueries::IsRoutineName(const QString &name) const
{
    return editor::IsRoutineName(m_sim, name);
}

bool SimulatorPressQueries::IsAOIOperand(const QString &aoi, const QString &prefix, const QString &operand) const
{
    // An empty aoi answers false before the type lookup runs.
    return !aoi.isEmpty() && ladder::IsAOIOperand(m_sim.Types, aoi, prefix, operand);
}

QString SimulatorPressQueries::LookUpVal(const QString &tag) const
{
    return m_values.LookUpVal(tag);
}

bool SimulatorPressQueries::InstanceHasProps(const QString &operand, const QString &mnemonic, bool inAOIRoutine) const
{
    // In an instruction's logic the instance is one of its local tags.
    if (inAOIRoutine)
        return IsAOILocalTag(m_sim, operand) && AOILocalTagType(m_sim, operand) == mnemonic;
    return TagIsOfAOIType(m_sim, operand, mnemonic);
}

} // namespace varnholt::editor
