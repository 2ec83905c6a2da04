#pragma once
// The instructions that work on an array through a CONTROL record: bit
// shifts (BSL, BSR), FIFO (FFL, FFU), LIFO (LFL, LFU), the sequencers (SQI,
// SQC, SQO, SQL) and the CONTROL handling of AVE, STD and SRT. Each acts once
// per false-to-true transition of its rung (the record's enable bit is the
// edge memory) and never addresses an element outside its array.
//
// Each returns false on a run-time failure (a masked value that is no
// 32-bit number, a position that overflows); writes made before it stay.

#include "simulator/executors/instrcontext.h"

namespace varnholt {

bool ExecBSL(InstrContext &c);
bool ExecBSR(InstrContext &c);
bool ExecFFL(InstrContext &c);
bool ExecFFU(InstrContext &c);
bool ExecLFL(InstrContext &c);
bool ExecLFU(InstrContext &c);
// SQI clears the rung condition when the step does not match and when it
// cannot compare (ER).
bool ExecSQI(InstrContext &c);
bool ExecSQC(InstrContext &c);
bool ExecSQO(InstrContext &c);
bool ExecSQL(InstrContext &c);
bool ExecAVEControl(InstrContext &c);
bool ExecSTDControl(InstrContext &c);
bool ExecSRTControl(InstrContext &c);

} // namespace varnholt
