/*
 * Measures the span of visible rows in a grid by scanning from both ends.
 */
#include "simulator/aoipropswindow/visiblerows.h"

#include "platform/controls/flexgrid.h"

namespace varnholt::aoi {

int CountVisibleRows(const platform::FlexGrid &grid)
{
    const int rows = grid.Rows();
    int first = rows;
    for (int r = 1; r < rows; ++r)
        if (grid.RowIsVisible(r)) {
            first = r;
            break;
        }
    int last = 0;
    for (int r = rows - 1; r >= 1; --r)
        if (grid.RowIsVisible(r)) {
            last = r;
            break;
        }
    // Rows 3 to 10 in view give 7, one less than their number.
    return last - first;
}

} // namespace varnholt::aoi
