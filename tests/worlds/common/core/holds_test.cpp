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

TEST(ButtonHold, ARePressWhileHeldRestartsTheOneTimer)
{
    platform::VirtualClock clock;
    int bit = 0, releases = 0;
    ButtonHold hold(3000, [&bit] { bit = 1; }, [&] { bit = 0; ++releases; });
    hold.pressNow();
    clock.advance(2000);
    hold.pressNow();
    // The first press's time runs out here; the bit must stay for the second.
    clock.advance(1500);
    EXPECT_EQ(bit, 1);
    clock.advance(1500);
    EXPECT_EQ(bit, 0);
    clock.advance(10000);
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
