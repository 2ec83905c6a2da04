/*
 * Runs a button's press at once and its release from a timer, and repeats an arrow's change
 * through the same path as its first press. Cancelling a hold stops its timers; disarming an arrow
 * only clears a flag that the timeout checks.
 */
#include "worlds/common/core/holds.h"

namespace worlds {

ButtonHold::ButtonHold(int holdMs, std::function<void()> press, std::function<void()> release, QObject *parent)
    : QObject(parent), m_holdMs(holdMs), m_press(std::move(press)), m_release(std::move(release))
{
}

void ButtonHold::pressNow()
{
    m_press();
    m_held = true;
    platform::TickTimer *timer = nullptr;
    // An idle timer is reused, so the list grows only to the largest number of overlapping
    // presses.
    for (const auto &t : m_timers)
        if (!t->isActive()) {
            timer = t.get();
            break;
        }
    if (!timer) {
        m_timers.push_back(std::make_unique<platform::TickTimer>());
        timer = m_timers.back().get();
        timer->setSingleShot(true);
        timer->setInterval(m_holdMs);
        connect(timer, &platform::TickTimer::timeout, this, &ButtonHold::fired);
    }
    timer->start();
}

void ButtonHold::fired()
{
    m_held = false;
    m_release();
}

void ButtonHold::cancel()
{
    for (const auto &t : m_timers)
        t->stop();
    m_held = false;
}

ArrowRepeat::ArrowRepeat(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kRepeatMs);
    connect(&m_timer, &platform::TickTimer::timeout, this, &ArrowRepeat::repeat);
}

void ArrowRepeat::press(std::function<void(int step)> change)
{
    m_change = std::move(change);
    // A repeat arrives here still armed, so one held press changes by 1, 5, 5.
    m_change(m_armed ? kRepeatStep : kFirstStep);
    m_armed = true;
    m_timer.start();
}

void ArrowRepeat::repeat()
{
    if (m_armed && m_change)
        press(m_change);
}

} // namespace worlds
