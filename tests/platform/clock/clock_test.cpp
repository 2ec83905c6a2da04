/*
 * Checks the 32-bit millisecond count, the clocks that supply it, and the timers and waits that
 * run on it. Most of the tests put a VirtualClock in force for their scope, so time moves by
 * advance() or by an idle wait and the expected counts are exact. One test measures the real clock
 * and therefore needs no virtual one in force. Several start just below 4294967296, where the
 * count wraps to 0, because spans have to come out right across that point.
 */
#include "platform/clock/clock.h"
#include "platform/clock/ticktimer.h"
#include "platform/clock/virtualclock.h"
#include "platform/clock/wait.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

TEST(Ticks, SignedCountReadsAsUnsigned)
{
    struct Case {
        std::int32_t count;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {-1294967296, 3000000000u}, {0, 0u}, {1, 1u}, {-1, 4294967295u},
        {2147483647, 2147483647u},  {INT32_MIN, 2147483648u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(ticksFromSigned(c.count), c.expected);
    }
}

// The cases hold when the unsigned difference now - start is compared with the span. From
// 4294967290 to 94 it is 100, so the span is over. From 4294967200 to 4294967295 it is 95, so it
// is not, though start + 100 would wrap to 4 and a comparison with that end would say yes.
TEST(Ticks, ElapsedCountsAcrossTheWrap)
{
    struct Case {
        const char *name;
        std::uint32_t start;
        std::uint32_t now;
        std::uint32_t span;
        bool expected;
    };
    const Case cases[] = {
        {"not yet", 1000, 1099, 100, false},
        {"exactly", 1000, 1100, 100, true},
        {"later", 1000, 5000, 100, true},
        {"wrapped, not yet", 4294967290u, 50, 100, false},
        {"wrapped, exactly", 4294967290u, 94, 100, true},
        {"start plus span overflows", 4294967200u, 4294967295u, 100, false},
        {"zero span", 7, 7, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ticksElapsed(c.start, c.now, c.span), c.expected);
    }
}

TEST(Ticks, MonotonicClockIsInForceByDefault)
{
    Clock &current = clock();
    // An assertion that ends the test, since the measurements below mean nothing on another clock.
    ASSERT_NE(dynamic_cast<MonotonicClock *>(&current), nullptr);
    EXPECT_EQ(current.asVirtual(), nullptr);
    // The count follows real time: a wait of 60 ms moves it by about that.
    const auto realStart = std::chrono::steady_clock::now();
    // Read after realStart, and the second count before the real time is read again, so the real
    // span encloses the counted one. The 1 added below allows for whole milliseconds: readings at
    // 0.9 and 61.0 count as 61, though only 60.1 passed.
    const std::uint32_t first = current.ticks();
    waitMs(60);
    const std::uint32_t passed = current.ticks() - first;
    const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - realStart);
    EXPECT_GE(passed, 60u);
    EXPECT_LE(passed, std::uint32_t(real.count()) + 1);
}

TEST(VirtualClock, InstallsItselfAndRestoresThePreviousClock)
{
    // Each clock remembers the one it replaced, so nested clocks have to end in reverse order, as
    // the scopes here make them do.
    Clock *before = &clock();
    {
        VirtualClock outer(500);
        EXPECT_EQ(&clock(), &outer);
        EXPECT_EQ(clock().ticks(), 500u);
        outer.advance(250);
        EXPECT_EQ(clock().ticks(), 750u);
        {
            VirtualClock inner;
            EXPECT_EQ(&clock(), &inner);
        }
        EXPECT_EQ(&clock(), &outer);
    }
    EXPECT_EQ(&clock(), before);
}

TEST(VirtualClock, TimersDueInTheIntervalFireInTimeOrder)
{
    // The wrap comes after 296 ms, before the first timer is due at 300.
    VirtualClock vc(4294967000u); // the count wraps during the test
    TickTimer second;
    TickTimer fast;
    TickTimer once;
    second.setInterval(1000);
    fast.setInterval(300);
    once.setSingleShot(true);
    once.setInterval(450);
    QStringList fired;
    auto log = [&](const char *name) {
        // The name is captured by value because the handler outlives this call. Unsigned
        // subtraction gives the time since the start even after the wrap, and it shows that a
        // handler sees its own due time, not the end of the advance.
        return [&fired, &vc, name] { fired.append(QStringLiteral("%1@%2").arg(name).arg(vc.ticks() - 4294967000u)); };
    };
    QObject::connect(&second, &TickTimer::timeout, log("second"));
    QObject::connect(&fast, &TickTimer::timeout, log("fast"));
    QObject::connect(&once, &TickTimer::timeout, log("once"));
    second.start();
    fast.start();
    once.start();
    vc.advance(1000);
    EXPECT_EQ(fired, QStringList({"fast@300", "once@450", "fast@600", "fast@900", "second@1000"}));
    EXPECT_FALSE(once.isActive());
    EXPECT_TRUE(fast.isActive());
    EXPECT_EQ(vc.ticks(), 4294967000u + 1000u); // wrapped to 704
    fast.stop();
    fired.clear();
    // The single shot is spent and fast is stopped, so only second is left, due at 2000, the very
    // end of the interval.
    vc.advance(1000);
    EXPECT_EQ(fired, QStringList({"second@2000"}));
}

