#pragma once
// Routine creation, deletion and renaming: the structural changes of the
// program table that keep the routine tables and the element grid in step.

#include <QString>

namespace varnholt {

class Simulator;

// Inserts routine rout into program prog (matched ignoring case) with one
// empty rung, before the first of the program's routines whose name sorts
// after rout ignoring case (else after the program's last row), then
// renumbers and reloads the grid. No program of that name: nothing inserted.
void RoutNew(Simulator &sim, const QString &prog, const QString &rout, const QString &routDesc);

// Deletes routine rout of program prog, asking first when it is that
// program's main routine (the question names the program). Refused while the
// scan runs.
void DelRoutine(Simulator &sim, int prog, int rout);
// The same for the organizer's current routine (CurrentProg, CurrentRout).
void DelRoutine(Simulator &sim);

// Carries a routine rename into the organizer node of program prog's routine
// and into the JSR, SBR and RET instructions of every program that name the
// routine as their whole first operand, in the stored rung texts and in the
// grid. The caller has already renamed the routine's rows.
void RenRout(Simulator &sim, int prog, const QString &from, const QString &unto);

// The rows [first, last) of program prog (from 1) in ProgData, program row
// included; {-1, -1} when there is no such program. The spare empty row at
// the end of the table belongs to no program.
struct RowRange {
    int first = -1;
    int last = -1;
};
RowRange programRows(const Simulator &sim, int prog);

} // namespace varnholt
