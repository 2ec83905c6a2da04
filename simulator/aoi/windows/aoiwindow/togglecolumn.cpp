#include "simulator/aoi/windows/aoiwindow/togglecolumn.h"

#include "platform/controls/flexgrid.h"

#include <algorithm>

namespace varnholt::aoi {

bool ToggleColumn(platform::FlexGrid &grid, std::span<const int> widths, int filler, int index)
{
    if (index < 0 || index >= int(widths.size()))
        return false;
    const int column = index + 1;
    const int width = widths[std::size_t(index)];
    // The column's own width is set first; the filler reads what is left.
    if (grid.ColWidth(column) != 0) {
        grid.setColWidth(column, 0);
        grid.setColWidth(filler, grid.ColWidth(filler) + width);
    } else {
        grid.setColWidth(column, width);
        grid.setColWidth(filler, std::max(0, grid.ColWidth(filler) - width));
    }
    return true;
}

} // namespace varnholt::aoi
