#pragma once
// The four passengers who use the lift: they appear one after another on
// random floors, walk to their floor's door and queue there, board through
// a one-second gate when the car stands there with its doors open, ride,
// leave one per opening (drawn at random), walk a circuit round the
// building and appear again five seconds later. Their only effect on the
// signals is that one standing in the doorway halts a door closing.

#include "worlds/common/core/frames.h"

#include <array>
#include <cstdint>
#include <functional>

namespace worlds::elevator {

enum class Phase { None, Approach, Board, Ride, ExitTurn, ExitTurnBack, WalkOut, Circuit, Return };

struct Passenger {
    int Floor = 1;       // 1 to 4
    float Level = 96;    // the root's height
    float Heading = 270; // degrees: 0 is +x, 90 +z, 180 -x, 270 -z
    float PosX = 0, PosZ = 0;
    float Speed = 0.25f;
    float NormalSpeed = 0.25f;
    bool Walking = false;
    bool SpawnPending = false;
    bool RestPose = false, StartNormal = false, StartFast = false;
    float SwayPhase = 0;
    bool SwayUp = false;
    bool InCar = false;
    Phase phase = Phase::None;
    bool ExitMark = false;
    bool Exiting = false;
    bool WasBlocked = false;
};

// Above the car's floor: passengers 1 and 2 stand 118 high, 3 and 4 114.
float heightAboveCar(std::size_t passenger);
// Passengers 1 and 3 settle on the car's left, 2 and 4 on its right.
inline bool onLeftSide(std::size_t passenger) { return passenger % 2 == 0; }

// Where the passengers stand before they first appear, behind the building.
inline constexpr std::array<float, 4> kPassengerRestX{300, 340, 380, 420};
inline constexpr float kPassengerRestZ = 300;

// The swing frames' rest poses (S1 to S4; S0 rests at the identity).
Mat4 restPose(std::size_t passenger, int slot);

// The passengers at start: each on its floor (1, 4, 2, 3) at floor 1's height.
std::array<Passenger, 4> startPassengers();

// Uniform 32-bit numbers: a seeded engine in the program, a script in tests.
using RandomSource = std::function<std::uint32_t()>;

// Which of the 24 orders of first appearance u selects (k - 1 of
// k = 1 + floor(24u / 2^32)), and the floor (1 to 4) u draws.
std::array<std::size_t, 4> appearanceOrder(std::uint32_t u);
int floorFor(std::uint32_t u);

} // namespace worlds::elevator
