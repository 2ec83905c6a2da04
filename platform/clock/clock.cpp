/*
 * Holds one process-wide pointer to the installed clock, which clock() reads anew on each call,
 * and does the modulo 2^32 arithmetic on tick counts.
 */
#include "platform/clock/clock.h"

#include <chrono>

namespace platform {

namespace {
Clock *g_installed = nullptr;
}

std::uint32_t ticksFromSigned(std::int32_t count)
{
    return count < 0 ? std::uint32_t(std::int64_t(count) + 4294967296LL) : std::uint32_t(count);
}

bool ticksElapsed(std::uint32_t start, std::uint32_t now, std::uint32_t span)
{
    // Unsigned subtraction carries across the wrap: start 4294967290 and now 5 give 11, so a span
    // of 10 has passed.
    return std::uint32_t(now - start) >= span;
}

std::uint32_t MonotonicClock::ticks() const
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Truncation to 32 bits is the wrap of a millisecond tick counter.
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

Clock &clock()
{
    static MonotonicClock monotonic;
    return g_installed ? *g_installed : monotonic;
}

Clock *setClock(Clock *clock)
{
    Clock *previous = g_installed;
    g_installed = clock;
    return previous;
}

} // namespace platform
