#pragma once
// The door world without its windows: the shell's words and poll, the
// door model, the pendant's three push buttons and the Camera Control with
// the door's views. The windows route clicks here and draw what it holds;
// the scene's frame step calls updatePart for the numbered parts.

#include "worlds/door/model/doormodel.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/core/holds.h"
#include "worlds/common/core/worldshell.h"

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

    // The panels exist for the first time: VarnholtI1 starts at 0. Later
    // re-creations (a resize) change no word, so a closed door stays
    // reported closed and a held button stays held.
    void panelsCreated();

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
    bool m_startValuesWritten = false;
    std::uint32_t m_o2 = 0; // VarnholtO2 as the last poll read it
};

} // namespace worlds::door
