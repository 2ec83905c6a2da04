/*
 * Maps a click to the pendant control under it, and splits the counter word into the four places
 * of one display row.
 */
#include "worlds/bottle/model/pendantlayout.h"

namespace worlds::bottle {

std::optional<PendantHit> pendantHit(int x, int y)
{
    if (x >= 11 && x <= 40 && y >= 142 && y <= 171)
        return PendantHit{PendantControl::Start};
    if (x >= 11 && x <= 40 && y >= 181 && y <= 210)
        return PendantHit{PendantControl::Stop};
    // The three bands meet without a gap from y 10 to 93 and take in the knob itself, so (50, 40)
    // chooses B.
    if (x >= 4 && x <= 89) {
        if (y >= 10 && y <= 35)
            return PendantHit{PendantControl::Select, Selector::A};
        if (y >= 36 && y <= 67)
            return PendantHit{PendantControl::Select, Selector::B};
        if (y >= 68 && y <= 93)
            return PendantHit{PendantControl::Select, Selector::C};
    }
    return std::nullopt;
}

void updateCounterRow(CounterDigits &rows, std::int32_t o6, std::uint32_t o2)
{
    int row = -1;
    for (int r = 0; r < 4 && row < 0; ++r)
        if ((o2 >> kCounterRowBits[r]) & 1u)
            row = r;
    if (row < 0)
        return;
    // The places are worked in 32-bit arithmetic that wraps, so a word
    // outside 0..65535 gives places outside 0..9 (shown blank) and never
    // an overflow.
    const std::int32_t p0 = o6 / 4096;
    // Each place is what remains after the higher ones are taken off: 0x1234 gives 1, 2, 3 and 4,
    // while 0x00A5 gives 0, 0, 10 and 5, with the 10 shown blank.
    const auto w = std::uint32_t(o6);
    const std::uint32_t p1 = (w - std::uint32_t(p0) * 4096u) >> 8;
    const std::uint32_t p2 = (w - (std::uint32_t(p0) * 16u + p1) * 256u) >> 4;
    const std::uint32_t p3 = w - ((std::uint32_t(p0) * 16u + p1) * 16u + p2) * 16u;
    rows[std::size_t(row)] = {p0, std::int32_t(p1), std::int32_t(p2), std::int32_t(p3)};
}

} // namespace worlds::bottle
