/*
 * Finds the button under a point by testing the rectangles in table order, edges included; the
 * first match gives the index.
 */
#include "worlds/elevator/model/pendantlayout.h"

namespace worlds::elevator {

std::optional<std::size_t> pendantButtonAt(int x, int y)
{
    for (std::size_t i = 0; i < kPendantButtons.size(); ++i) {
        const PendantButton &b = kPendantButtons[i];
        if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
            return i;
    }
    return std::nullopt;
}

} // namespace worlds::elevator
