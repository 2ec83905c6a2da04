#pragma once
// The elevator world without its windows: the shell's words and poll, the
// lift's model and its tick, the Teach Pendant's buttons and selector, the
// obstruction pulse and the camera. The windows route clicks here and draw
// what it holds; the scene, when there is one, supplies the walk.

#include "worlds/elevator/model/elevatormodel.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/core/holds.h"
#include "worlds/common/core/worldshell.h"

#include "platform/clock/ticktimer.h"

#include <QObject>

#include <memory>
#include <vector>

namespace worlds::elevator {

// "Elevator", bit 9 of VarnholtZZ, polled every 0.1 s.
const WorldSpec &elevatorSpec();

// The Camera Control's five views and its slider.
const CameraWorld &elevatorCamera();
// Where the camera starts: far out to the front left, looking at the shaft's foot.
CameraState elevatorStartCamera();

// Every numbered part, in the order a tick visits them.
const std::vector<int> &elevatorWalkNumbers();
// The numbered parts' own matrices as the lift stands at start: the car at
// floor 1, every door leaf shut.
WalkFrames elevatorStartFrames();

class ElevatorWorld : public QObject {
    Q_OBJECT
public:
    static constexpr int kObstructionMs = 3000;
    static constexpr int kBoardingMs = 1000;

    using Visit = std::function<void(int walkNumber, Mat4 &local)>;
    // One pass over the numbered parts in walk order, calling visit for each.
    using Walk = std::function<void(const Visit &visit)>;

    // Opens the words and writes the start inputs (STOP released, selector
    // A; doors shut, floor 1 zone), whatever the words held before.
    explicit ElevatorWorld(std::string wordPrefix = {}, QObject *parent = nullptr);

    WorldShell &shell() { return m_shell; }
    WorldWords &words() { return m_shell.words(); }
    ElevatorModel &model() { return m_model; }
    const ElevatorModel &model() const { return m_model; }
    CameraControl &camera() { return m_camera; }
    // The parts' matrices the tick changes when no scene gives the walk.
    WalkFrames &frames() { return m_frames; }

    // The scene's walk replaces the world's own over frames().
    void setWalk(Walk walk) { m_walk = std::move(walk); }

    // Polling starts and the passengers are scheduled.
    void start();
    // The passengers' random numbers; by default an engine seeded at run time.
    void setRandomSource(RandomSource random) { m_model.random = std::move(random); }

    // One tick: the model takes the words' shadows and visits every part.
    void tick();

    // A click on pendant button index (kPendantButtons).
    void pressButton(std::size_t index);

    // The car view rides with the car.
    void followCar();

    // Whether a lamp surface with this rule shows now.
    bool shows(shared::WordId word, int bit, bool whenSet);

signals:
    // A poll ran: the pendant shows the new lamps.
    void polled();
    // The pendant's own inputs changed (a button or the selector).
    void inputsChanged();

private:
    void writeI1Bit(int bit, bool on);

    WorldShell m_shell;
    ElevatorModel m_model;
    CameraControl m_camera;
    WalkFrames m_frames;
    Walk m_walk;
    std::vector<std::unique_ptr<ButtonHold>> m_holds; // one per momentary button, by index
    platform::TickTimer m_obstruction;
    platform::TickTimer m_boarding;
    std::array<platform::TickTimer, 4> m_spawn;
};

} // namespace worlds::elevator
