// The passengers' steps inside the tick: the root step at each root's
// visit and the swing step at each swing frame's visit, in rising walk
// number, so passenger 4 (root 418) steps before passenger 3 (root 554)
// and a start of walking asked for in a tick takes effect at the last
// swing frame's visit of that tick.

#include "worlds/elevator/model/elevatormodel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace worlds::elevator {

namespace {

constexpr double kPi = 3.1415927;
// The rates are radians per visit. While walking, the sway turns back 0.01 / 0.0002 = 50 visits
// away from the middle.
constexpr float kSwingRate = 0.004f, kSwayRate = 0.0008f, kSwayPhaseStep = 0.0002f, kSwayLimit = 0.01f;
constexpr float kFast = 1.5f;
constexpr int kRespawnMs = 5000;

float &tx(Mat4 &m) { return m.m[3][0]; }
float &ty(Mat4 &m) { return m.m[3][1]; }
float &tz(Mat4 &m) { return m.m[3][2]; }

float radians(float degrees) { return float(double(degrees) * kPi / 180.0); }

Mat4 rotationX(float a)
{
    const float c = std::cos(a), s = std::sin(a);
    Mat4 r;
    r.m[1] = {0, c, s, 0};
    r.m[2] = {0, -s, c, 0};
    return r;
}

// Which passenger (0 to 3) and which of its frames (-1 the root, 0 to 4
// S0 to S4) a walk number is, or passenger -1.
struct FrameOf {
    int passenger = -1;
    int slot = 0;
};

const std::vector<FrameOf> &framesByNumber()
{
    // Built once, on the first call. Root and swing numbers index it unchecked and so must lie in
    // 0 to 999.
    static const std::vector<FrameOf> table = [] {
        std::vector<FrameOf> t(1000);
        for (std::size_t p = 0; p < kPassengerFrames.size(); ++p) {
            t[std::size_t(kPassengerFrames[p].root)] = {int(p), -1};
            for (std::size_t s = 0; s < 5; ++s)
                t[std::size_t(kPassengerFrames[p].swing[s])] = {int(p), int(s)};
        }
        return t;
    }();
    return table;
}

void setRotation(Mat4 &m, const Mat4 &pose)
{
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            m.m[i][j] = pose.m[i][j];
}

} // namespace

void ElevatorModel::passengerSteps(int walkNumber, Mat4 &local)
{
    const auto &table = framesByNumber();
    if (walkNumber <= 0 || std::size_t(walkNumber) >= table.size())
        return;
    const FrameOf f = table[std::size_t(walkNumber)];
    if (f.passenger < 0)
        return;
    if (f.slot < 0)
        rootStep(std::size_t(f.passenger), local);
    else
        swingStep(std::size_t(f.passenger), f.slot, local);
}

// Gives the delays out in the drawn order: with 2, 0, 1, 3 passenger 3 appears after one second
// and passenger 1 after 20. Without a random source u is 0, which keeps the order 1 to 4.
void ElevatorModel::schedulePassengers()
{
    ForceFloor1 = true;
    const std::array<std::size_t, 4> order = appearanceOrder(random ? random() : 0);
    const std::array<int, 4> after{1000, 20000, 40000, 60000};
    for (std::size_t i = 0; i < order.size(); ++i)
        if (startSpawnTimer)
            startSpawnTimer(order[i], after[i]);
}

// Has no matrix at hand, so it only records the new state: the next root step places the figure,
// and the swing step of S4 starts the walk.
void ElevatorModel::spawnPassenger(std::size_t p)
{
    Passenger &q = Passengers[p];
    q.SwayPhase = 0;
    q.Heading = 270;
    q.SpawnPending = true;
    q.PosX = 340;
    q.PosZ = 340;
    q.StartNormal = true;
    q.SwayUp = false;
    q.RestPose = true;
    q.phase = Phase::Approach;
    const int drawn = floorFor(random ? random() : 0);
    if (ForceFloor1) {
        q.Floor = 1;
        ForceFloor1 = false;
    } else {
        q.Floor = drawn;
    }
    q.Level = kFloorLevels[std::size_t(q.Floor - 1)] + heightAboveCar(p);
}

