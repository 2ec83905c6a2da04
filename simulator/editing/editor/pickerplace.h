#pragma once
// Where a picker of the entry box's browse button opens, as a pure function
// of pixel positions: under the selected element (or above it when there is
// no room below), pushed left so that it ends at the vertical scroll bar.
// The window turns the result into screen coordinates with mapToGlobal.

#include <QPoint>
#include <QSize>

namespace varnholt::editor {

struct PickerRoom {
    int left = 0;          // the left edge the picker starts from (picture pixels)
    int scrollX = 0;       // horizontal scroll position
    int scrollY = 0;       // vertical scroll position
    int paneLeft = 0;      // the ladder pane's left in the window
    int windowWidth = 0;   // the main window's width
    int scrollBarWidth = 0; // the vertical scroll bar's width
    int bottom = 0;        // top of the horizontal scroll bar: the room's bottom
};

// Below or above a box: boxTop is the wire the element sits on, hitHeight
// the height of its hit area.
QPoint placeByBox(const PickerRoom &room, QSize picker, int boxTop, int hitHeight);
// Under or over an operand name: hitTop of the element, entryHeight the
// entry box's height.
QPoint placeByOperandText(const PickerRoom &room, QSize picker, int hitTop, int entryHeight);
// The order-mode list of a SWPB under its entry box.
QPoint placeSWPBList(int elemLeft, int boxWidth, int boxTop, int scrollX, int scrollY, QSize entryBox);

} // namespace varnholt::editor
