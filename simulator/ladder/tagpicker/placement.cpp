/*
 * Derives a preferred corner for the picker from the opener's rectangle, then has keepInside slide
 * that corner back onto the screen.
 */
#include "simulator/ladder/tagpicker/placement.h"

#include <algorithm>

namespace varnholt::tagpicker {

QPoint keepInside(QPoint p, const QSize &picker, const QRect &screen)
{
    // left() + width() is one past the last pixel column, which QRect::right() would not give. On
    // a screen from 0 to 1024, a picker 400 wide asked for at x 900 lands at 624.
    p.setX(std::max(screen.left(), std::min(p.x(), screen.left() + screen.width() - picker.width())));
    p.setY(std::max(screen.top(), std::min(p.y(), screen.top() + screen.height() - picker.height())));
    return p;
}

QPoint placeBelowBox(const QRect &box, const QSize &picker, const QRect &screen, int limitBottom)
{
    QPoint p(box.left(), box.top() + box.height());
    // Above is taken only when the picker fits there whole; otherwise it stays below, and
    // keepInside may slide it up over the box.
    if (p.y() + picker.height() > limitBottom && box.top() - picker.height() >= screen.top())
        p.setY(box.top() - picker.height());
    return keepInside(p, picker, screen);
}

QPoint placeForOperand(const QRect &box, const QSize &picker, const QRect &pane, int scrollBarTop, const QRect &screen)
{
    QRect shifted = box;
    const int paneRight = pane.left() + pane.width();
    if (box.left() + picker.width() > paneRight)
        shifted.moveLeft(std::max(pane.left(), paneRight - picker.width()));
    return placeBelowBox(shifted, picker, screen, std::min(scrollBarTop, screen.top() + screen.height()));
}

QPoint placeForGridCell(const QRect &cell, int row, int rowCount, const QSize &picker, const QRect &screen)
{
    // With 20 rows, row 14 still opens below and row 15 opens above.
    const bool below = row < rowCount - 5;
    const QPoint p(cell.left(), below ? cell.top() + cell.height() : cell.top() - picker.height());
    return keepInside(p, picker, screen);
}

QPoint placeForEditor(const QRect &editor, const QSize &picker, const QRect &screen)
{
    return keepInside(QPoint(editor.left() + editor.width() / 4, editor.top() + editor.height() / 8), picker, screen);
}

} // namespace varnholt::tagpicker