// Heading counts the same way on both sides of the car; mirrored reverses only the figure's
// rotation, so the tests on Heading serve all four passengers. The translation in row 3 stays:
// walking or the caller moves the root.
void ElevatorModel::turn(std::size_t p, Mat4 &root, float degrees, bool mirrored)
{
    Passengers[p].Heading += degrees;
    root = rotationY(radians(mirrored ? degrees : -degrees)) * root;
}

// Only asks for the start: Walking turns true in the swing step of S4, once the swing frames have
// been set to rest.
void ElevatorModel::startWalking(std::size_t p, bool fast)
{
    Passenger &q = Passengers[p];
    (fast ? q.StartFast : q.StartNormal) = true;
    q.SwayPhase = 0;
    q.SwayUp = false;
    q.RestPose = true;
}

bool ElevatorModel::othersExiting(std::size_t p) const
{
    for (std::size_t i = 0; i < Passengers.size(); ++i)
        if (i != p && Passengers[i].Exiting)
            return true;
    return false;
}

bool ElevatorModel::atStoppedFloor(const Passenger &q) const
{
    return q.Floor >= 1 && q.Floor <= kFloors && State.StoppedAt[std::size_t(q.Floor - 1)];
}

void ElevatorModel::rootStep(std::size_t p, Mat4 &root)
{
    Passenger &q = Passengers[p];
    if (q.SpawnPending) {
        q.SpawnPending = false;
        ty(root) = q.Level;
        tx(root) = q.PosX;
    }
    if (q.Walking) {
        const float h = radians(q.Heading);
        tx(root) += std::cos(h) * q.Speed;
        tz(root) += std::sin(h) * q.Speed;
    }
    // Taken before the phase steps, which shift only the matrix, so a position they set shows in
    // the tests from the next visit on.
    q.PosX = tx(root);
    q.PosZ = tz(root);
    if (q.InCar) {
        q.Level = State.CarLevel + heightAboveCar(p);
        if (const int f = floorAtCar(); f >= 0)
            q.Floor = f + 1;
    }
    ty(root) = q.Level;

    // The steps run in the order of the phases, so a phase set by one can begin in the same visit:
    // ride sets ExitTurn and exitTurn turns at once.
    approach(p, root);
    board(p, root);
    ride(p);
    // At most one passenger leaves per opening: the marks go when every
    // door is shut again.
    if (allDoorsClosed() && std::none_of(State.DoorsOpen.begin(), State.DoorsOpen.end(), [](bool o) { return o; }))
        for (Passenger &other : Passengers)
            other.ExitMark = false;
    exitTurn(p, root);
    walkOut(p, root);
    returnStep(p, root);
}

