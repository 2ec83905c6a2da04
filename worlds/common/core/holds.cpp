#include "worlds/common/core/holds.h"

namespace worlds {

ButtonHold::ButtonHold(int holdMs, std::function<void()> press, std::function<void()> release, QObject *parent)
    : QObject(parent), m_press(std::move(press)), m_release(std::move(release))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(holdMs);
    connect(&m_timer, &platform::TickTimer::timeout, this, [this] { m_release(); });
}

void ButtonHold::pressNow()
{
    m_press();
    m_timer.start();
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
