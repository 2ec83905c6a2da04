#pragma once
// Waits that let time pass on the window thread while it keeps handling its
// messages (menus, timers, repaints all run inside them), and a count of the
// waits and message-handling loops running, so that code which must not run
// re-entered (resetting or opening a project) can refuse from inside one.

#include <cstdint>

namespace platform {

// Returns once ms milliseconds have passed by the clock in force, handling
// the window thread's events meanwhile in a nested event loop (never a busy
// spin). Under a virtual clock that advances when idle, the time moves on as
// soon as nothing else is pending, firing the timers due on the way. Inside
// a BusyAnswer (platform/clock/busyanswer.h: an open) the student's input is
// held for after it, as the open's own answers hold it.
void waitMs(std::uint32_t ms);

// How many waits (and other loops that handle messages while their caller
// waits, such as the scan) are running on the window thread.
int waitDepth();
bool insideWait();

// Counts one such loop for its lifetime.
class WaitGuard {
public:
    WaitGuard();
    ~WaitGuard();
    WaitGuard(const WaitGuard &) = delete;
    WaitGuard &operator=(const WaitGuard &) = delete;
};

} // namespace platform
