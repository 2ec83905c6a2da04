#include "worlds/tankheat/model/pendantlayout.h"

#include "worlds/common/core/hitareas.h"

namespace worlds::tankheat {

namespace {

constexpr HitArea<PendantHit> kAreas[] = {
    {147, 175, 220, 244, {PendantControl::Start}},
    {147, 175, 252, 276, {PendantControl::Stop}},
    {147, 175, 89, 112, {PendantControl::Enter}},
    {146, 214, 134, 154, {PendantControl::Mode, 0}},
    {146, 214, 155, 179, {PendantControl::Mode, 1}},
    {146, 214, 180, 199, {PendantControl::Mode, 2}},
};

} // namespace

std::optional<PendantHit> pendantHit(int x, int y)
{
    if (const std::optional<PendantHit> hit = hitAt(kAreas, x, y))
        return hit;
    for (int k = 0; k < 4; ++k) {
        if (x < 32 + 20 * k || x > 48 + 20 * k)
            continue;
        if (y >= 70 && y <= 88)
            return PendantHit{PendantControl::DigitUp, k};
        if (y >= 115 && y <= 131)
            return PendantHit{PendantControl::DigitDown, k};
    }
    return std::nullopt;
}

} // namespace worlds::tankheat
