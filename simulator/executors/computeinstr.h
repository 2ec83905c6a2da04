#pragma once
// CPT, DTR and XPY in the scan, and PID (pidinstr.h): the instructions that
// need the scan's own registers (the Add-On Instruction instance, the
// program's PID blocks), so they take the engine's frame directly.

#include "simulator/scan/instructions.h"

namespace varnholt {

void registerComputeInstructions(InstructionTable &table);

ExecStatus ExecCPT(ExecFrame &f);
ExecStatus ExecDTR(ExecFrame &f);
ExecStatus ExecXPY(ExecFrame &f);

} // namespace varnholt