TEST(VirtualClock, TimerStoppedOrDeletedByAHandlerDoesNotFire)
{
    VirtualClock vc;
    TickTimer first;
    auto *second = new TickTimer;
    first.setSingleShot(true);
    // Both timers are due at 100, and first, started earlier, has to run first. Its handler
    // deletes the other, so advance() must not go on with a list of due timers made beforehand.
    first.start(100);
    second->start(100);
    int secondFired = 0;
    QObject::connect(second, &TickTimer::timeout, [&secondFired] { ++secondFired; });
    QObject::connect(&first, &TickTimer::timeout, [&second] {
        delete second;
        second = nullptr;
    });
    vc.advance(500);
    EXPECT_EQ(secondFired, 0);
    // Shows that the handler did run; otherwise a count of 0 would prove nothing.
    EXPECT_EQ(second, nullptr);
}

TEST(Wait, EndsByTheVirtualClockAndHandlesEventsMeanwhile)
{
    VirtualClock vc(1000);
    TickTimer blink;
    int blinks = 0;
    QObject::connect(&blink, &TickTimer::timeout, [&blinks] { ++blinks; });
    blink.start(300);
    bool posted = false;
    QTimer::singleShot(0, [&posted] { posted = true; });
    EXPECT_FALSE(insideWait());
    // With nothing else to do, the wait moves the virtual clock itself. The timer fires at 300,
    // 600 and 900 ms, and the clock stops at 1000 + 1000.
    waitMs(1000);
    EXPECT_TRUE(posted);
    EXPECT_EQ(blinks, 3);
    EXPECT_EQ(vc.ticks(), 2000u);
}

TEST(Wait, EndsAcrossTheWrapOfTheCount)
{
    // The count starts at 4294967255, reaches 0 after 41 ms and has 59 left to go.
    VirtualClock vc(4294967295u - 40);
    waitMs(100);
    EXPECT_EQ(vc.ticks(), 59u);
}

TEST(Wait, WaitsForTheTestToAdvanceWhenIdleAdvanceIsOff)
{
    VirtualClock vc(0);
    vc.setAdvancesWhenIdle(false);
    int steps = 0;
    int depthInside = 0;
    // Stands in for the world outside: moves the time in two steps.
    QObject::connect(&vc, &Clock::advanced, [&] { ++steps; });
    // Queued before the wait, since waitMs() blocks and only events handled inside it can move the
    // time. The second step is queued too, so the wait has to look at 60 ms, find it too early and
    // carry on to 100.
    QTimer::singleShot(0, [&] {
        depthInside = waitDepth();
        vc.advance(60);
        QTimer::singleShot(0, [&] { vc.advance(40); });
    });
    waitMs(100);
    EXPECT_EQ(vc.ticks(), 100u);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(depthInside, 1);
}

TEST(Wait, DepthCountsNestedWaitsAndGuards)
{
    VirtualClock vc;
    EXPECT_EQ(waitDepth(), 0);
    std::vector<int> depths;
    TickTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &TickTimer::timeout, [&] {
        depths.push_back(waitDepth());
        WaitGuard scan;
        depths.push_back(waitDepth());
        waitMs(10); // a wait inside the wait
    });
    timer.start(50);
    {
        WaitGuard outer;
        EXPECT_TRUE(insideWait());
        waitMs(100);
    }
    // The outer guard counts 1 and waitMs(100) makes it 2, which the handler sees at 50 ms; its
    // own guard makes it 3.
    EXPECT_EQ(depths, std::vector<int>({2, 3}));
    EXPECT_EQ(waitDepth(), 0);
    EXPECT_FALSE(insideWait());
}

TEST(Wait, ZeroSpanReturnsAtOnce)
{
    VirtualClock vc(10);
    waitMs(0);
    EXPECT_EQ(vc.ticks(), 10u);
}

} // namespace
} // namespace platform
