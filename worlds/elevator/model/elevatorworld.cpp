/*
 * Joins the lift's model to the shared words, the timers, the pendant and the camera. The
 * constructor hands the model its callbacks for writing I3, starting timers and drawing random
 * numbers, then puts the start inputs in the words and in the model alike. After start, each tick
 * copies the O4 and I1 shadows into the model, walks the numbered parts through it and lets the
 * car view follow. Pendant clicks go the other way, into I1, and reach the model at the next tick.
 * Once the shell has ended, ticks, clicks and writes do nothing.
 */
#include "worlds/elevator/model/elevatorworld.h"

#include "worlds/elevator/model/pendantlayout.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace worlds::elevator {

using shared::WordId;

const WorldSpec &elevatorSpec()
{
    static const WorldSpec spec{
        "Elevator",
        "Elevator",
        0x200,
        100,
        {WordId::I1, WordId::I3, WordId::O2, WordId::O4, WordId::ZZ},
        {WordId::I1, WordId::I3},
        {WordId::O2, WordId::O4},
        500, // the elevator's panels wait half a second
    };
    return spec;
}

namespace {

// The slider draws the eye back and to the side in the four outer views;
// in the car view it swings the look-at point from -90 to +87 degrees.
void elevatorSlider(CameraState &s)
{
    const int k = s.slider;
    if (s.view == 'c') {
        // Three degrees per slider step: 27 gives -90, 57 gives 0 and 86 gives 87. At 57 the sine
        // is 0, so the look-at point is x 12, z 0, the same as the car view's preset.
        const float a = float(double(3 * (k - 27) - 90) * 3.1415927 / 180.0);
        const float sine = std::sin(a);
        s.lookAt.x = 310 * sine + 12;
        s.lookAt.z = 310 * sine * sine;
        return;
    }
    // At slider 77 this gives x = min(25, 12) = 12 and z = -220, the outer views' preset; at 27 it
    // gives -1225 and -1220, the start camera's eye. The three must be changed together.
    s.eye.x = float(std::min(25 * (k - 76), 12));
    s.eye.z = float(20 * (k - 88));
    if (s.view == 't')
        s.lookAt.y = std::min(54 + 7.3469f * float(k - 27), 414.0f);
    else if (s.view == 'b')
        s.lookAt.y = k < 77 ? float(-22 - 8 * (k - 27)) : -422.0f;
}

} // namespace

const CameraWorld &elevatorCamera()
{
    // The car view's height is the car's: followCar puts it at every tick.
    static const CameraWorld world{
        {{
            {'c', {12, -392, 310}, {12, -367, 0}, 57},
            {'t', {12, 414, -220}, {12, 414, 0}, 77},
            {'b', {12, -422, -220}, {12, -422, 0}, 77},
            {'l', {12, 135, -220}, {12, 135, 0}, 77},
            {'r', {12, -143, -220}, {12, -143, 0}, 77},
        }},
        't',
        &elevatorSlider,
    };
    return world;
}

CameraState elevatorStartCamera()
{
    CameraState s;
    s.eye = {-1225, 414, -1220};
    s.lookAt = {12, 54, 10};
    s.view = 't';
    s.slider = s.sliderLastX = 27;
    return s;
}

const std::vector<int> &elevatorWalkNumbers()
{
    static const std::vector<int> numbers = [] {
        std::vector<int> n{int(PartId::Car), int(PartId::Jitter)};
        for (int f = 0; f < kFloors; ++f) {
            n.push_back(kHallLeftLeaf[std::size_t(f)]);
            n.push_back(kHallRightLeaf[std::size_t(f)]);
        }
        n.push_back(int(PartId::CarLeftLeaf));
        n.push_back(int(PartId::CarRightLeaf));
        n.insert(n.end(), kUpArrows.begin(), kUpArrows.end());
        n.insert(n.end(), kDownArrows.begin(), kDownArrows.end());
        for (const PassengerFrames &p : kPassengerFrames) {
            n.push_back(p.root);
            n.insert(n.end(), p.swing.begin(), p.swing.end());
        }
        // The model relies on rising order, with the car before the doors. Sorting does not drop
        // duplicates: a number listed twice would take its steps twice in a tick.
        std::sort(n.begin(), n.end());
        return n;
    }();
    return numbers;
}

WalkFrames elevatorStartFrames()
{
    // Indexed directly by walk number, so the size is the largest number plus one: 774 gives 775
    // entries, most of them unused.
    WalkFrames frames(std::size_t(elevatorWalkNumbers().back() + 1));
    frames[std::size_t(PartId::Car)].m[3][1] = kFloorLevels[0];
    for (int f = 0; f < kFloors; ++f) {
        // Must equal the model's shut position of 13, from which it measures the leaves' travel.
        frames[std::size_t(kHallLeftLeaf[std::size_t(f)])].m[3][0] = -13;
        frames[std::size_t(kHallRightLeaf[std::size_t(f)])].m[3][0] = 13;
    }
    frames[std::size_t(PartId::CarLeftLeaf)].m[3][0] = -13;
    frames[std::size_t(PartId::CarRightLeaf)].m[3][0] = 13;
    for (std::size_t p = 0; p < kPassengerFrames.size(); ++p) {
        Mat4 &root = frames[std::size_t(kPassengerFrames[p].root)];
        root.m[3] = {kPassengerRestX[p], kFloorLevels[0] + heightAboveCar(p), kPassengerRestZ, 1};
        // Slot 0, the body sway, gets no rest pose here and keeps its default matrix.
        for (int slot = 1; slot <= 4; ++slot)
            frames[std::size_t(kPassengerFrames[p].swing[std::size_t(slot)])] = restPose(p, slot);
    }
    return frames;
}

