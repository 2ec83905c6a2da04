/*
 * Runs each start either on a QTimer or in the list of the virtual clock in force at that moment.
 * A non-null m_virtual tells which, and both paths end in timeout().
 */
#include "platform/clock/ticktimer.h"

#include "platform/clock/virtualclock.h"

#include <algorithm>

namespace platform {

TickTimer::TickTimer(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Read again here, as the flag may have changed since start() copied it into m_timer.
        if (m_singleShot)
            m_timer.stop();
        emit timeout();
    });
}

TickTimer::~TickTimer()
{
    if (m_virtual)
        m_virtual->removeTimer(this);
}

void TickTimer::setInterval(int ms)
{
    m_interval = std::max(0, ms);
    if (isActive())
        start();
}

bool TickTimer::isActive() const
{
    return m_virtual ? true : m_timer.isActive();
}

void TickTimer::start(int ms)
{
    m_interval = std::max(0, ms);
    start();
}

void TickTimer::start()
{
    stop();
    if (VirtualClock *virtualClock = clock().asVirtual()) {
        m_virtual = virtualClock;
        // A zero interval still has to let virtual time pass between firings.
        m_due = virtualClock->m_elapsed + std::uint64_t(std::max(1, m_interval));
        virtualClock->addTimer(this);
        return;
    }
    m_timer.setSingleShot(m_singleShot);
    m_timer.start(m_interval);
}

void TickTimer::stop()
{
    m_timer.stop();
    if (m_virtual) {
        m_virtual->removeTimer(this);
        m_virtual = nullptr;
    }
}

void TickTimer::fireVirtual()
{
    if (m_singleShot) {
        // Leaves the clock before emitting, so a handler finds the timer inactive and may start it
        // again.
        m_virtual->removeTimer(this);
        m_virtual = nullptr;
    } else {
        // Counts from the last due time: an interval of 50 fires at 50, 100, 150.
        m_due += std::uint64_t(std::max(1, m_interval));
    }
    emit timeout();
}

} // namespace platform
