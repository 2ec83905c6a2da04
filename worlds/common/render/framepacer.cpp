#include "worlds/common/render/framepacer.h"

#include "platform/clock/clock.h"

namespace worlds {

FramePacer::FramePacer(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &platform::TickTimer::timeout, this, &FramePacer::due);
}

void FramePacer::request()
{
    if (m_pending)
        return;
    m_pending = true;
    const std::uint32_t since = platform::clock().ticks() - m_last; // wraps like the tick count
    if (!m_drawnOnce || since >= std::uint32_t(kMinFrameMs))
        emit due();
    else
        m_timer.start(kMinFrameMs - int(since));
}

void FramePacer::drawn()
{
    m_timer.stop();
    m_last = platform::clock().ticks();
    m_drawnOnce = true;
    m_pending = false;
}

} // namespace worlds
