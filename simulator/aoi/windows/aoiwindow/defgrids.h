#pragma once
// The definition window's Parameters and Local Tags grids: their set-up,
// the fill of one level-1 row per parameter or local tag, the repaints that
// bring every row back to the colours of its kind, and the collapse of
// member rows. The grids are the window's working copy of the members, so
// these work on a grid and read the tables; they keep nothing themselves.
//
// A grey (160, 160, 160) cell is read-only: the cell editors refuse to open
// on it. A row whose header cell has back colour 1 is selected; the
// repaints leave such rows as they are.

#include "simulator/aoi/defapply.h"
#include "simulator/aoi/defgridcolumns.h"
#include "simulator/state/projecttables.h"

#include <QPixmap>
#include <QString>

#include <map>
#include <optional>

namespace platform {
class FlexGrid;
}

namespace varnholt::aoi {

// The Req and Vis cells' pictures. A cell's state is its picture: ticked
// when the cell holds checkOnPicture(). The grid reads pictures at its
// current cell, so isCheckOn looks there with repainting raised (the
// window's cell handlers ignore the move) and puts the current cell back.
const QPixmap &checkOnPicture();
const QPixmap &checkOffPicture();
[[nodiscard]] bool isCheckOn(platform::FlexGrid &grid, int row, int col, bool &repainting);
// A Req or Vis box's state: its picture where the column shows, the "T" or
// "F" a hidden column keeps in its place; nothing for a cell without a box.
[[nodiscard]] std::optional<bool> checkCell(platform::FlexGrid &grid, int row, int col, bool &repainting);

// Width of a grid against the width of its page, in pixels.
inline constexpr int kGridMargin = 42;
inline constexpr int kGridHeight = 289;
inline constexpr int kMinRowHeight = 19;

// The empty grid with its columns and headers, 2 rows (header and new row),
// as wide as pageWidth - 42 pixels. The caller hides its cell editors first.
void SetupParGrid(platform::FlexGrid &grid, int pageWidth);
void SetupLTGrid(platform::FlexGrid &grid, int pageWidth);

// One level-1 row per parameter (AOIPars rows of the definition aoiName, in
// table order) or local tag (AOITags entry rows), then the empty new row.
// The fill moves no current cell, so no cell event runs while it works;
// the Local Tags fill leaves the new row current.
void FillParGrid(platform::FlexGrid &grid, const TypeTables &tables, const QString &aoiName);
void FillLTGrid(platform::FlexGrid &grid, const TypeTables &tables, const QString &aoiName);

// Repaint every member row by its kind, keeping the grid's scroll position
// and current cell. repainting is raised while it works, so the window's
// cell handlers start no editing on the repaint's own moves.
void ResetParCellColors(platform::FlexGrid &grid, bool &repainting);
void ResetLTCellColors(platform::FlexGrid &grid, bool &repainting);

// Removes every member row (state code beginning "2", "3" or "4") of the
// Parameters grid; the level-1 rows and the new row stay in their order,
// with their state codes and pictures.
void CollapseParRows(platform::FlexGrid &grid);

// The grids as Apply reads them: rows 1 to Rows - 2 of both (the header and
// the new row left out). Req and Vis are the cells' pictures, or "T"/"F"
// texts while a column is hidden. repainting is raised while the pictures
// are looked at. The defaults kept from closed member rows (closed) follow
// their local tag's shown member rows, as the rows they were typed in.
[[nodiscard]] DefinitionGrids readDefinitionGrids(platform::FlexGrid &pars, platform::FlexGrid &tags,
                                                  bool &repainting,
                                                  const std::map<QString, QString> *closed = nullptr);

} // namespace varnholt::aoi
