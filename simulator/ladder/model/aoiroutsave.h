#pragma once
// The routines of an Add-On Instruction live twice: as routine records of a
// program in ProgData named "AOI_" + <instruction> + "_" + <routine>, which
// the ladder edits, and as the instruction's rows in AOIRouts, which the
// project file and the definition keep. After every edit of such a routine
// its instruction's rows in AOIRouts are replaced from the program that
// holds them, rung comments included, so each routine is held once.

#include <QString>

namespace varnholt {

class Simulator;

// The program (1 ...) whose block holds routines of the instruction aoi:
// the current program when it does, else the first that does; 0 for none.
[[nodiscard]] int programHoldingAOIRoutines(const Simulator &sim, const QString &aoi);

// Replaces the AOIRouts rows of the instruction aoi by its routines in
// program prog, where its rows stood (before the spare when it had none).
// A program holding none of its routines leaves AOIRouts as it is. False
// when nothing was written.
[[nodiscard]] bool SaveRouts(Simulator &sim, int prog, const QString &aoi);

// After an edit of routine rout of program prog: when it is a routine of an
// instruction, that instruction's rows are saved.
void SaveRoutsAfterEdit(Simulator &sim, int prog, int rout);

} // namespace varnholt
