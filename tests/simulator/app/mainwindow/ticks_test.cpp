/*
 * Runs the tick count and the fixed waits against a virtual clock, so spans come out exact to the
 * tick. A VirtualClock local to the test supplies the time that GetTicks and the waits read, while
 * timers handled inside a wait show that events still run during it.
 */
#include "simulator/app/mainwindow/ticks.h"

#include "platform/clock/ticktimer.h"
#include "platform/clock/virtualclock.h"
#include "platform/clock/wait.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(GetTicks, ReadsTheClockInForceAsUnsigned)
{
    // The signed count maps to the unsigned one 2^32 higher: -1294967296 + 4294967296 =
    // 3000000000.
    platform::VirtualClock clock(platform::ticksFromSigned(-1294967296));
    EXPECT_EQ(GetTicks(), 3000000000u);
    clock.setTicks(0);
    EXPECT_EQ(GetTicks(), 0u);
}

TEST(TickWaits, EachWaitsItsSpanAndHandlesTimersMeanwhile)
{
    struct Case {
        const char *name;
        void (*wait)();
        std::uint32_t span;
    };
    const Case cases[] = {
        {"Wait1000ms", Wait1000ms, 1000},
        {"Wait500ms", Wait500ms, 500},
        {"Wait100ms", Wait100ms, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts 40 ms before the count wraps.
        platform::VirtualClock clock(4294967255u);
        platform::TickTimer timer;
        timer.setSingleShot(true);
        int depthInHandler = 0;
        QObject::connect(&timer, &platform::TickTimer::timeout,
                         [&depthInHandler] { depthInHandler = platform::waitDepth(); });
        // Half the span, so the timer falls due while the wait is still running.
        timer.start(int(c.span / 2));
        c.wait();
        // Unsigned subtraction survives the wrap: after 100 ticks the count is 59, and 59 -
        // 4294967255 modulo 2^32 is 100.
        EXPECT_EQ(std::uint32_t(GetTicks() - 4294967255u), c.span);
        EXPECT_EQ(depthInHandler, 1); // the timer ran inside the wait
        EXPECT_FALSE(platform::insideWait());
    }
}

TEST(TickWaits, ReturnOnlyWhenTheWholeSpanHasPassed)
{
    platform::VirtualClock clock(1000);
    // With idle advance off, only the steps below move the time.
    clock.setAdvancesWhenIdle(false);
    std::vector<std::uint32_t> seen;
    // The outside world moves the time on in steps while the window waits.
    QTimer::singleShot(0, [&] {
        clock.advance(60);
        seen.push_back(GetTicks());
        QTimer::singleShot(0, [&] {
            clock.advance(39);
            seen.push_back(GetTicks());
            // 60 + 39 leaves the wait one tick short; this last tick completes the 100.
            QTimer::singleShot(0, [&] { clock.advance(1); });
        });
    });
    Wait100ms();
    EXPECT_EQ(seen, std::vector<std::uint32_t>({1060, 1099}));
    EXPECT_EQ(GetTicks(), 1100u);
}

} // namespace
} // namespace varnholt
