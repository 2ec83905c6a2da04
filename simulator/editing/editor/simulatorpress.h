#pragma once
// The press's questions answered from the simulator: tags, I/O bits through
// aliases (the same bounded walk the force commands use), routines of the
// program on view and Add-On Instruction operands.

#include "simulator/editing/editor/ladderpress.h"
#include "simulator/ladder/renderer/simulatorvalues.h"

namespace varnholt::editor {

class SimulatorPressQueries : public PressQueries {
public:
    explicit SimulatorPressQueries(Simulator &sim) : m_sim(sim), m_values(sim) {}
    bool TagExists(const QString &tag) const override;
    bool IsIOBitTag(const QString &operand) const override;
    bool IsRoutineName(const QString &name) const override;
    bool IsAOIOperand(const QString &aoi, const QString &prefix, const QString &operand) const override;
    QString LookUpVal(const QString &tag) const override;
    bool InstanceHasProps(const QString &operand, const QString &mnemonic, bool inAOIRoutine) const override;

private:
    Simulator &m_sim;
    ladder::SimulatorValues m_values;
};

} // namespace varnholt::editor
