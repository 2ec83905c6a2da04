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
