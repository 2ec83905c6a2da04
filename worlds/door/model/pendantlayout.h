#pragma once
// Where the door pendant's push buttons and lamps are on its 256 x 208
// face, in pendant pixels with inclusive ranges.

#include "worlds/door/model/doorworld.h"

#include <optional>

namespace worlds::door {

inline constexpr int kPendantWidth = 256;
inline constexpr int kPendantHeight = 208;

// The push button under (x, y); nothing between and beside them.
std::optional<DoorButton> pendantHit(int x, int y);

// The lamps' top-left corners with the VarnholtO2 bit that lights each.
struct LampPlace {
    int bit;
    int x, y;
    const char *label;
};
inline constexpr int kLampSize = 32;
inline constexpr LampPlace kLamps[] = {
    {kAjarLampBit, 137, 76, "AJAR"}, {kOpenLampBit, 137, 113, "OPEN"}, {kShutLampBit, 137, 150, "SHUT"}};

} // namespace worlds::door
