// The world and the simulator in two processes: a forked child plays the
// simulator through the named words only, while this process runs the
// world's core on fixed steps. What crosses is what the student's ladder sees.

#include "worlds/elevator/model/elevatorworld.h"

#include "worlds/common/core/fixedstep.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"
#include "tests/support/childprocess.h"
#include "tests/support/testwords.h"

#include <gtest/gtest.h>

#include <string>

namespace worlds::elevator {
namespace {

using platform::ipc::SharedWord;

// The simulator's side: writes VarnholtZZ and VarnholtO4, answers VarnholtI3.
std::string simulator(const std::string &prefix, std::uint32_t o4)
{
    SharedWord zz = SharedWord::open(prefix, "VarnholtZZ", 4);
    SharedWord o4Word = SharedWord::open(prefix, "VarnholtO4", 4);
    SharedWord i3 = SharedWord::open(prefix, "VarnholtI3", 4);
    o4Word.store32(o4);
    zz.store32(0x200);
    return std::to_string(i3.load32());
}

TEST(ElevatorBesideTheSimulator, OnePollOfCarUpBringsTheCarToFloor2)
{
    testsupport::TestWordPrefix words;
    platform::VirtualClock clock;
    const std::string prefix = words.prefix();
    ElevatorWorld world(prefix);
    FixedStepper steps([&world] { world.tick(); });
    auto run = [&](int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.advance(10);
            steps.advance(std::chrono::milliseconds(10));
        }
    };

    EXPECT_EQ(testsupport::runInChild([prefix] { return simulator(prefix, kCarUp); }), "36"); // 0x24
    world.shell().startPolling();
    run(100); // one poll sees car up
    EXPECT_EQ(testsupport::runInChild([prefix] { return simulator(prefix, 0); }), "4") << "left the floor 1 zone";
    run(3200); // 698 ticks of 4.5 ms from floor 1 to floor 2
    EXPECT_EQ(world.model().State.CarLevel, 257.0f);
    EXPECT_EQ(testsupport::runInChild([prefix] { return simulator(prefix, 0); }), std::to_string(0x44));
}

} // namespace
} // namespace worlds::elevator

namespace worlds::elevator {
namespace {

// The simulator's side: writes VarnholtO4 and answers VarnholtI3.
std::string ladder(const std::string &prefix, std::uint32_t o4)
{
    SharedWord o4Word = SharedWord::open(prefix, "VarnholtO4", 4);
    SharedWord i3 = SharedWord::open(prefix, "VarnholtI3", 4);
    o4Word.store32(o4);
    return std::to_string(i3.load32());
}

TEST(ElevatorBesideTheSimulator, ClosingOnTheFirstPassengerGivesTheObstructionPulse)
{
    testsupport::TestWordPrefix words;
    platform::VirtualClock clock;
    const std::string prefix = words.prefix();
    ElevatorWorld world(prefix);
    world.setRandomSource([] { return 0u; });
    FixedStepper steps([&world] { world.tick(); });
    auto runUntil = [&](const std::function<bool()> &done) {
        for (int t = 0; t < 120000 && !done(); t += 10) {
            clock.advance(10);
            steps.advance(std::chrono::milliseconds(10));
        }
    };
    (void)testsupport::runInChild([prefix] { return simulator(prefix, 0); });
    world.start();
    const Passenger &first = world.model().Passengers[0];
    runUntil([&] { return first.phase == Phase::Approach && first.Heading == 90 && !first.Walking; });
    ASSERT_EQ(first.Floor, 1);

    (void)testsupport::runInChild([prefix] { return ladder(prefix, kOpenDoors); });
    runUntil([&] { return first.phase == Phase::Board && first.PosZ > -110; });
    ASSERT_EQ(first.phase, Phase::Board);
    (void)testsupport::runInChild([prefix] { return ladder(prefix, kCloseDoors); });
    runUntil([&] { return world.model().State.BlockedBy[0]; });
    const auto answer = testsupport::runInChild([prefix] { return ladder(prefix, 0); });
    ASSERT_TRUE(answer);
    const auto i3 = std::stoul(*answer);
    EXPECT_EQ(i3 & kObstructionBit, kObstructionBit);
    EXPECT_EQ(i3 & kDoorsClosedBit, 0u);
    const std::uint32_t blockedAt = clock.ticks();
    runUntil([&] { return clock.ticks() - blockedAt >= 3100; });
    const auto laterAnswer = testsupport::runInChild([prefix] { return ladder(prefix, 0); });
    ASSERT_TRUE(laterAnswer);
    const auto later = std::stoul(*laterAnswer);
    EXPECT_EQ(later & kObstructionBit, 0u) << "the pulse is over";
    EXPECT_EQ(later & kDoorsClosedBit, 0u) << "the doors stay halted";
}

} // namespace
} // namespace worlds::elevator
