#pragma once
// A clock whose time moves only when told: tests advance it by hand, and
// the waits advance it themselves when nothing else is pending. While it
// lives it is the clock in force (it installs itself and restores the
// previous clock when it goes away).
//
// Tick timers (platform/clock/ticktimer.h) started under a virtual clock run
// on its time: advancing fires, in time order, every timer that falls due in
// the interval, with the clock standing at each timer's due time.

#include "platform/clock/clock.h"

#include <QList>
#include <QPointer>

namespace platform {

class TickTimer;

class VirtualClock final : public Clock {
    Q_OBJECT
public:
    explicit VirtualClock(std::uint32_t start = 0);
    ~VirtualClock() override;

    std::uint32_t ticks() const override;
    VirtualClock *asVirtual() override { return this; }

    // Moves the time forward by ms, firing the timers due meanwhile.
    void advance(std::uint32_t ms);
    // Sets the tick count itself (firing nothing): a test of the wrap.
    void setTicks(std::uint32_t ticks);

    // Whether a wait may move the time on by itself once the window thread
    // has nothing left to do (on by default, so code under test that waits
    // returns at once). Off, a wait returns only when the test advances.
    bool advancesWhenIdle() const { return m_advanceWhenIdle; }
    void setAdvancesWhenIdle(bool on) { m_advanceWhenIdle = on; }

    // Milliseconds until the next timer falls due; -1 without one.
    std::int64_t untilNextTimer() const;

private:
    friend class TickTimer;
    void addTimer(TickTimer *timer);
    void removeTimer(TickTimer *timer);
    TickTimer *nextDue(std::uint64_t limit) const;

    Clock *m_previous = nullptr;
    std::uint32_t m_start = 0;
    std::uint64_t m_elapsed = 0; // never wraps: timers are due by it
    bool m_advanceWhenIdle = true;
    QList<QPointer<TickTimer>> m_timers;
};

} // namespace platform
