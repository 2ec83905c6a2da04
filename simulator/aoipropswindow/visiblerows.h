#pragma once
// How many rows of the properties window's parameter grid the student sees.

namespace platform {
class FlexGrid;
}

namespace varnholt::aoi {

// Rows of the parameter grid between the first and the last row now
// visible (the header row left out); -Rows when none is.
[[nodiscard]] int CountVisibleRows(const platform::FlexGrid &grid);

} // namespace varnholt::aoi
