/*
 * Works out each axis alone: without an offset, a reference 800 wide at left 100 centres a 300
 * wide box at 350.
 */
#include "platform/dialogs/placement.h"

namespace platform {

QPoint placeBox(const QRect &reference, const QSize &box, std::optional<int> offsetX, std::optional<int> offsetY)
{
    const int x = offsetX ? reference.left() + *offsetX : reference.left() + (reference.width() - box.width()) / 2;
    const int y = offsetY ? reference.top() + *offsetY : reference.top() + (reference.height() - box.height()) / 2;
    return {x, y};
}

} // namespace platform
