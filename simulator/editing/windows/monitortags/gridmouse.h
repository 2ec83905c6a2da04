#pragma once
// The mouse arithmetic both tag grids share: whether a press hit the
// current cell's picture (the tree's expand box), the sort order a header
// double-click gives, and the sort of the tag rows.

namespace platform {
class FlexGrid;
}

namespace varnholt {

// x (twips) lies from the current cell's left edge to that edge plus its
// picture's width, both ends included; a cell without a picture is never hit.
bool currentPictureHit(const platform::FlexGrid &grid, int x);

// A double-click on the header of col: the column sorted last flips between
// ascending (1) and descending (2); any other column starts ascending.
int nextSortOrder(int col, int sortCol, int sortOrder);
// A double-click on the grid with col current: only after a press on the
// header (headerDown, cleared here) and not on the marker column does the
// sort step; true when the grid is then to be sorted by sortCol, sortOrder.
bool stepHeaderSort(int col, bool &headerDown, int &sortCol, int &sortOrder);

// Sorts rows 1 to lastRow by col and the columns right of it (generic order,
// 2 descending, else ascending), scrolls to row 1 and leaves the sorted
// column selected. Rows below lastRow stay where they are.
void sortTagRows(platform::FlexGrid &grid, int col, int order, int lastRow);

} // namespace varnholt
