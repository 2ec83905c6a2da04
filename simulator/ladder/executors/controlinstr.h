#pragma once
// The instructions that work on an array through a CONTROL record: bit
// shifts (BSL, BSR), FIFO (FFL, FFU), LIFO (LFL, LFU), the sequencers (SQI,
// SQC, SQO, SQL) and the CONTROL handling of AVE, STD and SRT. Each acts once
// per false-to-true transition of its rung (the record's enable bit is the
// edge memory) and never addresses an element outside its array.
//
// Each answers Failed on a run-time failure (a masked value that is no
// 32-bit number, a position that overflows); writes made before it stay. A
// step or a length beyond the array is the major fault
// (ScanRegisters::MajorFault, kMajorFaultText): the instruction writes
// nothing more and the scan engine stops the run after it.

#include "simulator/ladder/scan/execframe.h"

#include <QString>

namespace varnholt {

class Simulator;
struct ControlRecord;

ExecStatus ExecBSL(ExecFrame &f);
ExecStatus ExecBSR(ExecFrame &f);
ExecStatus ExecFFL(ExecFrame &f);
ExecStatus ExecFFU(ExecFrame &f);
ExecStatus ExecLFL(ExecFrame &f);
ExecStatus ExecLFU(ExecFrame &f);
// SQI clears the rung condition when the step does not match and when it
// cannot compare (ER).
ExecStatus ExecSQI(ExecFrame &f);
ExecStatus ExecSQC(ExecFrame &f);
ExecStatus ExecSQO(ExecFrame &f);
ExecStatus ExecSQL(ExecFrame &f);
// The CONTROL frame of AVE, STD and SRT; the calculations on the array are
// statistics.h's.
ExecStatus ExecAVE(ExecFrame &f);
ExecStatus ExecSTD(ExecFrame &f);
ExecStatus ExecSRT(ExecFrame &f);

// The CONTROL record a tag text names (LookUpControlR6); null when it names
// none.
ControlRecord *controlRecord(Simulator &sim, const QString &text);

// The major fault's text; the long form adds the instruction's place
// ("\r\nProgram: P\r\nRoutine: R\r\nRung: n\r\nInstruction: m").
inline constexpr const char *kMajorFaultText = "POS or LEN > array size => Major Fault";

} // namespace varnholt
