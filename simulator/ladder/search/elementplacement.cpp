/*
 * Works out the screen positions of the browser's two windows by arithmetic on the arguments
 * alone, so neither function depends on an earlier call.
 */
#include "simulator/ladder/search/elementplacement.h"

#include <algorithm>

namespace varnholt {

QPoint placeAddLadderElement(const AddLadderElementPlace &where, const QSize &dialog, const QRect &screen)
{
    QPoint at(screen.left() + kAddLadderElementLeft,
              screen.top() + where.ladHoldTop + where.captionHeight + where.menuHeight + kAddLadderElementDrop);
    // QRect::right() is left + width - 1, hence the + 1: on a screen 1024 wide from 0, a dialog
    // 600 wide moves from 447 to 424.
    at.setX(std::max(std::min(at.x(), screen.right() + 1 - dialog.width()), screen.left()));
    at.setY(std::max(std::min(at.y(), screen.bottom() + 1 - dialog.height()), screen.top()));
    return at;
}

QPoint placeAddLadderElementPopup(const PopupPlacementInput &in)
{
    const int W = in.popup.width();
    const int H = in.popup.height();
    int x = in.X0 + in.ladHoldLeft - in.hScrollValue - 2;
    const int innerWidth = in.maximised ? in.screenWidth : in.windowWidth - 2 * in.frameWidth;
    const int limit = innerWidth - in.vScrollWidth;
    if (x + W > limit)
        x = limit - W;
    int y = in.Y0 + in.D - in.vScrollValue - 13;
    // With Y0 400, D 40, vScrollValue 100, H 200 and hScrollTop 500, y starts at 327; 527 passes
    // 500, so y becomes 83.
    if (y + H > in.hScrollTop)
        y = in.Y0 - in.vScrollValue - 17 - H;
    return {in.windowTopLeft.x() + x, in.windowTopLeft.y() + in.ladHoldTop + y + in.captionHeight + in.menuHeight};
}

} // namespace varnholt
