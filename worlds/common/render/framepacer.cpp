#include "worlds/common/render/framepacer.h"

#include "platform/clock/clock.h"

#include <algorithm>
#include <cmath>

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
    const int wait = interval();
    if (!m_drawnOnce || since >= std::uint32_t(wait))
        emit due();
    else
        m_timer.start(wait - int(since));
}

int FramePacer::interval() const
{
    return std::max(kMinFrameMs, int(std::ceil(m_cost / kDrawShare - 1e-6)));
}

void FramePacer::drawn(double costMs)
{
    // One costly frame (the first, a resize) counts for a quarter.
    m_cost = m_drawnOnce ? 0.75 * m_cost + 0.25 * costMs : costMs;
    m_timer.stop();
    m_last = platform::clock().ticks();
    m_drawnOnce = true;
    m_pending = false;
}

} // namespace worlds
