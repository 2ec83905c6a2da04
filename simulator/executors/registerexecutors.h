#pragma once
// Registers the math, move and logic, copy and fill, shift, FIFO and LIFO,
// sequencer, statistics and sort instructions into the scan engine's table.

#include "simulator/scan/instructions.h"

namespace varnholt {

void registerExecutorInstructions(InstructionTable &table);

} // namespace varnholt
