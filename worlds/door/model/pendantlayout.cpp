/*
 * Finds the push button under a click: one column shared by all three, then a separate row for
 * each.
 */
#include "worlds/door/model/pendantlayout.h"

namespace worlds::door {

std::optional<DoorButton> pendantHit(int x, int y)
{
    if (x < 23 || x > 52)
        return std::nullopt;
    if (y >= 76 && y <= 106)
        return DoorButton::Open;
    if (y >= 112 && y <= 143)
        return DoorButton::Close;
    if (y >= 150 && y <= 181)
        return DoorButton::Stop;
    return std::nullopt;
}

} // namespace worlds::door
