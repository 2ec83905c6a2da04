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
};

// One Add-On Instruction call of the program: definition and instance tag.
struct ScanAOICall {
    QString aoiName;
    QString instance;
};

struct ScanProgram {
    int prog = 0; // the program number in the project
    QString name;
    QString mainRoutine; // empty or "<none>" when the program has none
    std::vector<ScanRoutine> routines{ScanRoutine{}}; // routine 0 is never a routine
    // Every Add-On Instruction call in the ladders, from the last to the
    // first (AllAOIInstances order): their prescan and postscan routines run
    // at the start and the end of a run.
    std::vector<ScanAOICall> aoiCalls;

    int routineCount() const { return int(routines.size()) - 1; }
    // Number of the routine named exactly name; 0 when none.
    int routNo4Name(const QString &name) const;
};

} // namespace varnholt
