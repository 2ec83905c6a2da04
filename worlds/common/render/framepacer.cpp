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

namespace {

// Whether tick a comes before tick b, the tick count wrapping.
bool before(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) < 0; }

} // namespace

void FramePacer::request()
{
    if (m_pending)
        return;
    m_pending = true;
    const std::uint32_t now = platform::clock().ticks();
    m_dueKnown = true;
    if (!m_begunOnce) {
        m_dueAt = now;
        emit due();
        return;
    }
    // A full interval after the last frame's slot, never sooner than the
    // least time after the frame itself began.
    const std::uint32_t bySlot = m_slot + std::uint32_t(interval());
    const std::uint32_t byFrame = m_begun + std::uint32_t(kMinFrameMs);
    const std::uint32_t allowed = before(bySlot, byFrame) ? byFrame : bySlot;
    if (!before(now, allowed)) {
        m_dueAt = now;
        emit due();
    } else {
        m_dueAt = allowed;
        m_timer.start(int(allowed - now));
    }
}

int FramePacer::interval() const
{
    // A frame of cost c every t ms, with the steps taking b of a core
    // between frames, keeps the program within kShare when c <= (kShare - b) t.
    const double share = std::max(kShare - m_between, kLeastDrawShare);
    return std::max(kMinFrameMs, int(std::ceil(m_cost / share - 1e-6)));
}

void FramePacer::begun(double cpuMs)
{
    const std::uint32_t now = platform::clock().ticks();
    if (m_endedOnce && !m_open) {
        // What the program spent since the last frame ended: its steps.
        const std::uint32_t wall = now - m_ended;
        if (wall > 0) {
            const double between = std::clamp((cpuMs - m_endedCpu) / double(wall), 0.0, 1.0);
            m_between = 0.75 * m_between + 0.25 * between;
        }
    }
    // The frame's slot: when it was due. A frame that began late (a timer
    // that came late on a busy machine, the paint queued behind other work)
    // takes its lateness off the wait for the next, up to an interval:
    // frames then come at the pace the share allows on average, where
    // counting from each late start made every frame's lateness time no
    // frame used, and the program stayed well under its share. A frame
    // painted before it was due (an expose) counts from its start.
    std::uint32_t slot = now;
    if (m_pending && m_dueKnown && before(m_dueAt, now)) {
        const std::uint32_t credited = now - std::uint32_t(interval());
        slot = before(m_dueAt, credited) ? credited : m_dueAt;
    }
    m_slot = slot;
    m_dueKnown = false;
    m_timer.stop();
    m_begun = now;
    m_begunCpu = cpuMs;
    m_open = true;
    m_begunOnce = true;
    m_pending = false;
}

void FramePacer::ended(double cpuMs)
{
    if (!m_open)
        return;
    m_open = false;
    const double cost = std::max(0.0, cpuMs - m_begunCpu);
    if (!m_builtOnce) {
        // The view's first frame builds the shaders and the parts' buffers
        // (a software driver compiles its code for them then), once in its
        // life: counted, it would hold the frames after it back for seconds.
        m_builtOnce = true;
    } else {
        // One costly frame (a resize) counts for a quarter, and for at most
        // kMostOverAverage times the average: a frame in which the software
        // driver compiles code for a new kind of draw (the streams' first
        // pour) costs a hundred ordinary ones and says nothing of the next,
        // while frames that grow costlier keep raising the average within a
        // few frames.
        m_cost = m_drawnOnce ? 0.75 * m_cost + 0.25 * std::min(cost, kMostOverAverage * std::max(m_cost, 1.0)) : cost;
        m_drawnOnce = true;
    }
    m_ended = platform::clock().ticks();
    m_endedCpu = cpuMs;
    m_endedOnce = true;
}

} // namespace worlds
