#pragma once
// The state of the Add-On Instruction monitor view that outlives its window
// (the window is unloaded and loaded again; these fields stay), and the
// procedures on it that need no window: the fill for the data context, the
// sort, the refill entry with its row choice, the value lookups and the
// live refresh after a scan pass.

#include "simulator/aoi/monitor/datacontext.h"
#include "simulator/aoi/monitor/monitorgrid.h"

#include <QString>

namespace varnholt {

class Simulator;
class MonitorValueSource;

namespace aoimonitor {

struct MonitorSession {
    QString NameComingIn;  // the instruction shown
    QString ClickedOnTag;  // the row to make current after a fill; kept until set again
    int AOIIndex = 0;      // its record in AOIDefns, resolved at every PrepareAOI; 0: none
    int EditRow = 0;
    int SortColumn = 0;
    int SortOrder = 0;     // 1 ascending, 2 descending
    int ClickedCol = 0;
    bool HeaderClicked = false;
    bool NoCellEvents = false;
    DataContext context;   // InstanceTag and InstanceElement of the last fill or refresh
    MonitorGrid grid;      // the rows of the last fill, sorted
    int currentRow = 1;    // the row PrepareAOI made current
};

// The rows of every parameter and local tag of the instruction for the
// selected data context, sorted by name (two or more rows). Only the row
// marks are written back into the tables; no value, radix or operand field
// changes. An instruction AOIDefns does not hold gives no rows.
void FillGrid(Simulator &sim, MonitorSession &session, MonitorValueSource &values);

// Sorts the grid's level-1 items on session.ClickedCol (the same column
// again reverses the order), each item keeping its open rows below it.
// Numbers compare as numbers, other texts without regard to case; equal
// keys keep their order.
void SortOnColumn(MonitorSession &session);

// The refill: AOIIndex resolved from NameComingIn, EditRow 1, the grid
// filled, and the row whose trimmed name equals the trimmed ClickedOnTag
// (case counts) made current, else row 1. Returns that row.
int PrepareAOI(Simulator &sim, MonitorSession &session, MonitorValueSource &values);

// The display text of a path relative to the instruction (Counts[3],
// Delay.PRE, Ref[3].ACC) for the selected data context: a parameter's
// default in the definition ("??" for InOut), its live value in an
// instance, an InOut through the tag it is bound to plus the rest of the
// path ("??" unbound, "?" for an argument that is no tag path); a local
// tag's value as the definition holds it, whatever the context (the live
// refresh shows a running call's own). Empty when the path names nothing
// of the instruction.
[[nodiscard]] QString GetValue(Simulator &sim, const MonitorSession &session, MonitorValueSource &values,
                               const QString &path);
// The display style of what the path names; for an InOut in an instance,
// the radix of the instance's record (empty without one).
[[nodiscard]] QString GetStyle(Simulator &sim, const MonitorSession &session, MonitorValueSource &values,
                               const QString &path);

// The grid as the live refresh reads and writes it, rows from 1.
class MonitorRowsView {
public:
    virtual ~MonitorRowsView() = default;
    [[nodiscard]] virtual int dataRows() const = 0;
    [[nodiscard]] virtual bool rowInView(int row) const = 0;
    [[nodiscard]] virtual QString cell(int row, int column) const = 0;
    virtual void setValueCell(int row, const QString &text) = 0;
};

struct RefreshOutcome {
    int rowsWritten = 0;
    bool failed = false; // a value read failed; the rows before it were written
};

// After a scan pass: with the selector shown and an instance selected,
// every row in view that has a value of its own gets its live value in its
// style. InOut rows read through their binding (none bound: left as they
// are). Nothing else of the grid changes. A failing read ends the refresh
// and is reported, never thrown into the scan.
[[nodiscard]] RefreshOutcome UpdateAOIfvValue(Simulator &sim, MonitorSession &session, MonitorValueSource &values,
                                              MonitorRowsView &grid, bool selectorShown);

} // namespace aoimonitor
} // namespace varnholt
