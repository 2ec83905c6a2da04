#pragma once
// The definition window's editing rules without the window: the four
// removals of a member from the Add-On Instruction tables, and what the
// grid commands (simulator/aoi/windows/aoiwindow/defcommandsgrid.h) decide without a
// grid: column widths, the Style a pasted type takes and why a pasted row
// is refused.
//
// The grids are the window's working copy of the members. The commands
// change the grids only; Apply writes them into AOIPars and AOITags and
// runs the removals for members the grids no longer hold, so a No to
// "apply modifications?" leaves the definition and its instances as they
// were.

#include "simulator/aoi/memberrowstraits.h"
#include "simulator/state/projecttables.h"

#include <QString>

#include <functional>
#include <optional>

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

// ---- Removals --------------------------------------------------------------
//
// Each removes one named member of the instruction aoi from one table. The
// instruction name is compared exactly; the member name trimmed, against
// the table field as it is. An empty instruction or member name changes
// nothing. Rows are removed by index range; a table that ends with an empty
// row ends with exactly one afterwards.

// The first local tag named name with its member and element rows.
void DeleteLTFromAOITags(AOITagTable &tags, const QString &aoi, const QString &name);
// The first parameter row named name.
void DeleteFromAOIPars(AOIParTable &pars, const QString &aoi, const QString &name);
// The local tag's rows ("<instance>.<name>" and the member rows after it)
// in every instance of aoi.
void DeleteFromAOIInstanceTags(TextTable<15> &rows, const QString &aoi, const QString &name);
// Every instance's row of the parameter name.
void DeleteFromAOIProps(TextTable<23> &rows, const QString &aoi, const QString &name);
// The four, in this order, on the project's tables.
void DeleteMemberEverywhere(Simulator &sim, const QString &aoi, const QString &name);

// ---- Grid commands ---------------------------------------------------------

// Column widths in twips: at set-up, when shown again, and what the filler
// column takes while a column is hidden.
struct ColumnWidths {
    int start, shown, filler;
};
[[nodiscard]] std::optional<ColumnWidths> columnWidths(GridKind grid, int col);

// The Style a data type takes after a type paste, and when a type typed in
// the Edit Tags tab becomes a member's: "Decimal" for SINT, INT, DINT and
// BOOL, "Float" for REAL (with or without a subscript), empty for every
// other type. The base type is compared whole.
[[nodiscard]] QString styleForType(const QString &typeText);

// Why a row of the clipboard cannot enter the grid under name as a member
// of kind grid (usage: the parameter's); empty when it can. Name rules, an
// Input or Output array, a type that is unknown, badly dimensioned or holds
// the definition itself.
struct PasteRefusal {
    QString message; // the whole box text; empty when accepted
    QString helpTopic;
};
[[nodiscard]] PasteRefusal pasteRefusal(const TypeTables &tables, GridKind grid, const QString &name,
                                        const QString &dataType, const QString &usage, const QString &definition);

} // namespace varnholt::aoi
