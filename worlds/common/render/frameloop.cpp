#include "worlds/common/render/frameloop.h"

#include "platform/clock/clock.h"

namespace worlds {

FrameLoop::FrameLoop(std::function<void()> step, QObject *parent)
    : FrameLoop(std::move(step), FixedStepper::kStep, parent)
{
}

FrameLoop::FrameLoop(std::function<void()> step, FixedStepper::Duration stepLength, QObject *parent)
    : QObject(parent), m_stepper(std::move(step), stepLength)
{
    connect(&m_timer, &platform::TickTimer::timeout, this, &FrameLoop::frame);
}

void FrameLoop::start()
{
    m_last = platform::clock().ticks();
    m_timer.start(kFrameMs);
}

void FrameLoop::frame()
{
    const std::uint32_t now = platform::clock().ticks();
    const std::uint32_t elapsedMs = now - m_last; // wraps like the tick count
    m_last = now;
    if (m_stepper.advance(std::chrono::milliseconds(elapsedMs)) > 0)
        emit stepped();
}

} // namespace worlds
