#pragma once
// Toggle Column of the Add-On Instruction views' column menus (the Edit
// Tags and Monitor Tags tabs): a shown column hides, a hidden one comes
// back at its width, and the filler column takes up or gives back the
// difference so the columns keep one total width.

#include <span>

namespace platform {
class FlexGrid;
}

namespace varnholt::aoi {

// Item index (0 up) of the menu: column index + 1 toggled at widths[index]
// (twips); filler is the filler column. Any index outside widths does
// nothing. Returns whether a column changed.
bool ToggleColumn(platform::FlexGrid &grid, std::span<const int> widths, int filler, int index);

} // namespace varnholt::aoi
