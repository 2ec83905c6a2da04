#pragma once
// The find and replace dialogs' support in the Edit Tags grid without the
// window: the overlay laid over a found Name, Data Type or Description
// cell, and the store of a replaced cell through the editors' own checks
// and commits, so a replace can do nothing an edit of the cell could not.

#include "simulator/aoi/edit/editcommit.h"
#include "simulator/aoi/monitor/findoverlay.h"

#include <QString>

#include <optional>

namespace varnholt::aoiedit {

// The overlay for the current cell, in twips from the grid's top-left:
// Name trimmed of its indentation (past the expander, enabled), Data Type
// as shown, Description with each LF as CR LF; none for another column.
// A cell without a colour of its own (0) shows white, else its colour, so
// only an editable cell's overlay lets the replace dialog replace.
[[nodiscard]] std::optional<aoimonitor::FindOverlay> editFindOverlayFor(int column, const QString &cellText,
                                                                        int cellBack, int cellLeft, int cellTop,
                                                                        int cellWidth);

// Stores what the replace dialog wrote into the cell at (gridRow, column):
// cells are the row's cells as they are now, foundText the overlay's text
// (the cell's text before the replace). A blank foundText, or a column
// other than Name, Data Type and Description, stores nothing (nothing
// refused either). The Name and Data Type pass the editors' checks first
// (a name another entry holds, a type the usage cannot take are refused
// with the editors' messages); a data type sets the style its base type
// takes. The Description stores the cell's text, line ends as LF.
CellCommit ReplaceInCell(Simulator &sim, const EditSession &session, int gridRow, int column, const RowCells &cells,
                         const QString &foundText, EditCommitViews *views = nullptr);

} // namespace varnholt::aoiedit
