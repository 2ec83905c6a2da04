#pragma once
// EQU, NEQ, LES, LEQ, GRT, GEQ, MEQ, LIM: tests that only ever make the rung
// false. A rung already false reads no operand.

#include "simulator/ladder/scan/execframe.h"

namespace varnholt {

ExecStatus ExecEQU(ExecFrame &f);
ExecStatus ExecNEQ(ExecFrame &f);
ExecStatus ExecLES(ExecFrame &f);
ExecStatus ExecLEQ(ExecFrame &f);
ExecStatus ExecGRT(ExecFrame &f);
ExecStatus ExecGEQ(ExecFrame &f);
ExecStatus ExecMEQ(ExecFrame &f);
ExecStatus ExecLIM(ExecFrame &f);

} // namespace varnholt
