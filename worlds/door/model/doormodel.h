#pragma once
// The door world's process: a sectional door of four panels running in
// vertical, curved and ceiling tracks, two limit switches whose arms the
// bottom panel turns, and a car that drives into the garage once the door
// has opened. Everything counts fixed frame steps (4.5 ms each), so a full
// travel of 1691 steps takes about 7.6 s on any machine and at any window
// size. The parts are updated by their number in the frame walk, in that
// order: the panels decide the arms' and the car's work of the same step.

#include "worlds/common/core/camera.h"
#include "worlds/common/core/frames.h"

#include <array>
#include <cstdint>
#include <functional>

namespace worlds::door {

// The moving parts by their number in the frame walk.
enum class PartId : int {
    Panel1 = 122, // top
    Panel2 = 123,
    Panel3 = 124,
    Panel4 = 125, // bottom; it works the limit switches and ends a travel
    OpenArm = 129,
    ClosedArm = 135,
    OpenArmPair = 145,
    ClosedArmPair = 151,
    Car = 156,
    Wheel1 = 159,
    Wheel2 = 160,
    Wheel3 = 161,
    Wheel4 = 162,
    Steering = 163,
    Antenna = 164, // rises out of the car while it drives
};

// Every numbered part in walk order.
inline constexpr std::array<PartId, 15> kParts{
    PartId::Panel1,        PartId::Panel2,        PartId::Panel3, PartId::Panel4, PartId::OpenArm,
    PartId::ClosedArm,     PartId::OpenArmPair,   PartId::ClosedArmPair,          PartId::Car,
    PartId::Wheel1,        PartId::Wheel2,        PartId::Wheel3, PartId::Wheel4, PartId::Steering,
    PartId::Antenna,
};
inline constexpr int kLastPart = int(PartId::Antenna);

// VarnholtI1 bits.
inline constexpr int kOpenButtonBit = 0;
inline constexpr int kCloseButtonBit = 1;
inline constexpr int kStopButtonBit = 2;
inline constexpr int kNotOpenBit = 3; // 0 when the door is fully open
inline constexpr int kClosedBit = 4;  // 1 when the door is fully closed
// VarnholtO2 bits.
inline constexpr int kOpenCommandBit = 0;
inline constexpr int kCloseCommandBit = 1; // wins over the open command
inline constexpr int kAjarLampBit = 2;
inline constexpr int kOpenLampBit = 3;
inline constexpr int kShutLampBit = 4;

// The door's travel in panel units per step. Each panel has its own curve
// marks and sideways step, since the panels enter the curve one after the
// other and the vertical track leans in towards the ceiling.
struct DoorTravel {
    float v;                  // step length along the track
    std::array<float, 4> w;   // sideways step on the vertical track
    std::array<float, 4> a;   // curve start (counter value)
    std::array<float, 4> b;   // curve end
    float L;                  // travel length: counters 0 (open) to L (closed)
};
inline constexpr DoorTravel kTravel{
    0.2f, {0.0138f, 0.00316f, 0.0019f, 0.0012f}, {976, 662, 348, 34}, {1605, 1291, 977, 663}, 1691};

// The car's drive: step length along its own z, and the step marks of the
// straight run, the turn, the straight run, the turn back and the last run.
inline constexpr float kCarStep = -0.022f;
inline constexpr std::array<float, 5> kCarMarks{600, 800, 1400, 1600, 2950};

// The panels' places (translation y, z of a panel's own matrix), top first.
inline constexpr std::array<std::array<float, 2>, 4> kOpenPlaces{{{306, 820}, {306, 880}, {306, 940}, {306, 1000}}};
inline constexpr std::array<std::array<float, 2>, 4> kClosedPlaces{{{214, 1084}, {154, 1084}, {94, 1084}, {34, 1084}}};

// A panel's own matrix at its open place: lying face down under the
// ceiling, its own z pointing back into the garage.
Mat4 panelOpenMatrix(int panel);
// The car's own matrix where every drive starts: scaled up from its model,
// turned so its own -z (its front) points along the parent's -x.
Mat4 carStartMatrix();

class DoorModel {
public:
    // The motor commands as the last poll saw them; the model clears the
    // one whose travel ended.
    bool DoorOpening = false;
    bool DoorClosing = false;
    // Set while the Camera Control's centre view is chosen.
    bool CameraFollowsCar = false;
    // Where the car's camera is, written at each step while it follows.
    Vec3 CameraEye{};

    // Panel counters, stepped together; 0 or below is the open end.
    std::array<float, 4> k{};
    // The limit switch arms' pending turns; the open-end arm starts pressed.
    bool openPress = true, openRelease = false, closedPress = false, closedRelease = false;

    bool CarDriving = true;
    bool CarBack = false;
    float p = 0; // the car's step count in its drive
    float h = 0; // the car's heading, radians
    bool steerLeft = false, steerRight = false;
    Mat4 savedStart = carStartMatrix();
    int riseCount = 0;

    // Writes one bit of VarnholtI1; the other bits stay.
    std::function<void(int bit, bool on)> writeInput;

    bool fullyOpen() const { return k[0] <= 0; }
    bool fullyClosed() const { return k[0] >= kTravel.L; }

    // The 0.1 s poll of VarnholtO2: starts, continues or ends a travel and
    // turns the limit bit of the end being left. A command towards the end
    // the door already stands at changes nothing.
    void OnPollTimer(std::uint32_t o2);

    // One frame step of the part with this walk number: folds its motion
    // into its own matrix m. Called for the parts in walk order.
    void updatePart(int walkNumber, Mat4 &m);

private:
    void stepPanelOpening(int panel, Mat4 &m);
    void stepPanelClosing(int panel, Mat4 &m);
    void stepArm(bool pair, bool &press, bool &release, Mat4 &m);
    void stepCar(Mat4 &m);
    void writeBit(int bit, bool on) const;
};

// Frames indexed by walk number (up to the last part) with the parts'
// start matrices: the panels at their open places, the car at its start;
// the other parts as their own matrices start in the scene (unit here).
WalkFrames startFrames();

// One frame step over frames indexed by walk number, the parts in walk order.
void StepDoor(DoorModel &model, WalkFrames &frames);

} // namespace worlds::door
