#pragma once
// What the two tabs of an instruction's "Parameters and Local Tags" (the
// Monitor Tags window frmAOIfv and the Edit Tags window frmAOIet) lay out
// alike: the grid over the whole pane, the "Monitor Tags"/"Edit Tags" tab
// strip below it, and the tab stops of their controls, kept aside while
// the grid has the focus.

#include <QWidget>

#include <vector>

namespace platform {
class TabStrip;
}

namespace varnholt::aoi {

// The tab strip SSTab3 of pane, with its "Monitor" and "Edit" tabs; the
// pane paints its own background.
[[nodiscard]] platform::TabStrip *makeTagTabStrip(QWidget &pane);
// The grid over the pane down to the tab strip, the strip at the bottom.
void layOutTagTabPane(QWidget &pane, QWidget &grid, QWidget &tabStrip);

// Which controls take the Tab key now.
[[nodiscard]] std::vector<bool> tabStopsOf(const std::vector<QWidget *> &controls);
// No control takes the Tab key; a line edit loses its selection.
void clearTabStops(const std::vector<QWidget *> &controls);
// The Tab key as saved, for the controls saved.
void restoreTabStops(const std::vector<QWidget *> &controls, const std::vector<bool> &saved);

} // namespace varnholt::aoi
