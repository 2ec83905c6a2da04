#pragma once
// The scan's snapshot of one program of the ladder model: its routines'
// element lists and rung counts and its main routine, taken when a run
// starts.

#include "simulator/ladder/scan/scanprogram.h"

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;

// The program named progName; nullopt when the project has none of that name.
std::optional<ScanProgram> scanProgramOf(Simulator &sim, const QString &progName);

} // namespace varnholt
