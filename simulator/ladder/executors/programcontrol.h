#pragma once
// JSR, SBR, RET, JMP, LBL, MCR, TND and the Add-On Instruction call. They
// set the scan position and flags; the scan engine acts on them after the
// instruction or at the next rung.

#include "simulator/ladder/scan/execframe.h"

namespace varnholt {

ExecStatus ExecJSR(ExecFrame &f);
ExecStatus ExecSBR(ExecFrame &f);
ExecStatus ExecRET(ExecFrame &f);
ExecStatus ExecJMP(ExecFrame &f);
ExecStatus ExecLBL(ExecFrame &f);
ExecStatus ExecMCR(ExecFrame &f);
ExecStatus ExecTND(ExecFrame &f);
// A call of an Add-On Instruction (the row kAOICallEntry): its instance tag
// the first operand.
ExecStatus ExecAOICall(ExecFrame &f);

} // namespace varnholt
