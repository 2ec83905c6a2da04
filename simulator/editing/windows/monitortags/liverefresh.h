#pragma once
// The Monitor Tags view's live values: after each scan pass the Value cells
// of the rows on screen are rewritten from the running program's values.

namespace platform {
class FlexGrid;
}

namespace varnholt {

class Simulator;

// Rewrites column 5 of every visible row that has a value of its own
// ("{...}" rows are left alone) in the row's style. Formatting only: the
// view's edit flags, an open editor, colours, pictures, the current cell and
// the scroll position stay as they are. Costs one screenful of rows.
void UpdatefvValue(Simulator &sim, platform::FlexGrid &grid);

} // namespace varnholt
