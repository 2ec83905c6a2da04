#pragma once
// Opening and closing member rows in a definition grid: the press handling
// that arms a click on a row's plus or minus picture, the Click handler that
// opens or closes the row, the applier that puts an expander's rows below
// it, the forced close the dimensions dialogs use after a data type change,
// and the resets of a tab switch. Everything works on any platform::FlexGrid
// laid out by GridTraits.

#include "simulator/aoi/expanders.h"

#include <QString>

#include <functional>
#include <map>

namespace platform {
class FlexGrid;
}

namespace varnholt::aoi {

// What the window does for the handler: hide its name editor, hide the
// marker pictures of the new row, show a refusal (through the dialog
// provider unless replaced).
struct RowClickHooks {
    std::function<void()> hideNameEditor;
    std::function<void()> hideNewRowMarkers;
    std::function<void(const QString &)> refuse;
};

// Defaults typed into member rows of the Local Tags grid that were closed
// before Apply, by the member's path under the name its local tag was
// loaded as (Hist[2] of Hist). A closed row's members are rebuilt from the
// stored rows when it opens again; without these the typed value would be
// gone while the window still counts it as a change.
using ClosedMemberDefaults = std::map<QString, QString>;

// One definition grid as the member-row code sees it. plusMinusClick is the
// window's flag, shared by both grids: set by a press on a picture, or by a
// caller that wants the next click handled; cleared by every click.
struct MemberGrid {
    platform::FlexGrid &grid;
    const GridTraits &traits;
    bool &plusMinusClick;
    RowClickHooks hooks;
    // The Local Tags grid reads the stored defaults of the edited instruction.
    const TypeTables *types = nullptr;
    QString aoiName;
    // Where a closing keeps its members' defaults and an opening takes them
    // back; none for the Parameters grid.
    ClosedMemberDefaults *closedDefaults = nullptr;
};

// The cells the dispatchers read from a row.
[[nodiscard]] RowCells readRowCells(const platform::FlexGrid &grid, const GridTraits &traits, int row);
// The name of the level-1 row that row belongs to (itself at level 1).
[[nodiscard]] QString rootNameOf(const platform::FlexGrid &grid, const GridTraits &traits, int row);

// Inserts rows directly below row in one batch with drawing off, cells,
// colours, alignment and pictures complete; Row and Col are not moved.
void insertMemberRows(platform::FlexGrid &grid, const GridTraits &traits, int row, const std::vector<MemberRow> &rows);
// Removes the block of rows below row that belong to it; returns how many.
int removeMemberRows(platform::FlexGrid &grid, const GridTraits &traits, int row);

// The MouseDown handling: a press on a data row in a column other than 0
// makes the cell current; in the Name column a left press arms the click
// exactly when it lies on the cell's picture (any other press disarms it);
// the Parameters grid then moves to Usage.
void MemberRowsMouseDown(MemberGrid &g, int button, int shift, int x, int y);

// The Click handler: on an armed click a closed row opens into its member
// rows and an open row closes, removing its whole block. Row ends on the
// clicked row, Col on 1 unless an opening moved it, the flag cleared.
void MemberRowsClick(MemberGrid &g);

// After the dimensions dialog of an existing row closed: its member rows go
// and it is closed ("1C", plus picture), or, when the new data type is
// exactly BOOL or REAL, left at "1N" without picture.
void closeForNewType(MemberGrid &g, int row, const QString &newType);

// The dispatchers of each level by their names, for callers that open the
// grid's current row themselves (Apply rebuilds the Local Tags rows with
// them): each inserts the member rows of the current row below it and
// leaves Row on the last row inserted (unchanged when none), without
// touching the row's state or picture. An opening that is too large is
// refused through the hooks and inserts nothing.
void ExpandParRowLevel1(MemberGrid &g);
void ExpandParRowLevel2(MemberGrid &g);
void ExpandParRowLevel3(MemberGrid &g);
void ExpandLTRowLevel1(MemberGrid &g);
void ExpandLTRowLevel2(MemberGrid &g);
void ExpandLTRowLevel3(MemberGrid &g);
void ExpandLTRowLevel4(MemberGrid &g);

// The tab switch resets: hide the grid's text editors, then its list
// editors, then clear the two new-row flags.
struct EditingResets {
    std::function<void()> hideTextEditors;
    std::function<void()> hideListEditors;
    bool &newRowByTyping;
    bool &newRowStarted;
};
void ResetParEditing(const EditingResets &r);
void ResetLTEditing(const EditingResets &r);

} // namespace varnholt::aoi
