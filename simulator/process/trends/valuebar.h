#pragma once
// The value bar over the trend chart and the areas around the chart that a
// double-click edits, as pure functions: which data row the bar stands on,
// which column holds a visible pen's value, the bar's colour, the size and
// place of the value boxes, and which edit area holds a point.

#include "platform/chart/chartgrid.h"
#include "platform/chart/chartstyle.h"
#include "simulator/state/trendstate.h"

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace varnholt {

// The chart's width cut into rows equal slices: the row (from 0) whose slice
// holds barX (twips from the chart's left); nullopt right of the last slice
// or left of the chart.
std::optional<int> valueBarRow(int barXTwips, int chartWidthTwips, int rows);
// The grid column of the k-th visible pen's value: k, or 2k + 1 in an XY
// plot (where column 2k holds that pen's X).
int valueBarColumn(int visiblePen, bool xyPlot);
// The bar's colour: each channel 255 minus the background's.
ColorNumber complementColor(ColorNumber background);

// The texts of the boxes, one per visible pen: the value under the bar, empty
// when no row is under it or the cell is empty.
QStringList penValueTexts(const platform::ChartGrid &grid, std::optional<int> row, int visiblePens, bool xyPlot);

// The boxes stacked from 3 pixels below the chart's top: each maxWidth * 1.6
// + 6 wide and textHeight * 1.5 high (rounded half to even), its left edge
// one pixel right of the bar.
std::vector<QRect> valueBoxes(int barXPixels, int boxes, int maxTextWidth, int textHeight);

// Rounds half to even, as the bar's pixel column and the box sizes do.
int roundHalfEven(double v);

enum class EditArea : std::uint8_t { None, ValueAxis, Title, TimeLabels };

// What bounds the three edit areas, in window twips.
struct EditAreaBounds {
    int chartLeft = 0, chartTop = 0, chartWidth = 0, chartHeight = 0;
    int separatorY = 0;   // Line1's y
    int maxRight = 0;     // right edge of the first legend row's maximum
    int valueTop = 0;     // top of the time readout
    int buttonsTop = 0;   // top of the first history button
};
struct EditAreaHit {
    EditArea area = EditArea::None;
    // The hover outline, window twips (left, top, right, bottom inclusive).
    int left = 0, top = 0, right = 0, bottom = 0;
};
// The first area holding (x, y), bounds inclusive: value axis, title, time labels.
EditAreaHit editAreaAt(const EditAreaBounds &b, int x, int y);

} // namespace varnholt
