#pragma once
// Where the alias picker opens for each opener, in screen pixels. Pure
// functions: the windows pass their rectangles in, and the answer is always
// kept inside the screen's available area.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace varnholt::tagpicker {

// Below the box (New Tag's alias box, New Task's trigger tag box, the
// operand entry box), or above it when the space below ends before the
// picker does (limitBottom: the screen, or the ladder's scroll bar).
QPoint placeBelowBox(const QRect &box, const QSize &picker, const QRect &screen, int limitBottom);

// The operand entry: as placeBelowBox, moved left so that the picker ends at
// the ladder pane's right edge when it would pass it.
QPoint placeForOperand(const QRect &box, const QSize &picker, const QRect &pane, int scrollBarTop,
                       const QRect &screen);

// The Edit Tags alias editor: below the edited cell, or above it when the
// row is among the last five of the grid.
QPoint placeForGridCell(const QRect &cell, int row, int rowCount, const QSize &picker, const QRect &screen);

// The expression editor: a quarter of its width in, an eighth of its height down.
QPoint placeForEditor(const QRect &editor, const QSize &picker, const QRect &screen);

// The top left corner moved so that picker fits inside screen (its top left
// corner wins when the picker is larger than the screen).
QPoint keepInside(QPoint topLeft, const QSize &picker, const QRect &screen);

} // namespace varnholt::tagpicker