// Walks along -z, turns to -x, queues, then turns to +z and waits for the door. Each corner starts
// 57.4 before its new line: -232.6 - 57.4 = -290 and 67.4 - 57.4 = 10. It ends by setting heading
// and position exactly, which the tests for 180 and 90 need.
void ElevatorModel::approach(std::size_t p, Mat4 &root)
{
    Passenger &q = Passengers[p];
    if (q.phase != Phase::Approach)
        return;
    if (q.PosZ < -232.6f && q.Heading > 180 && q.Heading <= 270) {
        turn(p, root, -TurnStep);
        if (q.Heading <= 180) {
            q.Heading = 180;
            tz(root) = -290;
        }
    }
    if (q.Heading == 180) {
        // Queueing: another passenger on this floor stands ahead, towards
        // the door, within d along both x and z.
        auto ahead = [&](float d) {
            for (std::size_t i = 0; i < Passengers.size(); ++i) {
                const Passenger &o = Passengers[i];
                if (i != p && o.Floor == q.Floor && o.PosX <= q.PosX && q.PosX - o.PosX < d && q.PosZ <= o.PosZ
                    && o.PosZ - q.PosZ < d)
                    return true;
            }
            return false;
        };
        // Two distances keep the queue from stopping and starting at every step. Behind a
        // passenger waiting at x = 10, z = -232.83, the next stops once its x is below 110 and
        // goes on only when nobody ahead is within 120.
        if (ahead(100))
            q.Walking = false;
        if (!q.Walking && !ahead(120))
            startWalking(p, false);
    }
    if (q.PosX < 67.4f && q.Heading > 90 && q.Heading <= 180) {
        turn(p, root, -TurnStep);
        if (q.Heading <= 90) {
            q.Heading = 90;
            tx(root) = 10;
            tz(root) = -232.83f;
            q.Walking = false;
        }
    }
    if (q.Heading != 90)
        return;
    const bool doorsHere = atStoppedFloor(q) && State.DoorsOpen[std::size_t(q.Floor - 1)];
    if (!othersExiting(p) && doorsHere && !BoardingGateArmed) {
        BoardingGateArmed = true;
        if (startBoardingTimer)
            startBoardingTimer();
    }
    // All passengers share one gate. Passing it resets both flags, so the next one must arm it and
    // wait again.
    if (BoardingGateOpen && !othersExiting(p) && doorsHere) {
        BoardingGateArmed = false;
        BoardingGateOpen = false;
        q.phase = Phase::Board;
        if (!q.Walking)
            startWalking(p, true);
    }
}

void ElevatorModel::board(std::size_t p, Mat4 &root)
{
    Passenger &q = Passengers[p];
    if (q.phase != Phase::Board)
        return;
    const bool blocked = State.BlockedBy[p];
    if (blocked) {
        q.Walking = false;
        q.WasBlocked = true;
    } else if (q.WasBlocked) {
        q.Speed = kFast * q.NormalSpeed;
        q.WasBlocked = false;
        if (!q.Walking)
            startWalking(p, true);
    }
    const bool left = onLeftSide(p);
    const float entry = p < 2 ? 20.0f : -40.0f;
    const float settle = p < 2 ? 100.0f : 40.0f;
    // Fixed shifts replace the walk and are scaled to the half-turn from 90 to -90: over 180
    // degrees z grows by 80 (20 to 100, or -40 to 40 for passengers 3 and 4), while x goes from 10
    // to -60 on the left or to 75 on the right.
    if (q.PosZ > entry && !q.InCar && !blocked) {
        // Settling into its corner of the car.
        q.Speed = 0;
        if (q.Heading > -90 && q.Heading <= 90)
            turn(p, root, -(TurnStep * 1.6f));
        if (tz(root) < 100)
            tz(root) += TurnStep * 80 * 1.6f / 180;
        if (left && tx(root) > -60)
            tx(root) -= TurnStep * 70 * 1.6f / 180;
        if (!left && tx(root) < 75)
            tx(root) += TurnStep * 65 * 1.6f / 180;
        // -90 and 270 are the same direction; the exit turn counts up from 270, so the heading is
        // stored that way.
        if (q.Heading <= -90 && q.PosZ >= settle && (left ? q.PosX <= -60 : q.PosX >= 75)) {
            q.Walking = false;
            q.InCar = true;
            q.Heading = 270;
        }
    }
    const std::size_t f = std::size_t(std::clamp(q.Floor, 1, kFloors) - 1);
    // Riding starts only once the doors are shut, so a passenger does not leave at the opening it
    // boarded in.
    if (q.InCar && State.StoppedAt[f] && State.DoorsClosed[f] && !State.DoorsOpen[f])
        q.phase = Phase::Ride;
}

void ElevatorModel::ride(std::size_t p)
{
    Passenger &q = Passengers[p];
    if (q.phase != Phase::Ride)
        return;
    const std::size_t f = std::size_t(std::clamp(q.Floor, 1, kFloors) - 1);
    if (!(State.StoppedAt[f] && State.DoorsOpen[f] && !State.DoorsClosed[f]))
        return;
    // The first rider to step in an opening draws for the whole car. If the mark falls on another,
    // this one keeps riding and the other finds its mark at its own step.
    if (!q.ExitMark) {
        if (std::any_of(Passengers.begin(), Passengers.end(), [](const Passenger &o) { return o.ExitMark; }))
            return;
        PickExitingPassenger();
        if (!q.ExitMark)
            return;
    }
    q.phase = Phase::ExitTurn;
    q.Exiting = true;
    if (!q.Walking)
        startWalking(p, true);
}

