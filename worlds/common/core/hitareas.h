#pragma once
// A Teach Pendant's hit areas: rectangles in the pendant's pixels, edges
// included, each with what a press inside it means.

#include <cstddef>
#include <optional>

namespace worlds {

template <class Hit>
struct HitArea {
    int left, right, top, bottom;
    Hit hit;
};

// What the first area holding (x, y) means, or nothing over a gap.
template <class Hit, std::size_t N>
[[nodiscard]] std::optional<Hit> hitAt(const HitArea<Hit> (&areas)[N], int x, int y)
{
    for (const HitArea<Hit> &a : areas)
        if (x >= a.left && x <= a.right && y >= a.top && y <= a.bottom)
            return a.hit;
    return std::nullopt;
}

} // namespace worlds
