// The world and the simulator in two processes: a forked child plays the
// simulator through the named words only, while this process runs the
// world's core on its virtual clock. What crosses is what the student's
// ladder sees.

#include "worlds/bottle/model/bottleworld.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"
#include "tests/support/childprocess.h"
#include "tests/support/testwords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace worlds::bottle {
namespace {

using platform::ipc::SharedWord;

// The simulator's side: writes ZZ and the outputs, answers I1 and I3.
std::string simulator(const std::string &prefix, std::int32_t zz, std::uint32_t o2, std::uint32_t o4)
{
    SharedWord zzWord = SharedWord::open(prefix, "VarnholtZZ", 4);
    SharedWord o2Word = SharedWord::open(prefix, "VarnholtO2", 4);
    SharedWord o4Word = SharedWord::open(prefix, "VarnholtO4", 4);
    SharedWord i1 = SharedWord::open(prefix, "VarnholtI1", 4);
    SharedWord i3 = SharedWord::open(prefix, "VarnholtI3", 4);
    o2Word.store32(o2);
    o4Word.store32(o4);
    zzWord.store32(std::uint32_t(zz));
    return std::to_string(i1.load32()) + " " + std::to_string(i3.load32());
}

class BesideTheSimulator : public ::testing::Test {
protected:
    std::string ask(std::uint32_t o2, std::uint32_t o4 = 0)
    {
        const std::string p = prefix;
        return testsupport::runInChild([p, o2, o4] { return simulator(p, 0x400, o2, o4); }).value_or("<no answer>");
    }
    // Frame steps of 6 ms on the virtual clock, the polls falling between them.
    int stepUntil(BottleWorld &world, const std::function<bool()> &done, int limit = 40000)
    {
        for (int i = 1; i <= limit; ++i) {
            clock.advance(6);
            world.line().StepBottleLine();
            if (done())
                return i;
        }
        return -1;
    }
    static std::string seen(std::uint32_t i1, std::uint32_t i3) { return std::to_string(i1) + " " + std::to_string(i3); }

    testsupport::TestWordPrefix words;
    platform::VirtualClock clock;
    std::string prefix = words.prefix();
};

TEST_F(BesideTheSimulator, TheLadderSeesThePresenceAndLargeBottlePulses)
{
    BottleWorld world(prefix);
    ASSERT_EQ(ask(1), seen(5, 0));
    world.shell().startPolling();
    const auto &line = world.line();
    ASSERT_GT(stepUntil(world, [&] { return line.BottleState[1] == 3; }), 0);
    EXPECT_EQ(ask(1), seen(5 | 1 << kPresenceBit, 0));
    const int held = stepUntil(world, [&] { return ask(1) == seen(5, 0); }, 200);
    EXPECT_NEAR(held * 6, 700, 6);

    // Bottle 7 may be at the presence eye meanwhile; the large bit is bottle 3's.
    ASSERT_GT(stepUntil(world, [&] { return line.BottleState[3] == 5; }), 0);
    const std::uint32_t i1 = std::uint32_t(std::stoul(ask(1)));
    EXPECT_EQ(i1 & (1u << kLargeBit), 1u << kLargeBit);
    EXPECT_EQ(i1 & 0x1f, 5u);
}

TEST_F(BesideTheSimulator, TheFirstSmallFillShowsItsStreamAndColumnWhileTheLadderSeesThePresencePulses)
{
    constexpr std::uint32_t kConveyorAndSmallFill = (1u << kConveyorBit) | (1u << kFill1SmallBit);
    BottleWorld world(prefix);
    ASSERT_EQ(ask(kConveyorAndSmallFill), seen(5, 0));
    world.shell().startPolling();
    const auto &line = world.line();
    ASSERT_GT(stepUntil(world, [&] { return line.BottleState[1] == 3; }), 0);
    EXPECT_EQ(ask(kConveyorAndSmallFill), seen(5 | 1 << kPresenceBit, 0));
    ASSERT_GT(stepUntil(world, [&] { return line.BottleState[1] == 10; }), 0);
    EXPECT_FALSE(line.OverlayOn[5]) << "the nozzle goes down first";
    ASSERT_GT(stepUntil(world, [&] { return line.OverlayOn[5] && line.OverlayOn[6]; }, 200), 0);
    EXPECT_GT(line.Fill1SmallLength, 0.0f);
    ASSERT_GT(stepUntil(world, [&] { return !line.OverlayOn[6]; }, 200), 0);
    EXPECT_EQ(line.BottleState[1], 12u);
}

TEST_F(BesideTheSimulator, TheBoxAtThePusherComesAndGoesAndTheBoxOutEyePulsesOnce)
{
    BottleWorld world(prefix);
    ASSERT_EQ(ask(0, 1 << kInfeedBit), seen(5, 0));
    world.shell().startPolling();
    const auto &line = world.line();
    ASSERT_GT(stepUntil(world, [&] { return line.frame(int(PartId::InfeedBox)).m[3][0] >= -116.949f; }), 0);
    // The infeed bit goes off on arrival, or the next box would follow.
    EXPECT_EQ(ask(0, 0), seen(5, 1 << kBoxAtPusherBit));
    ASSERT_GT(stepUntil(world, [&] { return line.BoxReady; }, 1000), 0);
    EXPECT_EQ(ask(0, (1 << kBoxConveyorBit) | (1 << kGateBit)), seen(5, 1 << kBoxAtPusherBit));
    ASSERT_GT(stepUntil(world, [&] { return !line.BoxReady; }, 1000), 0);
    EXPECT_EQ(ask(0, (1 << kBoxConveyorBit) | (1 << kGateBit)), seen(5, 0));
    // Sampled every 0.3 s, well inside the 3 s pulse.
    int pulses = 0, n = 0;
    bool was = false;
    (void)stepUntil(world, [&] {
        if (++n % 50 != 0)
            return false;
        const bool on = ask(0, (1 << kBoxConveyorBit) | (1 << kGateBit)) == seen(5, 1 << kBoxOutEyeBit);
        pulses += on && !was;
        was = on;
        return false;
    }, 4000);
    EXPECT_EQ(pulses, 1);
}

} // namespace
} // namespace worlds::bottle
