#pragma once
// The ladder model's process-wide state: the element grid of every routine,
// the routine index tables, the selection and the Add-On Instruction call
// tables.
//
// Every reader addresses the grid as (program, routine, rung, element) with
// programs and routines from 1, rungs and elements from 0 (element 0 is the
// rung comment). Each routine holds only the rungs it has and each rung only
// the cells it uses: a cell outside what is held reads as the empty text, and
// writing a cell makes room for it. The sizes ProgCount, MaxRoutNo, MostRungs
// and MostElements stay the loop bounds every walker over the grid uses.

#include <QString>

#include <cstddef>
#include <vector>

namespace varnholt {

class LadderViews;
class InstanceRecords;

// One rung of the grid. cells[0] is the rung comment, cells[1..] its elements.
struct LadderRung {
    std::vector<QString> cells;
    // The rung text that could not be split (unbalanced brackets or
    // parentheses, a "," outside every branch, too many branches). A rung
    // loaded so holds the empty-rung element alone, and a rebuild that finds
    // that element unchanged gives this text back, so the stored text is never
    // lost to a rung nobody edited.
    QString keptText;

    bool keptAsText() const { return !keptText.isEmpty(); }
};

struct LadderRoutine {
    std::vector<LadderRung> rungs; // the rung records, then the end rung
};

struct LadderProgram {
    std::vector<LadderRoutine> routines; // index 0 stays empty
};

// The element grid LADS.
class LadderGrid {
public:
    // The text of a cell; empty for any cell that is not held.
    const QString &cell(int prog, int rout, int rung, int elem) const;
    // A cell to write; the rung, routine and program are made as needed.
    QString &cellRef(int prog, int rout, int rung, int elem);

    const LadderRung *rung(int prog, int rout, int rung) const;
    LadderRung &rungRef(int prog, int rout, int rung);
    const LadderRoutine *routine(int prog, int rout) const;
    LadderRoutine &routineRef(int prog, int rout);

    // Rungs held by a routine, its end rung included (0 when not held).
    int rungCount(int prog, int rout) const;
    // Routines held by a program (its highest routine number).
    int routineCount(int prog) const;
    // Programs held (the highest program number).
    int programCount() const;

    void clear() { programs.clear(); }

    std::vector<LadderProgram> programs; // index 0 stays empty
};

// One record of AOIInstances, AllAOIInstances and ParRefs.
struct AOICallRecord {
    QString AOIName;
    QString TagName;
    QString CallNo; // "[n]" when the instance tag has several calls
    int Prog = 0;
    int Rout = 0;
    int Rung = 0;
    int Elem = 0;
    QString Description;
    QString Mnemonic;
    QString Operand;

    bool operator==(const AOICallRecord &) const = default;
};

// The entries of the data-context selector of an Add-On Instruction routine:
// entry 1 is the definition, entry k + 1 shows call record k.
struct DataContextEntry {
    QString text;
    QString key;
    int image = 0;
};

struct DataContextSelector {
    std::vector<DataContextEntry> entries; // index 0 unused, entries from 1
    int selected = 0;                      // 0: none
};

// The organizer's current program and routine, by name and by number, and
// the current program's main routine. The routine commands and the
// renumbering read and reselect them.
struct OrganizerPick {
    QString LatestProg;
    QString LatestRout;
    int CurrentProg = 0;
    int CurrentRout = 0;
    QString MainRoutName;
    QString LatestProgDesc; // description of LatestProg, for the tag views
};

struct LadderState {
    LadderGrid LADS;

    // Grid bounds, as every walker over the grid uses them.
    int ProgCount = 0;
    int MaxRoutNo = 0;
    int MostRungs = 0;
    int MostElements = 0;

    // Routine index tables (entry 0 of each dimension empty).
    std::vector<QString> ProgNames{QString()};
    std::vector<std::vector<QString>> RoutNames{{QString()}};
    std::vector<int> RoutCounts{0};
    std::vector<std::vector<int>> RungCounts{{0}};

    // The routine on view and the selected rung and element (-1: none,
    // element 0: the rung itself).
    int ProgNo = 0;
    int RoutNo = 0;
    int RungSel = -1;
    int InstrSel = -1;

    QString RebuiltRungText;

    OrganizerPick Organizer;

    std::vector<AOICallRecord> AOIInstances{AOICallRecord{}};
    std::vector<AOICallRecord> AllAOIInstances{AOICallRecord{}};
    std::vector<AOICallRecord> ParRefs{AOICallRecord{}};
    DataContextSelector DataContext;

    // The windows' side of the routine commands; null until the main window
    // installs it (the model then does its own part only).
    LadderViews *Views = nullptr;
    // The instance records an instruction call placed on a rung brings up
    // to date; null until the program installs them.
    InstanceRecords *Records = nullptr;
};

} // namespace varnholt
