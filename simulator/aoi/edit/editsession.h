#pragma once
// The state of the Add-On Instruction Edit Tags tab that outlives its
// window (the window is made anew at every load; these fields stay), and
// the procedures on it that need no window: the fill from the instruction
// tables, the sort, the refill with its row choice and the opening and
// closing of rows.

#include "simulator/aoi/edit/editgrid.h"
#include "simulator/aoi/tabopening.h"

#include <QString>

#include <optional>
#include <vector>

namespace varnholt {

struct TypeTables;

namespace aoiedit {

struct EditSession {
    QString NameComingIn;   // the instruction shown, set by the opener
    QString ClickedOnTag;   // the row PrepareAOI makes current; kept until set again
    bool DontShowDCYet = false; // the opener keeps the data-context selector as it is
    int CountCopies = 0;    // numbers the names of pasted rows
    QString OrigName;       // the name of the rows on the row clipboard
    QString MenuType;       // the grid area of the last context menu
    int AOIIndex = 0;       // the record of NameComingIn in AOIDefns, resolved at every PrepareAOI; 0: none
    int SortCol = 0;
    int SortOrder = 0;      // 1 ascending, 2 descending
    int MouseRow = 0, MouseCol = 0;
    bool NewRowPending = false;
    bool Editing = false;
    int EditRow = 1;
    int PasteRow = 1;
    // The data rows of the last fill and what opening rows added since,
    // in grid order (grid row i is rows[i - 1]); the new-row line, always
    // last in the grid, is not among them.
    std::vector<EditGridRow> rows;
    int currentRow = 1;     // the row PrepareAOI made current
    // The instruction named no longer exists: the grid is empty and nothing
    // in it is editable.
    [[nodiscard]] bool readOnly() const { return AOIIndex <= 0; }
};

// One row for every parameter and local tag of the instruction, sorted by
// name. Each row keeps its record's own description beside the one shown
// (EnableIn and EnableOut show the system's); only the row marks are
// written back into the tables. No instruction, no rows.
void FillGrid(TypeTables &types, EditSession &session);
// The level-1 row the fill gives the entry name of instruction aoi (its
// marks not written back); nullopt when the tables hold no such entry.
[[nodiscard]] std::optional<EditGridRow> itemRowOf(const TypeTables &types, const QString &aoi, const QString &name);

// Sorts the level-1 items on session.MouseCol (the same column again
// reverses the order), each item with the rows opened below it. Numbers
// compare as numbers, other texts without regard to case; equal keys keep
// their order.
void SortOnColumn(EditSession &session);

// The refill: AOIIndex resolved from NameComingIn, the editing flags
// cleared, the grid filled, and the row whose trimmed name equals the
// trimmed ClickedOnTag (case counts) made current, else row 1.
int PrepareAOI(TypeTables &types, EditSession &session);

// Name cell (four blanks per level, then the path), mark and picture of a
// row from its level, path and state: "PLUSW"/"MINUSW" at level 1,
// "PLUS8D" ... "MINUS16D" below; level-5 rows never open.
void deriveTreeCells(EditGridRow &row);

// The rows an opening gives, or its refusal (the opening rules both tag
// tabs share, simulator/aoi/tabopening.h).
using OpenedRows = aoi::OpenedRows<EditGridRow>;

// The rows the row at index (0-based in session.rows) opens into: the
// layout only (names, types, styles, descriptions, keys), no values. A
// dimension that is no whole number from 0 to 32767, or an array of more
// elements than an array parameter or local tag is given (32,767,
// aoi::kMaxArrayElements), is refused with a message naming the row.
[[nodiscard]] OpenedRows childRowsOf(const TypeTables &types, const EditSession &session, std::size_t index);

// How many rows below the row at index belong to it.
[[nodiscard]] std::size_t subtreeSize(const std::vector<EditGridRow> &rows, std::size_t index);

using aoi::ToggleOutcome;

// Opens a closed row or closes an open one (gridRow from 1). A row that
// does not open, or one outside the rows, changes nothing.
[[nodiscard]] ToggleOutcome toggleRow(const TypeTables &types, EditSession &session, int gridRow);

} // namespace aoiedit
} // namespace varnholt
