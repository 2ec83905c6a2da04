#pragma once
// The millisecond tick count the simulator times itself by, and the clock
// behind it: the system's monotonic clock at run time, a virtual clock that
// tests advance by hand (platform/clock/virtualclock.h).

#include <QObject>

#include <cstdint>

namespace platform {

class VirtualClock;

// The unsigned tick count of a count read as a signed 32-bit number: a
// negative count has 2^32 added.
std::uint32_t ticksFromSigned(std::int32_t count);

// Whether span milliseconds have passed from start to now. The difference is
// taken modulo 2^32, so a tick count that wraps past 4294967295 meanwhile
// still counts right (for spans below 2^31 ms).
bool ticksElapsed(std::uint32_t start, std::uint32_t now, std::uint32_t span);

class Clock : public QObject {
    Q_OBJECT
public:
    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual std::uint32_t ticks() const = 0;
    virtual VirtualClock *asVirtual() { return nullptr; }

signals:
    // The count moved by other means than the passing of real time.
    void advanced();
};

// The system's monotonic clock: never goes back, unaffected by changes of
// the wall-clock time.
class MonotonicClock final : public Clock {
    Q_OBJECT
public:
    std::uint32_t ticks() const override;
};

// The clock in force. Never null: the monotonic clock unless one was
// installed.
Clock &clock();
// Installs a clock (nullptr restores the monotonic clock) and returns the
// previous one. The caller keeps ownership.
Clock *setClock(Clock *clock);

} // namespace platform
