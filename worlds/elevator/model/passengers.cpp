/*
 * Gives the passengers' fixed figures and turns random numbers into choices, keeping no state. The
 * start table adds each standing height to floor 1's level. Both draws multiply a 32-bit number
 * and keep the upper half, so equal numbers give equal results.
 */
#include "worlds/elevator/model/passengers.h"

#include <algorithm>

namespace worlds::elevator {

float heightAboveCar(std::size_t passenger) { return passenger < 2 ? 118.0f : 114.0f; }

Mat4 restPose(std::size_t passenger, int slot)
{
    using Rows = std::array<std::array<float, 3>, 3>;
    static constexpr Rows arm{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
    static constexpr std::array<Rows, 2> legs12{{
        {{{0.407713f, 0.904759f, 0.123205f}, {-0.911927f, 0.410325f, 0.004530f}, {-0.046455f, -0.114202f, 0.992371f}}},
        {{{0.434883f, -0.892044f, 0.123014f}, {0.899287f, 0.437279f, -0.008224f}, {-0.046455f, 0.114202f, 0.992371f}}},
    }};
    static constexpr std::array<Rows, 2> legs34{{
        {{{0.618633f, 0.765105f, 0.178626f}, {-0.785577f, 0.598684f, 0.156349f}, {0.012683f, -0.237047f, 0.971415f}}},
        {{{0.657042f, -0.733811f, 0.172675f}, {0.753775f, 0.636211f, -0.164492f}, {0.010849f, 0.238236f, 0.971147f}}},
    }};
    Mat4 m;
    // Only slots 1 to 4 have a pose here; others get the default matrix.
    if (slot < 1 || slot > 4)
        return m;
    const Rows &r = slot <= 2 ? arm : (passenger < 2 ? legs12 : legs34)[std::size_t(slot - 3)];
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            m.m[i][j] = r[i][j];
    return m;
}

std::array<Passenger, 4> startPassengers()
{
    std::array<Passenger, 4> p{};
    const std::array<int, 4> floors{1, 4, 2, 3};
    for (std::size_t i = 0; i < p.size(); ++i) {
        p[i].Floor = floors[i];
        // -22 + 118 = 96 for the first two, -22 + 114 = 92 for the others.
        p[i].Level = -22 + heightAboveCar(i);
    }
    return p;
}

std::array<std::size_t, 4> appearanceOrder(std::uint32_t u)
{
    const auto k = std::size_t((std::uint64_t(u) * 24) >> 32); // 0 to 23
    std::array<std::size_t, 4> order{0, 1, 2, 3};
    // Permutations follow in lexicographic order: k = 0 leaves 0, 1, 2, 3, and u = 2^31 gives k =
    // 12, which is 2, 0, 1, 3.
    for (std::size_t i = 0; i < k; ++i)
        std::next_permutation(order.begin(), order.end());
    return order;
}

int floorFor(std::uint32_t u) { return 1 + int((std::uint64_t(u) * 4) >> 32); }

} // namespace worlds::elevator
