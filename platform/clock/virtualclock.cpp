/*
 * Keeps time as m_start plus a 64-bit m_elapsed: ticks() wraps at 2^32, while timers are due by
 * the elapsed time. advance() steps through the due timers with nextDue() and fireVirtual(), then
 * emits advanced().
 */
#include "platform/clock/virtualclock.h"

#include "platform/clock/ticktimer.h"

#include <algorithm>

namespace platform {

VirtualClock::VirtualClock(std::uint32_t start) : m_previous(setClock(this)), m_start(start) {}

VirtualClock::~VirtualClock()
{
    // Timers still running on this time stop with it.
    for (const QPointer<TickTimer> &timer : std::as_const(m_timers))
        if (timer)
            timer->m_virtual = nullptr;
    // A clock installed over this one meanwhile stays in force.
    if (&clock() == this)
        setClock(m_previous);
}

std::uint32_t VirtualClock::ticks() const
{
    return std::uint32_t(m_start + m_elapsed);
}

void VirtualClock::setTicks(std::uint32_t ticks)
{
    // Shifts the start and not the elapsed time, so no due time moves: with 300 elapsed, setting
    // 100 makes m_start 4294967096, and ticks() gives 100.
    m_start = std::uint32_t(ticks - std::uint32_t(m_elapsed));
    emit advanced();
}

std::int64_t VirtualClock::untilNextTimer() const
{
    const TickTimer *timer = nextDue(UINT64_MAX);
    return timer ? std::int64_t(timer->m_due - m_elapsed) : -1;
}

TickTimer *VirtualClock::nextDue(std::uint64_t limit) const
{
    TickTimer *next = nullptr;
    // Of timers due at the same time, the strict comparison picks the one earliest in the list.
    for (const QPointer<TickTimer> &timer : m_timers)
        if (timer && timer->m_due <= limit && (!next || timer->m_due < next->m_due))
            next = timer;
    return next;
}

void VirtualClock::advance(std::uint32_t ms)
{
    const std::uint64_t target = m_elapsed + ms;
    // A handler may start, stop or delete timers: look for the next one anew
    // after every firing.
    while (TickTimer *timer = nextDue(target)) {
        m_elapsed = std::max(m_elapsed, timer->m_due);
        timer->fireVirtual();
    }
    m_elapsed = target;
    m_timers.removeAll(nullptr);
    emit advanced();
}

void VirtualClock::addTimer(TickTimer *timer)
{
    if (!m_timers.contains(timer))
        m_timers.append(timer);
}

void VirtualClock::removeTimer(TickTimer *timer)
{
    m_timers.removeAll(timer);
}

} // namespace platform
