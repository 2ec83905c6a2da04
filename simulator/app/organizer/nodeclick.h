#pragma once
// A click and a double-click on an organizer node, window-free. The click
// gives the quick view of the node (the two-column list under the
// organizer), makes its task, program or routine current and names the
// dialogs that show it; the double-click gives the action that opens what
// the node stands for. The click tries every node's text as a task's and a
// program's name before its own kind's list; the double-click decides by the
// node's kind (a trend named like a routine opens that routine after it).

#include "simulator/app/organizer/nodecommands.h"

#include <QString>

#include <optional>

#include <utility>
#include <vector>

namespace varnholt {

class Simulator;

// The quick-view grid after a click: its row count, whether its texts were
// cleared first, and the (caption, value) cells written from row 0.
struct QuickView {
    int rows = 5;
    bool clear = false;
    std::vector<std::pair<QString, QString>> cells;
    bool operator==(const QuickView &) const = default;
};

// A properties dialog that shows the node clicked (an open one follows it).
struct DialogBinding {
    enum class Kind { None, ContinuousTask, PeriodicTask, EventTask, Program, Routine };
    Kind kind = Kind::None;
    int row = 0;     // a task's row of TaskData; a program's or routine's program number
    QString routine; // Routine: its name
    bool operator==(const DialogBinding &) const = default;
};

struct NodeClickResult {
    QuickView view;
    // In the order filled: the task, the program and the routine of the
    // node's text or key (a task named like a program fills both dialogs).
    std::vector<DialogBinding> dialogs;
};

// The click on node: the quick view and the dialogs, and the current task,
// program and routine (CurrentTask, ClickedTaskType, CurrentProg,
// CurrentRout, LatestProg, LatestRout and MainRoutName of the routine's own
// program). Every node but the controller is tried as a task and then as a
// program by its text before its own kind's list. A node without the table
// row it needs changes no state.
NodeClickResult TreeView1_NodeClick(Simulator &sim, const NodeTarget &node);

// The description of the first program named progName into LatestProgDesc;
// kept when no program has that name.
void SetLatestProgDesc(Simulator &sim, const QString &progName);

// Where the routine of a routine node or an instruction's routine node is:
// the program and routine numbers and names the routine opener takes.
// Nothing for any other node, or a routine no program holds (an
// instruction routine also needs its row in the instruction's table).
struct RoutineRef {
    int prog = 0;
    int rout = 0;
    QString program;
    QString routine;
};
std::optional<RoutineRef> routineOf(const Simulator &sim, const NodeTarget &node);
// Makes where the routine the opener opens: the organizer's current and
// latest program and routine, and the ladder's routine number.
void pickRoutine(Simulator &sim, const RoutineRef &where);

// What a double-click opens. For a routine (openRoutine) the organizer's
// current program and routine become prog and rout, named program and
// routine, and the routine opener runs; every other action is a window
// request, which comes first when a trend also opens a routine. None: the
// node only toggles its expansion.
struct DblClickAction {
    OrgRequest request; // cmd None when no window opens
    bool openRoutine = false;
    int prog = 0;
    int rout = 0;
    QString program;
    QString routine;
    bool operator==(const DblClickAction &) const = default;
};
DblClickAction dblClickAction(const Simulator &sim, const NodeTarget &node);

} // namespace varnholt
