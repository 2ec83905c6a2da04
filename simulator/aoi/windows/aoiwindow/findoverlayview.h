#pragma once
// The find dialogs' overlay of the Add-On Instruction views (the Edit Tags
// and Monitor Tags tabs): a line edit laid over the cell the find stopped
// on, showing what the view's model says it shows there.

#include "simulator/aoi/monitor/findoverlay.h"

#include <functional>

class QLineEdit;

namespace platform {
class FlexGrid;
}

namespace varnholt::aoi {

// Lays overlay over grid's cell as o describes it (twips from the grid's
// corner), coloured and marked replaceable where the cell is white, and
// shows it on top.
void showFindOverlay(QLineEdit &overlay, const platform::FlexGrid &grid, const aoimonitor::FindOverlay &o);

// Gives a new overlay the height it keeps: borderless, within a row of
// rowHeightPx from its place 45 twips below the cell's top, so the next
// row's cells stay readable under it.
void sizeFindOverlay(QLineEdit &overlay, int rowHeightPx);

// The overlay is no place to type: a left press on it runs hide.
void hideFindOverlayOnPress(QLineEdit &overlay, std::function<void()> hide);

} // namespace varnholt::aoi
