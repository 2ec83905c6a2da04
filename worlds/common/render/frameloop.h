#pragma once
// The scene's heartbeat: frames as often as the timer comes, each running
// as many fixed frame steps as the time since the last frame holds, so the
// scene's parts keep their pace however fast the machine draws.

#include "worlds/common/core/fixedstep.h"

#include "platform/clock/ticktimer.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace worlds {

class FrameLoop : public QObject {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 10;

    explicit FrameLoop(std::function<void()> step, QObject *parent = nullptr);
    // A world whose motion is counted in steps of its own length.
    FrameLoop(std::function<void()> step, FixedStepper::Duration stepLength, QObject *parent = nullptr);

    void start();
    void stop() { m_timer.stop(); }

signals:
    // After a frame that ran at least one step: the view redraws.
    void stepped();

private:
    void frame();

    FixedStepper m_stepper;
    platform::TickTimer m_timer;
    std::uint32_t m_last = 0;
};

} // namespace worlds
