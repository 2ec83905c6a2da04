#pragma once
// Column indexes of the definition window's two member grids, Parameters
// and Local Tags. The grid code, the member rows, the cell editors and the
// read back at Apply all address cells by these numbers; the hidden columns
// carry what the student never sees (the row state code, the loaded name,
// the member path's sort key). The Local Tags grid keeps its sort-key cell
// empty on a local tag's own row, so a header sort orders equal cells by
// grid position alone; the loaded name has a column of its own there.

namespace varnholt::aoi {

namespace parcol {
inline constexpr int Header = 0;
inline constexpr int Name = 1;
inline constexpr int Usage = 2;
inline constexpr int DataType = 3;
inline constexpr int Default = 4;
inline constexpr int Style = 5;
inline constexpr int Req = 6;
inline constexpr int Vis = 7;
inline constexpr int Description = 8;
inline constexpr int Spare = 9;      // hidden, always grey
inline constexpr int State = 10;     // hidden: level digit and "C", "O" or "N"
inline constexpr int LoadedName = 11; // hidden: the name as loaded; a member path's sort key on member rows
inline constexpr int Count = 12;
} // namespace parcol

namespace ltcol {
inline constexpr int Header = 0;
inline constexpr int Name = 1;
inline constexpr int DataType = 2;
inline constexpr int Default = 3;
inline constexpr int Style = 4;
inline constexpr int Description = 5;
inline constexpr int Spare = 6;   // hidden, always grey
inline constexpr int State = 7;   // hidden: level digit and "C", "O" or "N"
inline constexpr int SortKey = 8;   // hidden: a member path's sort key; empty on a local tag's own row
inline constexpr int LoadedName = 9; // hidden: the local tag's name as loaded, for a rename at Apply
inline constexpr int Count = 10;
} // namespace ltcol

// Colours of the grids (red + 256 * green + 65536 * blue); 1 stands for
// black, since 0 means "not set" in the grid.
inline constexpr int kReadOnlyGrey = 160 + 256 * 160 + 65536 * 160;
inline constexpr int kHeaderGrey = 192 + 256 * 192 + 65536 * 192;
inline constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
inline constexpr int kBlack = 1;

} // namespace varnholt::aoi
