#pragma once
// The scan's snapshot of one program of the ladder model: its routines'
// element lists and rung counts, its main routine and its Add-On Instruction
// calls, taken when a run starts.

#include "simulator/scan/scanprogram.h"

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;

// The program named progName; nullopt when the project has none of that name.
std::optional<ScanProgram> scanProgramOf(Simulator &sim, const QString &progName);

} // namespace varnholt
