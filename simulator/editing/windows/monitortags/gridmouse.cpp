/*
 * Keeps the pointer and sorting logic free of any window: stepHeaderSort updates the caller's sort
 * state, for sortTagRows to apply to the grid.
 */
#include "simulator/editing/windows/monitortags/gridmouse.h"

#include "platform/controls/flexgrid.h"

namespace varnholt {

using platform::FlexGrid;

bool currentPictureHit(const FlexGrid &grid, int x)
{
    const QPixmap picture = grid.CellPicture();
    // Pixmap widths are pixels, while x and the cell edge are twips.
    const int width = picture.isNull() ? 0 : picture.width() * FlexGrid::TwipsPerPixel;
    return width > 0 && x >= grid.CellLeft() && x <= grid.CellLeft() + width;
}

int nextSortOrder(int col, int sortCol, int sortOrder)
{
    return col == sortCol && sortOrder == 1 ? 2 : 1;
}

bool stepHeaderSort(int col, bool &headerDown, int &sortCol, int &sortOrder)
{
    if (!headerDown)
        return false;
    // Spent even when column 0 then declines the sort.
    headerDown = false;
    if (col == 0)
        return false;
    // Must precede the sortCol assignment, or a new column arriving with order 1 would start
    // descending.
    sortOrder = nextSortOrder(col, sortCol, sortOrder);
    sortCol = col;
    return true;
}

void sortTagRows(FlexGrid &grid, int col, int order, int lastRow)
{
    if (lastRow < 1)
        return;
    grid.setRedraw(false);
    // The selection set here bounds the rows and columns setSort works on.
    grid.setRow(1);
    grid.setCol(col);
    grid.setColSel(grid.Cols() - 1);
    grid.setRowSel(lastRow);
    grid.setSort(order == 2 ? FlexGrid::SortGenericDescending : FlexGrid::SortGenericAscending);
    grid.setTopRow(1);
    grid.setColSel(col);
    grid.setRedraw(true);
}

} // namespace varnholt
