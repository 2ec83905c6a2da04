#include "worlds/door/model/doorworld.h"

#include <cmath>

namespace worlds::door {

using shared::WordId;

const WorldSpec &doorSpec()
{
    static const WorldSpec spec{
        "Door", "Door", 0x10, 100, {WordId::I1, WordId::O2, WordId::ZZ}, {WordId::I1}, {WordId::O2},
    };
    return spec;
}

namespace {

void doorSlider(CameraState &s)
{
    const int k = s.slider;
    switch (s.view) {
    case 't': s.eye.z = float(1120 - 10 * k); break;
    case 'b': s.eye.z = float(10 * k - 780); break;
    case 'l': s.eye.x = float(10 * k - 880); break;
    case 'r': s.eye.x = float(880 - 10 * k); break;
    case 'c': {
        // The centre view swings from -60 to +58 degrees about the vertical.
        const float a = float(2 * (k - 27) - 60) * 3.1415927f / 180.0f;
        s.lookAt.x = -10000.0f * std::sin(a);
        s.lookAt.z = -10000.0f * std::cos(a);
        break;
    }
    default: break;
    }
}

} // namespace

const CameraWorld &doorCamera()
{
    // The centre view's eye is the car's camera, which the next frame step
    // puts at the driver's seat; the one here is that place at the car's start.
    static const CameraWorld world{
        {{
            {'c', {-2.4f, -127.4f, 674.2f}, {0, -57, -10000}, 57},
            {'t', {40, -100, 550}, {40, -100, 0}, 57},
            {'b', {-30, -100, -210}, {-30, -100, 500}, 57},
            {'l', {-310, -80, 160}, {0, -80, 260}, 57},
            {'r', {310, -80, 160}, {0, -80, 220}, 57},
        }},
        'b',
        &doorSlider,
    };
    return world;
}

DoorWorld::DoorWorld(std::string wordPrefix, QObject *parent)
    : QObject(parent), m_shell(doorSpec(), std::move(wordPrefix)), m_camera(doorCamera())
{
    m_model.writeInput = [this](int bit, bool on) { words().writeBit(WordId::I1, bit, on); };
    const int bits[] = {kOpenButtonBit, kCloseButtonBit, kStopButtonBit};
    for (std::size_t i = 0; i < m_holds.size(); ++i) {
        const int bit = bits[i];
        // A release clears its own bit of the 32 and leaves the limit bits
        // and the other buttons as they are.
        m_holds[i] = std::make_unique<ButtonHold>(
            kButtonHoldMs, [this, bit] { words().writeBit(WordId::I1, bit, true); },
            [this, bit] { words().writeBit(WordId::I1, bit, false); });
    }
    m_shell.onPoll = [this] {
        m_o2 = std::uint32_t(words().shadowInt(WordId::O2));
        m_model.OnPollTimer(m_o2);
        emit polled();
    };
    m_panelsTimer.setSingleShot(true);
    connect(&m_panelsTimer, &platform::TickTimer::timeout, this, &DoorWorld::panelsCreated);
    // Nothing may write to the words after the way out zeroed them.
    connect(&m_shell, &WorldShell::ended, this, [this] {
        m_panelsTimer.stop();
        for (auto &h : m_holds)
            h->cancel();
        m_model.writeInput = nullptr;
    });
}

void DoorWorld::panelsCreated()
{
    if (!m_shell.hasEnded())
        words().writeInt(WordId::I1, 0);
}

void DoorWorld::windowResized()
{
    if (!m_shell.hasEnded())
        m_panelsTimer.start(kPanelsDelayMs);
}

void DoorWorld::press(DoorButton button)
{
    if (!m_shell.hasEnded())
        hold(button).pressNow();
}

void DoorWorld::updatePart(int walkNumber, Mat4 &m)
{
    m_model.CameraFollowsCar = m_camera.state().view == 'c';
    m_model.updatePart(walkNumber, m);
    if (walkNumber == int(PartId::Car) && m_model.CameraFollowsCar)
        m_camera.moveEye(m_model.CameraEye);
}

void DoorWorld::frameStep(WalkFrames &frames)
{
    for (PartId part : kParts)
        if (std::size_t(part) < frames.size())
            updatePart(int(part), frames[std::size_t(part)]);
}

} // namespace worlds::door
