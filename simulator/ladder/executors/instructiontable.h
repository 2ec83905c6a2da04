#pragma once
// The instruction table the program runs with: every mnemonic the scan can
// execute, one row each (instructiontable.cpp), with its executor and what
// the rung compiler needs of it. Each executor is a function of its
// family's file, on the scan's ExecFrame.

#include "simulator/ladder/scan/execframe.h"

#include <span>

namespace varnholt {

// Every row, family by family.
std::span<const InstructionInfo> instructionRows();

// The table of instructionRows(), as the scan engine finds them.
InstructionTable makeInstructionTable();

} // namespace varnholt
