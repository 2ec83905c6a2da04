#pragma once
// The door world without its windows: the shell's words and poll, the
// door model, the pendant's three push buttons and the Camera Control with
// the door's views. The windows route clicks here and draw what it holds;
// the scene's frame step calls updatePart for the numbered parts.

#include "worlds/door/model/doormodel.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/core/holds.h"
#include "worlds/common/core/worldshell.h"

#include "platform/clock/ticktimer.h"

#include <QObject>

namespace worlds::door {

// "Door", bit 0x10 of VarnholtZZ (world 4), polled every 0.1 s.
const WorldSpec &doorSpec();

// The door's five views; the centre one rides with the car.
const CameraWorld &doorCamera();

enum class DoorButton { Open, Close, Stop };

class DoorWorld : public QObject {
    Q_OBJECT
public:
    static constexpr int kButtonHoldMs = 3000;

    explicit DoorWorld(std::string wordPrefix = {}, QObject *parent = nullptr);

    WorldShell &shell() { return m_shell; }
    WorldWords &words() { return m_shell.words(); }
    DoorModel &model() { return m_model; }
    const DoorModel &model() const { return m_model; }
    CameraControl &camera() { return m_camera; }
    bool isHeld(DoorButton button) const { return hold(button).isHeld(); }

    // How long after the window was sized the panels are made again.
    static constexpr int kPanelsDelayMs = 200;

    // The panels exist, at the start and again after every resize:
    // VarnholtI1 := 0, which lets every push button go and clears both
    // limit switches whatever the door's position, until the door's next
    // travel end sets them again.
    void panelsCreated();
    // The window was sized: the panels are made again kPanelsDelayMs after
    // the last size change, and with them VarnholtI1 := 0.
    void windowResized();

    // A push button: its bit of VarnholtI1 for 3 s.
    void press(DoorButton button);

    // Whether the controller's output lights the lamp of this VarnholtO2 bit.
    bool lampOn(int bit) const { return (m_o2 & (1u << bit)) != 0; }

    // One frame step of a numbered part; the car's camera follows the car
    // while the centre view is chosen.
    void updatePart(int walkNumber, Mat4 &m);
    // One frame step over frames indexed by walk number.
    void frameStep(WalkFrames &frames);

signals:
    // A poll ran: the pendant shows the lamps anew.
    void polled();

private:
    ButtonHold &hold(DoorButton button) { return *m_holds[std::size_t(button)]; }
    const ButtonHold &hold(DoorButton button) const { return *m_holds[std::size_t(button)]; }

    WorldShell m_shell;
    DoorModel m_model;
    CameraControl m_camera;
    std::array<std::unique_ptr<ButtonHold>, 3> m_holds;
    platform::TickTimer m_panelsTimer;
    std::uint32_t m_o2 = 0; // VarnholtO2 as the last poll read it
};

} // namespace worlds::door
