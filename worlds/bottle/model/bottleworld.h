#pragma once
// The bottling line world without its windows: the shell's words and poll,
// the line, the Teach Pendant's START, STOP and selector, the counter rows
// of its display and the Camera Control's state. The windows route clicks
// here and draw what it holds.

#include "worlds/bottle/model/bottleline.h"
#include "worlds/bottle/model/pendantlayout.h"

#include "worlds/common/core/camera.h"
#include "worlds/common/core/holds.h"
#include "worlds/common/core/worldshell.h"

#include <QObject>

namespace worlds::bottle {

// "Bottle", bit 10 of VarnholtZZ (0x400), polled every 0.4 s.
const WorldSpec &bottleSpec();

// The bottling line's camera presets and slider.
const CameraWorld &bottleCamera();

class BottleWorld : public QObject {
    Q_OBJECT
public:
    static constexpr int kButtonHoldMs = 3000;
    // VarnholtI1 at start: STOP released, selector at A.
    static constexpr std::int32_t kStartI1 = 5;

    explicit BottleWorld(std::string wordPrefix = {}, QObject *parent = nullptr);

    WorldShell &shell() { return m_shell; }
    WorldWords &words() { return m_shell.words(); }
    BottleLine &line() { return m_line; }
    const BottleLine &line() const { return m_line; }
    CameraControl &camera() { return m_camera; }
    const CounterDigits &counters() const { return m_counters; }
    std::uint32_t i1() { return std::uint32_t(m_shell.words().shadowInt(shared::WordId::I1)); }
    std::uint32_t o2() { return std::uint32_t(m_shell.words().shadowInt(shared::WordId::O2)); }

    void pressStart();
    void pressStop();
    void selectMode(Selector position);

signals:
    // A poll ran: the pendant shows the new counters and lamp.
    void polled();

private:
    void onPoll();

    WorldShell m_shell;
    BottleLine m_line;
    CameraControl m_camera;
    ButtonHold m_start;
    ButtonHold m_stop;
    CounterDigits m_counters{};
};

} // namespace worlds::bottle
