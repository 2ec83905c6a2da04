#pragma once
// Opening and closing rows of the monitor grid without the window. A row
// with inner parts opens into its array elements, bits, TIMER, COUNTER or
// CONTROL members or structure members, one level deeper and directly
// below it, with the values of the selected data context; closing removes
// its whole subtree. The builder is chosen by the definition grids' one
// dispatch table (expanders.h, GridKind::Monitor); the rows keep their
// path, level and state as data and their Name cell, mark, picture and
// sort key are derived from those.

#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/aoi/tabopening.h"

#include <QString>

#include <vector>

namespace varnholt {

class Simulator;
class MonitorValueSource;

namespace aoimonitor {

// The expander pictures by level (1 to 4); empty for a level that has none.
[[nodiscard]] QString closedPictureOf(int level);
[[nodiscard]] QString openPictureOf(int level);

// Name cell (four blanks per level, then the path), mark ("1C", "1O", "1N",
// "nC", "nO") and picture of a row from its level, path and state.
void deriveTreeCells(MonitorRow &row);

// The rows an opening gives, or its refusal (the opening rules both tag
// tabs share, simulator/aoi/tabopening.h).
using OpenedRows = aoi::OpenedRows<MonitorRow>;

// The rows the row at index (0-based, in session.grid.rows) opens into. A
// dimension that is no whole number from 0 to 32767, or an array of more
// elements than an array parameter or local tag is given (32,767,
// aoi::kMaxArrayElements), is refused with a message naming the row.
[[nodiscard]] OpenedRows childRowsOf(Simulator &sim, const MonitorSession &session, MonitorValueSource &values,
                                     std::size_t index);

// How many rows below the row at index belong to it: the unbroken run of
// deeper rows, the first exactly one level deeper and each at most one
// level deeper than the one before.
[[nodiscard]] std::size_t subtreeSize(const std::vector<MonitorRow> &rows, std::size_t index);

using aoi::ToggleOutcome;

// Opens a closed row or closes an open one (gridRow counts from 1, as the
// grid's data rows do). A row without inner parts, or one outside the
// grid, changes nothing.
[[nodiscard]] ToggleOutcome toggleRow(Simulator &sim, MonitorSession &session, MonitorValueSource &values,
                                      int gridRow);

} // namespace aoimonitor
} // namespace varnholt
