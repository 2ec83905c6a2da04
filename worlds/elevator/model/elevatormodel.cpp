/*
 * Advances the lift by one tick, part by part: visit receives each numbered part with its own
 * matrix, and the number decides which steps act on it. The car's visit turns the O4 commands and
 * the STOP bit into a new height and stores it in State.CarLevel. The door steps compare that
 * level with the floor levels to choose the hall leaves that move, and the DoorsClosed flags they
 * keep decide in turn whether the car may travel. Travel and door runs are latched, so they go on
 * after their command has dropped. Every change of I3 leaves through changeI3.
 */
#include "worlds/elevator/model/elevatormodel.h"

#include <algorithm>

namespace worlds::elevator {

namespace {

// Halfway between neighbouring floor levels, for example (-22 + 257) / 2 = 117.5. Past this height
// the zone bit of the floor ahead is on.
constexpr float kMid12 = 117.5f, kMid23 = 396.5f, kMid34 = 675.5f;
// Distance of a leaf from the middle along x: left leaves run from -13 to -38, right leaves from
// 13 to 38. The 25 units take about 250 ticks at the door step of 0.1.
constexpr float kLeafShut = 13, kLeafOpen = 38;
constexpr int kJitterTicks = 30;

float &tx(Mat4 &m) { return m.m[3][0]; }
float &ty(Mat4 &m) { return m.m[3][1]; }

bool contains(const std::array<int, 5> &parts, int n) { return std::find(parts.begin(), parts.end(), n) != parts.end(); }

} // namespace

int ElevatorModel::floorAtCar() const
{
    // The exact float comparison works because an arrival assigns the table's value to the height
    // instead of keeping the summed steps. A car passing a floor without a stop request matches
    // too, until its next step.
    for (int f = 0; f < kFloors; ++f)
        if (State.CarLevel == kFloorLevels[std::size_t(f)])
            return f;
    return -1;
}

bool ElevatorModel::allDoorsClosed() const
{
    return std::all_of(State.DoorsClosed.begin(), State.DoorsClosed.end(), [](bool c) { return c; });
}

bool ElevatorModel::arrowLit(int walkNumber) const
{
    if (contains(kUpArrows, walkNumber))
        return State.UpArrowLit;
    if (contains(kDownArrows, walkNumber))
        return State.DownArrowLit;
    return false;
}

// Setting comes after clearing, so a bit named in both ends up on. The word is written even when
// it does not change, which is why the door steps test a bit before they ask.
void ElevatorModel::changeI3(std::uint32_t clear, std::uint32_t set)
{
    // All 32 bits are kept but the ones named: the upper half belongs to
    // no signal of this world, yet a ladder may read the whole word.
    I3 = (I3 & ~clear) | set;
    if (writeI3)
        writeI3(I3);
}

void ElevatorModel::visit(int walkNumber, Mat4 &local)
{
    if (walkNumber == int(PartId::Car))
        carStep(local);
    // Both door steps run on every part's visit, so the bits and the doorway check react at the
    // first part after a command, while a leaf moves only on its own visit.
    doorOpening(walkNumber, local);
    doorClosing(walkNumber, local);
    if (walkNumber == int(PartId::Jitter))
        jitter(local);
    // Passenger roots 5 and 9 come before the car's 18, so in a rising walk they still find the
    // car level of the previous tick.
    passengerSteps(walkNumber, local);
}

void ElevatorModel::carStep(Mat4 &car)
{
    ElevatorState &s = State;
    const bool up = (O4 & kCarUp) != 0;
    const bool down = (O4 & kCarDown) != 0;
    // The falling edge of either command asks for a stop at the next floor.
    if ((!up && s.UpHeld) || (!down && s.DownHeld))
        s.StopRequest = true;
    // Stored only after the edge test above, which needs the commands of the previous tick.
    s.UpHeld = up;
    s.DownHeld = down;
    const bool stopReleased = (I1 & kStopReleased) != 0;
    // STOP drops the latched travel: once it is released, the car moves again only if a command is
    // still on.
    if (!stopReleased)
        s.UpIdle = s.DownIdle = true;
    float &y = ty(car);
    // UpIdle false carries the car on after the command has dropped, until an arrival with a stop
    // request ends the travel. One door not closed, at any floor, holds the car.
    if ((s.UpHeld || !s.UpIdle) && stopReleased && allDoorsClosed())
        upTravel(y);
    if ((s.DownHeld || !s.DownIdle) && stopReleased && allDoorsClosed())
        downTravel(y);
    // Runs after the travel steps, which set the flag, so a car running on without a command does
    // not jitter.
    if (!up && !down)
        s.CarMoving = false;
    s.CarLevel = y;
    s.CameraCarLevel = s.CarLevel - kCameraBelowCar;
}

// The marks remember which landmarks lie below the car, so each one acts once per pass. Reached
// and Left are separate marks for a floor: at 257 the car is set level and may stop with its zone
// bit still on, and only the next step upwards marks the floor as left and clears the bit.
void ElevatorModel::upTravel(float &y)
{
    ElevatorState &s = State;
    auto &m = s.TravelMarks;
    s.UpIdle = false;
    s.DownIdle = true;
    s.UpArrowLit = true;
    s.DownArrowLit = false;
    y += s.CarStep;
    auto arrive = [&](int floor) {
        y = kFloorLevels[std::size_t(floor)];
        if (s.StopRequest) {
            s.UpIdle = true;
            s.StopRequest = false;
            s.StoppedAt[std::size_t(floor)] = true;
        }
    };
    // One landmark per tick, in the order the car meets them.
    if (!m[LeftFloor1]) {
        m[LeftFloor1] = true;
        s.StoppedAt[0] = false;
        changeI3(kZoneBits[0], 0);
    } else if (!m[PassedMid12] && y >= kMid12) {
        m[PassedMid12] = true;
        changeI3(0, kZoneBits[1]);
    } else if (!m[ReachedFloor2] && y >= kFloorLevels[1]) {
        m[ReachedFloor2] = true;
        arrive(1);
    } else if (!m[LeftFloor2] && y >= kFloorLevels[1]) {
        m[LeftFloor2] = true;
        s.StoppedAt[1] = false;
        changeI3(kZoneBits[1], 0);
    } else if (!m[PassedMid23] && y >= kMid23) {
        m[PassedMid23] = true;
        changeI3(0, kZoneBits[2]);
    } else if (!m[ReachedFloor3] && y >= kFloorLevels[2]) {
        m[ReachedFloor3] = true;
        arrive(2);
    } else if (!m[LeftFloor3] && y >= kFloorLevels[2]) {
        m[LeftFloor3] = true;
        s.StoppedAt[2] = false;
        changeI3(kZoneBits[2], 0);
    } else if (!m[PassedMid34] && y >= kMid34) {
        m[PassedMid34] = true;
        changeI3(0, kZoneBits[3]);
    }
    // The top floor always stops the car, asked or not.
    if (!m[ReachedFloor4] && y >= kFloorLevels[3]) {
        m[ReachedFloor4] = true;
        y = kFloorLevels[3];
        s.UpIdle = true;
        s.StopRequest = false;
        s.StoppedAt[3] = true;
    }
    s.CarMoving = true;
    // Holds the car at 815 while the up command stays on after arrival.
    y = std::min(y, kFloorLevels[3]);
}

// Undoes the marks from the top, so their roles swap: clearing LeftFloor3 is the arrival at floor
// 3, and clearing ReachedFloor3 one tick later is the departure. A car that stopped on its way up
// has only the Reached mark set, so going down it departs at once without arriving again.
void ElevatorModel::downTravel(float &y)
{
    ElevatorState &s = State;
    auto &m = s.TravelMarks;
    s.DownIdle = false;
    s.UpIdle = true;
    s.DownArrowLit = true;
    s.UpArrowLit = false;
    y -= s.CarStep;
    auto arrive = [&](int floor) {
        y = kFloorLevels[std::size_t(floor)];
        if (s.StopRequest) {
            s.DownIdle = true;
            s.StopRequest = false;
            s.StoppedAt[std::size_t(floor)] = true;
        }
    };
    if (m[ReachedFloor4]) {
        m[ReachedFloor4] = false;
        s.StoppedAt[3] = false;
        changeI3(kZoneBits[3], 0);
    } else if (m[PassedMid34] && y <= kMid34) {
        m[PassedMid34] = false;
        changeI3(kZoneBits[3], kZoneBits[2]);
    } else if (m[LeftFloor3] && y <= kFloorLevels[2]) {
        m[LeftFloor3] = false;
        arrive(2);
    } else if (m[ReachedFloor3] && y <= kFloorLevels[2]) {
        m[ReachedFloor3] = false;
        s.StoppedAt[2] = false;
        changeI3(kZoneBits[2], 0);
    } else if (m[PassedMid23] && y <= kMid23) {
        m[PassedMid23] = false;
        changeI3(kZoneBits[2], kZoneBits[1]);
    } else if (m[LeftFloor2] && y <= kFloorLevels[1]) {
        m[LeftFloor2] = false;
        arrive(1);
    } else if (m[ReachedFloor2] && y <= kFloorLevels[1]) {
        m[ReachedFloor2] = false;
        s.StoppedAt[1] = false;
        changeI3(kZoneBits[1], 0);
    } else if (m[PassedMid12] && y <= kMid12) {
        m[PassedMid12] = false;
        changeI3(kZoneBits[1], kZoneBits[0]);
    } else if (m[LeftFloor1] && y <= kFloorLevels[0]) {
        // The bottom floor always stops the car.
        m[LeftFloor1] = false;
        y = kFloorLevels[0];
        // Needed for a car that turned back below 117.5: it lost this bit on leaving floor 1 and
        // crossed no midpoint that would restore it.
        changeI3(0, kZoneBits[0]);
        s.DownIdle = true;
        s.StopRequest = false;
        s.StoppedAt[0] = true;
    }
    s.CarMoving = true;
    y = std::max(y, kFloorLevels[0]);
}

void ElevatorModel::doorOpening(int n, Mat4 &local)
{
    ElevatorState &s = State;
    if ((O4 & kOpenDoors) == 0 && s.OpeningDone)
        return;
    // Keeps the opening running after the command drops, until the hall's left leaf has reached
    // -38.
    s.OpeningDone = false;
    s.BlockedBy.fill(false);
    if ((I3 & kDoorsClosedBit) != 0)
        changeI3(kDoorsClosedBit, 0);
    // The doors open only where the car stands exactly at a floor; an
    // opening asked for between floors waits for the next one.
    const int f = floorAtCar();
    if (f < 0 || s.DoorsOpen[std::size_t(f)])
        return;
    // Cleared before any leaf moves, so the car cannot leave while the doors open.
    s.DoorsClosed[std::size_t(f)] = false;
    const bool hallLeft = n == kHallLeftLeaf[std::size_t(f)];
    if (n == int(PartId::CarLeftLeaf) || hallLeft) {
        if (tx(local) > -kLeafOpen)
            tx(local) -= s.DoorStep;
    } else if (n == int(PartId::CarRightLeaf) || n == kHallRightLeaf[std::size_t(f)]) {
        if (tx(local) < kLeafOpen)
            tx(local) += s.DoorStep;
    }
    if (hallLeft && tx(local) <= -kLeafOpen && (I3 & kDoorsOpenBit) == 0) {
        changeI3(0, kDoorsOpenBit);
        s.DoorsOpen[std::size_t(f)] = true;
        s.OpeningDone = true;
    }
}

void ElevatorModel::doorClosing(int n, Mat4 &local)
{
    ElevatorState &s = State;
    if ((O4 & kCloseDoors) == 0 && s.ClosingDone)
        return;
    s.ClosingDone = false;
    if ((I3 & kDoorsOpenBit) != 0)
        changeI3(kDoorsOpenBit, 0);
    auto blocked = [&s] { return std::any_of(s.BlockedBy.begin(), s.BlockedBy.end(), [](bool b) { return b; }); };
    if (!blocked()) {
        for (std::size_t k = 0; k < Passengers.size(); ++k) {
            const Passenger &p = Passengers[k];
            // The doorway is a narrow box in x and z without a height, so the passenger's floor
            // must also be one where the car has stopped.
            const bool inDoorway = p.PosX > 9 && p.PosX < 11 && p.PosZ > -130 && p.PosZ < -70;
            if (!inDoorway || p.Floor < 1 || p.Floor > kFloors || !s.StoppedAt[std::size_t(p.Floor - 1)])
                continue;
            s.BlockedBy[k] = true;
            s.ClosingDone = true;
            // The bit guards the timer: a second passenger found during the same pulse does not
            // restart it.
            if ((I3 & kObstructionBit) == 0) {
                if (startObstructionTimer)
                    startObstructionTimer();
                changeI3(0, kObstructionBit);
            }
        }
    }
    const int f = floorAtCar();
    if (f < 0 || s.DoorsClosed[std::size_t(f)])
        return;
    s.DoorsOpen[std::size_t(f)] = false;
    // A passenger in the doorway holds the leaves where they are until an
    // opening clears the block.
    if (blocked())
        return;
    const bool hallLeft = n == kHallLeftLeaf[std::size_t(f)];
    if (n == int(PartId::CarLeftLeaf) || hallLeft) {
        if (tx(local) < -kLeafShut)
            tx(local) += s.DoorStep;
    } else if (n == int(PartId::CarRightLeaf) || n == kHallRightLeaf[std::size_t(f)]) {
        if (tx(local) > kLeafShut)
            tx(local) -= s.DoorStep;
    }
    if (hallLeft && tx(local) >= -kLeafShut) {
        changeI3(0, kDoorsClosedBit);
        s.DoorsClosed[std::size_t(f)] = true;
        s.ClosingDone = true;
    }
}

void ElevatorModel::jitter(Mat4 &part)
{
    ElevatorState &s = State;
    if (!s.CarMoving)
        return;
    // Part 24 shifts by 1 along x every 30 moving ticks and back after the next 30, so the shift
    // never adds up.
    if (++s.JitterCount == kJitterTicks) {
        s.JitterCount = 0;
        tx(part) += s.JitterStep;
        s.JitterStep = -s.JitterStep;
    }
}

} // namespace worlds::elevator