ElevatorWorld::ElevatorWorld(std::string wordPrefix, QObject *parent)
    : QObject(parent),
      m_shell(elevatorSpec(), std::move(wordPrefix)),
      m_camera(elevatorCamera()),
      m_frames(elevatorStartFrames())
{
    m_camera.setState(elevatorStartCamera());
    m_walk = [this](const Visit &visit) {
        for (int n : elevatorWalkNumbers())
            visit(n, m_frames[std::size_t(n)]);
    };
    m_model.writeI3 = [this](std::uint32_t i3) {
        if (!m_shell.hasEnded())
            words().writeInt(WordId::I3, std::int32_t(i3));
    };
    m_obstruction.setSingleShot(true);
    m_obstruction.setInterval(kObstructionMs);
    m_model.startObstructionTimer = [this] { m_obstruction.start(); };
    connect(&m_obstruction, &platform::TickTimer::timeout, this, [this] { m_model.obstructionOver(); });
    m_boarding.setSingleShot(true);
    m_boarding.setInterval(kBoardingMs);
    m_model.startBoardingTimer = [this] { m_boarding.start(); };
    connect(&m_boarding, &platform::TickTimer::timeout, this, [this] { m_model.boardingGateOpens(); });
    for (std::size_t p = 0; p < m_spawn.size(); ++p) {
        m_spawn[p].setSingleShot(true);
        connect(&m_spawn[p], &platform::TickTimer::timeout, this, [this, p] { m_model.spawnPassenger(p); });
    }
    m_model.startSpawnTimer = [this](std::size_t p, int ms) {
        m_spawn[p].setInterval(ms);
        m_spawn[p].start();
    };
    // The shared pointer lets a const callable advance the engine, and copies of the callable draw
    // from one sequence instead of repeating each other.
    m_model.random = [engine = std::make_shared<std::mt19937>(std::random_device{}())] {
        return std::uint32_t((*engine)());
    };

    for (const PendantButton &b : kPendantButtons) {
        if (b.action == ButtonAction::Selector) {
            // The empty entry keeps m_holds in step with kPendantButtons, so pressButton can use
            // one index for both.
            m_holds.push_back(nullptr);
            continue;
        }
        // A SetBit button writes 1 while held and 0 afterwards; the other momentary buttons write
        // 0 and then 1.
        const bool heldValue = b.action == ButtonAction::SetBit;
        m_holds.push_back(std::make_unique<ButtonHold>(
            b.holdMs, [this, b, heldValue] { writeI1Bit(b.bit, heldValue); },
            [this, b, heldValue] { writeI1Bit(b.bit, !heldValue); }));
    }

    m_shell.onPoll = [this] { emit polled(); };
    // Nothing may write to the words after the way out zeroed them.
    connect(&m_shell, &WorldShell::ended, this, [this] {
        // Pending releases and timeouts would otherwise fire after the end; selector entries are
        // null and are skipped.
        for (auto &hold : m_holds)
            if (hold)
                hold->cancel();
        m_obstruction.stop();
        m_boarding.stop();
        for (auto &t : m_spawn)
            t.stop();
    });

    words().writeInt(WordId::I1, std::int32_t(kStartI1));
    words().writeInt(WordId::I3, std::int32_t(kStartI3));
    // The model never reads I3 back from the words, so its copy must start equal to them, or the
    // first change would publish wrong bits.
    m_model.I1 = kStartI1;
    m_model.I3 = kStartI3;
}

void ElevatorWorld::start()
{
    m_shell.startPolling();
    m_model.schedulePassengers();
}

void ElevatorWorld::writeI1Bit(int bit, bool on)
{
    if (m_shell.hasEnded())
        return;
    words().writeBit(WordId::I1, bit, on);
    emit inputsChanged();
}

void ElevatorWorld::tick()
{
    if (m_shell.hasEnded())
        return;
    // Taken once per tick, so all parts act on the same commands even if a word changes during the
    // walk.
    m_model.O4 = std::uint32_t(words().shadowInt(WordId::O4));
    m_model.I1 = std::uint32_t(words().shadowInt(WordId::I1));
    m_walk([this](int n, Mat4 &local) { m_model.visit(n, local); });
    // Comes after the walk, because the car's visit sets the camera level.
    followCar();
}

void ElevatorWorld::followCar()
{
    CameraState s = m_camera.state();
    if (s.view != 'c')
        return;
    // With the car at -22 the eye is at -392 and the look-at point at -367, as in the view's
    // preset.
    s.eye.y = m_model.State.CameraCarLevel;
    s.lookAt.y = m_model.State.CameraCarLevel + 25;
    m_camera.setState(s);
}

void ElevatorWorld::pressButton(std::size_t index)
{
    if (index >= kPendantButtons.size() || m_shell.hasEnded())
        return;
    const PendantButton &b = kPendantButtons[index];
    if (b.action != ButtonAction::Selector) {
        m_holds[index]->pressNow();
        return;
    }
    const auto i1 = std::uint32_t(words().shadowInt(WordId::I1));
    // One write replaces the old position with the new, so no reader finds two positions or none
    // in between.
    words().writeInt(WordId::I1, std::int32_t((i1 & ~kSelectorBits) | (1u << b.bit)));
    // Bit 13 is position B. Only a latched travel ends here; a command that is still on keeps the
    // car moving.
    if (b.bit == 13)
        m_model.haltRunOnTravel();
    emit inputsChanged();
}

bool ElevatorWorld::shows(shared::WordId word, int bit, bool whenSet)
{
    // Made unsigned before the shift, so bit 31 is tested like the others.
    const auto value = std::uint32_t(words().shadowInt(word));
    return (((value >> bit) & 1u) != 0) == whenSet;
}

} // namespace worlds::elevator