void ElevatorModel::PickExitingPassenger()
{
    std::array<std::size_t, 4> inCar{};
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < Passengers.size(); ++i)
        if (Passengers[i].InCar)
            inCar[n++] = i;
    const std::uint32_t u = random ? random() : 0;
    if (n == 0)
        return;
    // Scales u to 0 to n - 1: n = 3 and u = 2^31 give index 1.
    Passengers[inCar[std::size_t((std::uint64_t(u) * n) >> 32)]].ExitMark = true;
}

// Turns by 45 degrees and back while x closes on the door's line at 10: on the left -60 + 35 =
// -25, then -25 + 35 = 10; on the right 75 - 32.5 = 42.5, then 42.5 - 32.5 = 10. z falls only in
// the first turn, and not below about 60.
void ElevatorModel::exitTurn(std::size_t p, Mat4 &root)
{
    Passenger &q = Passengers[p];
    const bool left = onLeftSide(p);
    const float step = TurnStep * 1.6f;
    if (q.phase == Phase::ExitTurn) {
        if (q.Heading >= 270 && q.Heading < 315) {
            q.Speed = 0;
            // The right-hand passengers turn their figure the other way,
            // towards the door from their side of the car.
            turn(p, root, step, !left);
            if (tz(root) > 60)
                tz(root) -= TurnStep * 40 * 1.6f / 45;
            if (left && tx(root) < -25)
                tx(root) += TurnStep * 35 * 1.6f / 45;
            if (!left && tx(root) > 42.5f)
                tx(root) -= TurnStep * 32.5f * 1.6f / 45;
        }
        if (q.Heading >= 315)
            q.phase = Phase::ExitTurnBack;
    }
    if (q.phase != Phase::ExitTurnBack)
        return;
    if (q.Heading > 270) {
        turn(p, root, -step, !left);
        if (left) {
            if (tx(root) < 10)
                tx(root) += TurnStep * 35 * 1.6f / 45;
            tx(root) = std::min(tx(root), 10.0f);
        } else {
            if (tx(root) > 10)
                tx(root) -= TurnStep * 32.5f * 1.6f / 45;
            tx(root) = std::max(tx(root), 10.0f);
        }
    }
    if (q.Heading <= 270) {
        tx(root) = 10;
        q.Heading = 270;
        q.Speed = kFast * q.NormalSpeed;
        q.phase = Phase::WalkOut;
    }
}

void ElevatorModel::walkOut(std::size_t p, Mat4 &root)
{
    Passenger &q = Passengers[p];
    if (q.phase == Phase::WalkOut) {
        if (q.PosZ < -92.6f && q.Heading >= 270 && q.Heading < 360) {
            turn(p, root, TurnStep);
            // The walk is still at 1.5 times normal speed, so the arc is wider and could pass z =
            // -150.
            tz(root) = std::max(tz(root), -150.0f);
            if (q.Heading >= 360) {
                // Until this corner is done the height follows the car and Exiting keeps the
                // others from starting to board.
                q.InCar = false;
                q.Exiting = false;
                q.Heading = 0;
                q.Speed = q.NormalSpeed;
            }
        }
        if (q.PosX > 152.6f && q.Heading >= 0 && q.Heading < 90) {
            turn(p, root, TurnStep);
            if (q.Heading >= 90) {
                q.Heading = 90;
                tx(root) = 210;
            }
        }
        if (q.PosZ > 182.6f && q.Heading >= 90 && q.Heading < 180) {
            turn(p, root, TurnStep);
            if (q.Heading >= 180) {
                q.Heading = 180;
                tz(root) = 240;
            }
        }
        if (q.PosX < -117.6f && q.Heading >= 180 && q.Heading < 270) {
            turn(p, root, TurnStep);
            if (q.Heading >= 270) {
                q.Heading = 270;
                tx(root) = -175;
                q.phase = Phase::Circuit;
            }
        }
    }
    if (q.phase != Phase::Circuit)
        return;
    if (q.Heading > 90 && q.Heading <= 270) {
        // Turning 1.6 times as fast at the same speed narrows the half-turn: -175 to -247 is 72
        // across, close to 2 * 57.4 / 1.6 = 71.75.
        turn(p, root, -(TurnStep * 1.6f));
        if (q.Heading <= 90) {
            q.Heading = 90;
            q.Speed = q.NormalSpeed;
            tx(root) = -247;
        }
    }
    if (q.PosZ > 242.6f && q.Heading > 0 && q.Heading <= 90) {
        turn(p, root, -TurnStep);
        if (q.Heading <= 0) {
            q.Heading = 0;
            tz(root) = 300;
            q.phase = Phase::Return;
        }
    }
}

