#pragma once
// The elevator's moving parts by their number in the frame walk. The model
// meets them in rising order within one tick, so the car has moved before
// the doors, the arrows and the passengers look at its level; the scene
// binds these numbers to its nodes and checks that order.

#include <array>

namespace worlds::elevator {

enum class PartId {
    Passenger1 = 5,
    Passenger2 = 9,
    Car = 18,
    Jitter = 24,
    Floor4RightLeaf = 83,
    Floor4LeftLeaf = 84,
    Floor4UpArrow = 85,
    Floor4DownArrow = 86,
    Floor3RightLeaf = 152,
    Floor3LeftLeaf = 153,
    Floor3UpArrow = 154,
    Floor3DownArrow = 155,
    Floor2RightLeaf = 161,
    Floor2LeftLeaf = 162,
    Floor2UpArrow = 163,
    Floor2DownArrow = 164,
    CarLeftLeaf = 259,
    CarRightLeaf = 260,
    CarUpArrow = 262,
    CarDownArrow = 263,
    Floor1UpArrow = 280,
    Floor1DownArrow = 281,
    Floor1LeftLeaf = 282,
    Floor1RightLeaf = 283,
    Passenger4 = 418,
    Passenger3 = 554,
};

inline constexpr int kFloors = 4;

// The car's level at floors 1 to 4 (index 0 to 3); the floors are 279 apart.
inline constexpr std::array<float, kFloors> kFloorLevels{-22.0f, 257.0f, 536.0f, 815.0f};

// Each floor's hall door leaves, floors 1 to 4.
inline constexpr std::array<int, kFloors> kHallLeftLeaf{282, 162, 153, 84};
inline constexpr std::array<int, kFloors> kHallRightLeaf{283, 161, 152, 83};

// The arrows of floors 1 to 4 and then the car's.
inline constexpr std::array<int, 5> kUpArrows{280, 163, 154, 85, 262};
inline constexpr std::array<int, 5> kDownArrows{281, 164, 155, 86, 263};

// A passenger's root and its five swing frames S0 (body sway), S1 and S2
// (arms), S3 and S4 (legs), passengers 1 to 4.
struct PassengerFrames {
    int root;
    std::array<int, 5> swing;
};
inline constexpr std::array<PassengerFrames, 4> kPassengerFrames{{
    {5, {722, 696, 695, 727, 774}},
    {9, {318, 292, 291, 323, 370}},
    {554, {588, 562, 561, 592, 639}},
    {418, {452, 426, 425, 456, 503}},
}};

} // namespace worlds::elevator
