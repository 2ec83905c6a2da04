/*
 * Checks that FixedStepper turns elapsed time into whole 4.5 ms steps, whatever the frame length.
 */
#include "worlds/common/core/fixedstep.h"

#include <gtest/gtest.h>

namespace worlds {
namespace {

using std::chrono::nanoseconds;

TEST(FixedStepper, TheStepCountFollowsTimeNotTheFrameRate)
{
    for (int fps : {10, 60, 1000}) {
        SCOPED_TRACE(fps);
        int steps = 0;
        FixedStepper stepper([&steps] { ++steps; });
        const nanoseconds frame{1'000'000'000 / fps};
        for (int i = 0; i < fps; ++i)
            stepper.advance(frame);
        // 222 steps take 999 ms, so the nanoseconds lost in dividing by 60 do not change the
        // count.
        EXPECT_EQ(steps, 222); // 1 s of 4.5 ms steps
    }
}

TEST(FixedStepper, ShortFramesGatherAndAStallIsCaughtUpOnlyInPart)
{
    int steps = 0;
    FixedStepper stepper([&steps] { ++steps; });
    EXPECT_EQ(stepper.advance(nanoseconds{3'000'000}), 0);
    // The two frames make 6 ms: one step, with 1.5 ms left over.
    EXPECT_EQ(stepper.advance(nanoseconds{3'000'000}), 1);
    steps = 0;
    EXPECT_EQ(stepper.advance(nanoseconds{5'000'000'000}), 55); // 0.25 s at most
    EXPECT_EQ(stepper.advance(nanoseconds{-1'000'000}), 0);
}

} // namespace
} // namespace worlds