void ElevatorModel::returnStep(std::size_t p, Mat4 &root)
{
    Passenger &q = Passengers[p];
    if (q.phase != Phase::Return || q.PosX <= 0)
        return;
    // The same direction, written as 360 because this corner counts down to 270.
    if (q.Heading == 0)
        q.Heading = 360;
    if (q.Heading > 270 && q.Heading <= 360) {
        turn(p, root, -TurnStep);
        if (q.Heading <= 270) {
            q.Heading = 270;
            q.phase = Phase::None;
            q.Walking = false;
            if (startSpawnTimer)
                startSpawnTimer(p, kRespawnMs);
        }
    }
}

void ElevatorModel::swingStep(std::size_t p, int slot, Mat4 &frame)
{
    Passenger &q = Passengers[p];
    if (!q.Walking)
        q.Speed = 0;
    if (slot == 0) {
        const float bound = q.Walking ? kSwayLimit : 5 * kSwayLimit;
        // Setting the frame straight near the middle clears the rounding error of many small
        // rotations.
        if (q.SwayPhase > -kSwayPhaseStep && q.SwayPhase < kSwayPhaseStep)
            setRotation(frame, Mat4{});
        if (!q.SwayUp) {
            q.SwayPhase -= kSwayPhaseStep;
            if (q.SwayPhase < -bound)
                q.SwayUp = true;
            frame = rotationX(-kSwayRate) * frame;
            frame = rotationY(-kSwayRate / 2) * frame;
        }
        // Not an else: when the part above has just passed the lower bound, this one takes its
        // step back in the same visit.
        if (q.SwayUp) {
            q.SwayPhase += kSwayPhaseStep;
            if (q.SwayPhase > bound)
                q.SwayUp = false;
            frame = rotationX(kSwayRate) * frame;
            frame = rotationY(kSwayRate / 2) * frame;
        }
        return;
    }
    // From bound to bound is 0.02 / 0.0002 = 100 visits when walking, so a limb swings through 100
    // * 0.004 = 0.4 radians.
    const float g = q.Walking ? kSwingRate : (slot <= 2 ? kSwingRate / 20 : kSwingRate / 10);
    const bool forward = (slot == 1 || slot == 3) == q.SwayUp;
    frame = rotationY(forward ? g : -g) * frame;
    if (q.Walking || !q.RestPose)
        return;
    setRotation(frame, restPose(p, slot));
    // S4 comes last. Clearing RestPose or setting Walking at an earlier frame would make the
    // frames after it skip their rest pose.
    if (slot != 4)
        return;
    q.RestPose = false;
    if (q.StartNormal)
        q.Speed = q.NormalSpeed;
    // Tested second, so a fast start wins if both are asked for: 1.5 * 0.25 = 0.375 by default.
    if (q.StartFast)
        q.Speed = kFast * q.NormalSpeed;
    q.StartNormal = q.StartFast = false;
    q.Walking = true;
}

} // namespace worlds::elevator
