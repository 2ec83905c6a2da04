#include "worlds/common/core/holds.h"

#include "platform/clock/virtualclock.h"

#include <gtest/gtest.h>

namespace worlds {
namespace {

TEST(ButtonHold, KeepsThePressForItsHoldTime)
{
    platform::VirtualClock clock;
    int bit = 0;
    ButtonHold hold(3000, [&bit] { bit = 1; }, [&bit] { bit = 0; });
    hold.pressNow();
    EXPECT_EQ(bit, 1);
    clock.advance(2999);
    EXPECT_EQ(bit, 1);
    clock.advance(1);
    EXPECT_EQ(bit, 0);
    EXPECT_FALSE(hold.isHeld());
}

// A second press while the button is held starts a second timer; each
// timer releases the bit when it fires, so the first one ends the hold.
TEST(ButtonHold, ASecondPressStartsASecondTimerAndTheFirstOneReleases)
{
    platform::VirtualClock clock;
    int bit = 0, presses = 0, releases = 0;
    ButtonHold hold(3000, [&] { bit = 1; ++presses; }, [&] { bit = 0; ++releases; });
    hold.pressNow();
    clock.advance(2000);
    hold.pressNow();
    EXPECT_EQ(presses, 2) << "the second press acts at once too";
    clock.advance(999);
    EXPECT_EQ(bit, 1);
    clock.advance(1);
    EXPECT_EQ(bit, 0) << "the first press's timer releases";
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(hold.isHeld());
    // A third press now: the second press's timer, still running, ends it.
    clock.advance(500);
    hold.pressNow();
    EXPECT_TRUE(hold.isHeld());
    clock.advance(1499);
    EXPECT_EQ(bit, 1);
    clock.advance(1);
    EXPECT_EQ(bit, 0);
    EXPECT_EQ(releases, 2);
    clock.advance(1500);
    EXPECT_EQ(releases, 3) << "every timer fires once";
    clock.advance(10000);
    EXPECT_EQ(releases, 3);
}

TEST(ButtonHold, CancelDropsEveryPendingRelease)
{
    platform::VirtualClock clock;
    int releases = 0;
    ButtonHold hold(3000, [] {}, [&] { ++releases; });
    hold.pressNow();
    clock.advance(1000);
    hold.pressNow();
    hold.cancel();
    EXPECT_FALSE(hold.isHeld());
    clock.advance(10000);
    EXPECT_EQ(releases, 0);
    // It serves again after a cancel.
    hold.pressNow();
    clock.advance(3000);
    EXPECT_EQ(releases, 1);
}

TEST(ArrowRepeat, StepsByOneThenByFiveEveryHalfSecondWhileHeld)
{
    platform::VirtualClock clock;
    ArrowRepeat repeat;
    int value = 50;
    repeat.press([&value](int step) { value -= step; });
    EXPECT_EQ(value, 49);
    clock.advance(499);
    EXPECT_EQ(value, 49);
    clock.advance(1);
    EXPECT_EQ(value, 44);
    clock.advance(500);
    EXPECT_EQ(value, 39);
    repeat.disarm();
    clock.advance(2000);
    EXPECT_EQ(value, 39);
    // A fresh press after the release starts with 1 again.
    repeat.press([&value](int step) { value -= step; });
    EXPECT_EQ(value, 38);
}

} // namespace
} // namespace worlds
