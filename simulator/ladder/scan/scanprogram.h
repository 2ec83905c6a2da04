#pragma once
// The program a run scans, fixed when the run starts: the element texts of
// every routine of one program, the routine names and the rung counts. The
// student may open another routine or program, or edit, while the scan runs;
// the run keeps scanning what it started with.

#include <QString>

#include <vector>

namespace varnholt {

struct ScanRoutine {
    QString name;
    // Rungs with their elements: element 0 the rung comment, then the
    // instruction and branch elements ("XIC,Start", "BST,1" ...). The rungs
    // past rungCount (the routine's END rung) are held too.
    std::vector<std::vector<QString>> rungs;
    // The rung records of the routine; the scan visits rungs below it.
    int rungCount = 0;
    // A definition's routine bound to one call for a run (aoibinding.h):
    // the routine of the program it is a copy of; 0 for the program's own.
    int copyOf = 0;
};

struct ScanProgram {
    int prog = 0; // the program number in the project
    QString name;
    QString mainRoutine; // empty or "<none>" when the program has none
    std::vector<ScanRoutine> routines{ScanRoutine{}}; // routine 0 is never a routine

    int routineCount() const { return int(routines.size()) - 1; }
    // Number of the routine named exactly name; 0 when none. A copy of a
    // definition's routine comes after the routine itself.
    int routNo4Name(const QString &name) const;
    // The program's routine that routine rout stands for (itself, or the
    // routine it is a copy of): the routine the student sees.
    int sourceRoutine(int rout) const;
};

} // namespace varnholt
