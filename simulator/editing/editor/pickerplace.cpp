/*
 * Computes the top-left corner for a picker or list from pixel sizes and scroll offsets alone.
 * Both placeBy functions choose the vertical side themselves and share pickerLeft for the
 * horizontal position.
 */
#include "simulator/editing/editor/pickerplace.h"

namespace varnholt::editor {

namespace {

int pickerLeft(const PickerRoom &room, int width)
{
    // With left 100, paneLeft 50 and scrollX 20, x0 is 128; a 700-wide picker would pass an end of
    // 784, so it starts at 84.
    const int x0 = room.left + room.paneLeft - room.scrollX - 2;
    const int end = room.windowWidth - room.scrollBarWidth;
    return x0 + width <= end ? x0 : end - width;
}

} // namespace

QPoint placeByBox(const PickerRoom &room, QSize picker, int boxTop, int hitHeight)
{
    const int below = boxTop + hitHeight - room.scrollY - 13;
    // A picker ending exactly at bottom still counts as fitting below.
    const int top = below + picker.height() <= room.bottom ? below : boxTop - room.scrollY - 17 - picker.height();
    return {pickerLeft(room, picker.width()), top};
}

QPoint placeByOperandText(const PickerRoom &room, QSize picker, int hitTop, int entryHeight)
{
    // The 4 pixels keep the picker off the scroll bar; they count in the test only.
    const bool fits = hitTop + entryHeight + 4 - room.scrollY + picker.height() <= room.bottom;
    const int top = fits ? hitTop + entryHeight - room.scrollY : hitTop - room.scrollY - picker.height();
    return {pickerLeft(room, picker.width()), top};
}

QPoint placeSWPBList(int elemLeft, int boxWidth, int boxTop, int scrollX, int scrollY, QSize entryBox)
{
    return {elemLeft + boxWidth - scrollX - 23 - entryBox.width(), boxTop - scrollY + 27 + entryBox.height()};
}

} // namespace varnholt::editor
