#pragma once
// The elevator's process: a four-floor lift whose car and doors the
// student's ladder drives through VarnholtO4, halted while the pendant's
// STOP (VarnholtI1 bit 0, normally closed) is pressed, reporting its doors,
// an obstruction and four floor zones in VarnholtI3. All travel is counted
// per tick: a tick visits the numbered parts in rising order, and each
// visit runs the steps that belong to that part.

#include "worlds/elevator/model/elevatorframes.h"
#include "worlds/elevator/model/passengers.h"

#include "worlds/common/core/frames.h"

#include <array>
#include <cstdint>
#include <functional>

namespace worlds::elevator {

// VarnholtO4.
inline constexpr std::uint32_t kCarUp = 0x1, kCarDown = 0x2, kCloseDoors = 0x4, kOpenDoors = 0x8;
// VarnholtI1: STOP is 1 while not pressed.
inline constexpr std::uint32_t kStopReleased = 0x1;
// VarnholtI3.
inline constexpr std::uint32_t kDoorsClosedBit = 0x4, kDoorsOpenBit = 0x8, kObstructionBit = 0x10;
inline constexpr std::array<std::uint32_t, kFloors> kZoneBits{0x20, 0x40, 0x80, 0x100};

// What the world writes at start: STOP released and selector A; doors shut
// and the car in the floor 1 zone.
inline constexpr std::uint32_t kStartI1 = 0x1001;
inline constexpr std::uint32_t kStartI3 = 0x24;

// Travel marks, in the order the car passes them going up.
enum TravelMark {
    LeftFloor1,
    PassedMid12,
    ReachedFloor2,
    LeftFloor2,
    PassedMid23,
    ReachedFloor3,
    LeftFloor3,
    PassedMid34,
    ReachedFloor4,
    kTravelMarks
};

// Floors are indexed 0 to 3 for floors 1 to 4.
struct ElevatorState {
    float CarLevel = -22;
    float CameraCarLevel = -392;
    float CarStep = 0.4f;
    float DoorStep = 0.1f;
    bool UpHeld = false, DownHeld = false;
    bool StopRequest = false;
    bool UpIdle = true, DownIdle = true;
    bool CarMoving = false;
    std::array<bool, kFloors> StoppedAt{true, false, false, false};
    std::array<bool, kTravelMarks> TravelMarks{};
    std::array<bool, kFloors> DoorsClosed{true, true, true, true};
    std::array<bool, kFloors> DoorsOpen{};
    bool OpeningDone = true, ClosingDone = true;
    std::array<bool, 4> BlockedBy{};
    bool UpArrowLit = true, DownArrowLit = false;
    std::uint32_t JitterCount = 0;
    float JitterStep = 1.0f;
};

// The car view rides this far below the car.
inline constexpr float kCameraBelowCar = 370;

class ElevatorModel {
public:
    ElevatorState State;
    std::array<Passenger, 4> Passengers = startPassengers();
    // The one-second wait before anybody boards, shared by the four.
    bool BoardingGateArmed = false, BoardingGateOpen = false;
    bool ForceFloor1 = false;
    float TurnStep = 0.25f;

    // The passengers' draws and timers.
    RandomSource random;
    std::function<void(std::size_t passenger, int ms)> startSpawnTimer;
    std::function<void()> startBoardingTimer;

    // The shadows the tick reads: VarnholtO4 as the poll last copied it,
    // VarnholtI1 as the pendant last wrote it.
    std::uint32_t O4 = 0;
    std::uint32_t I1 = kStartI1;
    // The world's shadow of VarnholtI3; every change goes out through
    // writeI3 at once, one call per change.
    std::uint32_t I3 = kStartI3;
    std::function<void(std::uint32_t)> writeI3;
    // The doors were stopped by a passenger: bit 4 is on and must go off in 3 s.
    std::function<void()> startObstructionTimer;

    // The steps of one part's visit within a tick; local is the part's own
    // matrix, whose fourth row is its translation.
    void visit(int walkNumber, Mat4 &local);
    // The obstruction pulse is over.
    void obstructionOver() { changeI3(kObstructionBit, 0); }
    // Selector position B halts a travel that runs on by itself.
    void haltRunOnTravel() { State.UpIdle = State.DownIdle = true; }
    // The first passenger appears on floor 1 after 1 s, the others after
    // 20, 40 and 60 s in a drawn order.
    void schedulePassengers();
    // A passenger's spawn timer ran out: it appears at the start point.
    void spawnPassenger(std::size_t p);
    // The boarding gate's second is over.
    void boardingGateOpens() { BoardingGateOpen = true; }
    // Draws the passenger who leaves the car at this stop.
    void PickExitingPassenger();

    // Whether an arrow part is lit: up arrows show the last travel up.
    bool arrowLit(int walkNumber) const;

    // The floor (0 to 3) whose level the car stands at exactly, or -1.
    int floorAtCar() const;
    bool allDoorsClosed() const;

private:
    void carStep(Mat4 &car);
    void upTravel(float &y);
    void downTravel(float &y);
    void doorOpening(int walkNumber, Mat4 &local);
    void doorClosing(int walkNumber, Mat4 &local);
    void jitter(Mat4 &part);
    void passengerSteps(int walkNumber, Mat4 &local);
    void rootStep(std::size_t p, Mat4 &root);
    void swingStep(std::size_t p, int slot, Mat4 &frame);
    void approach(std::size_t p, Mat4 &root);
    void board(std::size_t p, Mat4 &root);
    void ride(std::size_t p);
    void exitTurn(std::size_t p, Mat4 &root);
    void walkOut(std::size_t p, Mat4 &root);
    void returnStep(std::size_t p, Mat4 &root);
    // Turns the passenger by degrees, its root about its own y.
    void turn(std::size_t p, Mat4 &root, float degrees, bool mirrored = false);
    void startWalking(std::size_t p, bool fast);
    bool othersExiting(std::size_t p) const;
    bool atStoppedFloor(const Passenger &q) const;
    // Clears then sets bits of VarnholtI3 and writes the word once.
    void changeI3(std::uint32_t clear, std::uint32_t set);
};

} // namespace worlds::elevator
