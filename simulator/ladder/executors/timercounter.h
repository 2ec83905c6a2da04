#pragma once
// TON, TOF, RTO, CTU, CTD and RES on the TIMER, COUNTER and CONTROL records.
// Timers add the time between two executions of their own instruction,
// taken from the tick count modulo 2^32 (a wrap of the count adds the few
// milliseconds that passed, never a negative span). ScanEngine::start sets
// every timer's LastTick to the start of the run, so a timer adds only time
// that was scanned, never the time the controller spent Offline.

#include "simulator/ladder/scan/execframe.h"

namespace varnholt {

ExecStatus ExecTON(ExecFrame &f);
ExecStatus ExecTOF(ExecFrame &f);
ExecStatus ExecRTO(ExecFrame &f);
ExecStatus ExecCTU(ExecFrame &f);
ExecStatus ExecCTD(ExecFrame &f);
ExecStatus ExecRES(ExecFrame &f);

// When the controller starts running (the prescan): a TON stops and clears
// (EN, TT, DN and ACC 0); a TOF is left timed out (EN, TT and DN 0, ACC at
// its preset), so its output is off until its rung has been true; an RTO
// stops timing and keeps ACC and DN; a counter takes its rung as already
// true (CU or CD set), so a rung held through the start does not count.
ExecStatus PrescanTON(ExecFrame &f);
ExecStatus PrescanTOF(ExecFrame &f);
ExecStatus PrescanRTO(ExecFrame &f);
ExecStatus PrescanCTU(ExecFrame &f);
ExecStatus PrescanCTD(ExecFrame &f);

} // namespace varnholt
