#pragma once
// What the student is told when a run starts about rungs, programs and
// tasks that the scan will not run as they are written: instructions the
// controller does not know, instructions after a call on its rung, the
// programs beside the one it scans, and tasks other
// than the continuous one. The run itself goes on as
// it always does; the notices only say where it differs from the ladder.

#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/ladder/scan/scanprogram.h"
#include "simulator/state/projecttables.h"

#include <QString>

namespace varnholt {

// "Rung 3 of MainRoutine: the instructions after the JSR do not run; put the
// JSR last on its rung." for the first rung of the program's own routines
// where a JSR or an Add-On Instruction call has instructions after it (with
// the count of further such rungs); empty when there is none.
QString callsNotLastNotice(const ScanProgram &program, const CompiledProgram &compiled);

// "Rung 2 of MainRoutine: MSG is no instruction this controller runs, nor an
// Add-On Instruction of the project: it does nothing, and the rung's power
// passes through it." for the first rung of the program's own routines that
// holds such a mnemonic (with the count of further such rungs); empty when
// there is none.
QString unknownInstructionsNotice(const ScanProgram &program, const CompiledProgram &compiled);

// "Only the continuous task is scanned: the periodic task Fast never runs."
// naming every periodic and event task of the project; empty when there is
// none.
QString unscannedTasksNotice(const TaskTable &tasks);

// "Only MainProgram is scanned: the program Capper in MainTask never runs."
// naming every program a task schedules other than scanned, the one program
// a run scans (the continuous task's first); empty when there is none.
QString unscannedProgramsNotice(const TaskTable &tasks, const QString &scanned);

// The four, the unknown instructions first, then the calls, joined by a
// blank; empty when none applies.
QString runStartNotice(const ScanProgram &program, const CompiledProgram &compiled, const TaskTable &tasks);

} // namespace varnholt
