// The passengers by tick count on a virtual clock, with scripted random
// numbers: appearance, queueing, boarding, blocking, leaving and the
// circuit back.

#include "worlds/elevator/model/elevatorworld.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"
#include "tests/worlds/simwords.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace worlds::elevator {
namespace {

using shared::WordId;

constexpr double kTickMs = 4.5;

class Passengers : public ::testing::Test {
protected:
    Passengers()
    {
        sim.setInt(WordId::ZZ, 0x200);
        world = std::make_unique<ElevatorWorld>(prefix.prefix());
        world->setRandomSource([this] {
            if (script.empty())
                return std::uint32_t(0);
            const std::uint32_t u = script.front();
            script.pop_front();
            return u;
        });
    }
    // u for the k-th of n equal choices.
    static std::uint32_t pick(int k, int n)
    {
        return std::uint32_t(((std::uint64_t(k) << 32) + std::uint64_t(n) - 1) / std::uint64_t(n));
    }
    // Ticks at 4.5 ms, the virtual clock keeping pace, until done or limit.
    int run(const std::function<bool()> &done, int limit = 40000)
    {
        int n = 0;
        while (!done() && n < limit) {
            world->tick();
            ++n;
            elapsed += kTickMs;
            const auto whole = std::int64_t(elapsed);
            if (whole > 0) {
                clock.advance(std::uint32_t(whole));
                elapsed -= double(whole);
            }
        }
        return n;
    }
    void outputs(std::int32_t o4)
    {
        sim.setInt(WordId::O4, o4);
        run([] { return false; }, 23); // one poll later
    }
    Passenger &p(std::size_t i) { return world->model().Passengers[i]; }
    ElevatorState &car() { return world->model().State; }
    void openDoors()
    {
        outputs(int(kOpenDoors));
        outputs(0);
        run([this] { return car().OpeningDone; });
        // The doors report open at the floor's left leaf, after some
        // passengers' steps of that tick: every one sees them at the next.
        run([] { return false; }, 1);
    }

    testsupport::TestWordPrefix prefix;
    platform::VirtualClock clock;
    testsupport::SimWords sim{prefix.prefix()};
    std::unique_ptr<ElevatorWorld> world;
    std::deque<std::uint32_t> script;
    double elapsed = 0;
};

TEST_F(Passengers, OrdersAndFloorsCoverEveryChoice)
{
    std::set<std::array<std::size_t, 4>> orders;
    for (int k = 0; k < 24; ++k) {
        const auto order = appearanceOrder(pick(k, 24));
        EXPECT_EQ(appearanceOrder(pick(k + 1, 24) - 1), order) << "k " << k << " covers its whole range";
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 24u);
    EXPECT_EQ(appearanceOrder(0xffffffffu), *orders.rbegin());
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(floorFor(pick(f, 4)), f + 1);
        EXPECT_EQ(floorFor(pick(f + 1, 4) - 1), f + 1);
    }
}

TEST_F(Passengers, TheFirstAppearsOnFloor1AfterASecondTheOthersAt20_40_60)
{
    const std::uint32_t order = pick(23, 24); // 4, 3, 2, 1
    script = {order, pick(3, 4), pick(2, 4), pick(1, 4), pick(3, 4)};
    world->start();
    const auto expected = appearanceOrder(order);
    ASSERT_EQ(expected[0], 3u);
    clock.advance(999);
    EXPECT_EQ(p(3).phase, Phase::None);
    clock.advance(1);
    EXPECT_EQ(p(3).phase, Phase::Approach);
    EXPECT_EQ(p(3).Floor, 1) << "the first is always on floor 1, whatever the draw";
    EXPECT_EQ(p(3).Level, -22 + 114);
    const std::array<int, 3> at{20000, 40000, 60000};
    const std::array<int, 3> floors{3, 2, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        clock.advance(std::uint32_t(at[i] - (i == 0 ? 1000 : at[i - 1]) - 1));
        EXPECT_EQ(p(expected[i + 1]).phase, Phase::None) << i;
        clock.advance(1);
        EXPECT_EQ(p(expected[i + 1]).phase, Phase::Approach) << i;
        EXPECT_EQ(p(expected[i + 1]).Floor, floors[i]) << i;
    }
}

TEST_F(Passengers, TheFirstWalksToItsDoorAndWaitsFacingIt)
{
    script = {0};
    world->start();
    clock.advance(1000);
    const int ticks = run([this] { return p(0).Heading == 90 && !p(0).Walking; });
    EXPECT_EQ(world->frames()[5].m[3][0], 10.0f);
    EXPECT_EQ(world->frames()[5].m[3][2], -232.83f);
    EXPECT_LT(ticks * kTickMs, 25000);
    EXPECT_EQ(world->frames()[5].m[3][1], -22 + 118.0f);
}

TEST_F(Passengers, ASecondOnTheSameFloorQueuesThenBoardsThroughItsOwnGate)
{
    // Passengers 1 then 2, both on floor 1.
    script = {pick(0, 24), 0, pick(0, 4)};
    world->start();
    clock.advance(1000);
    run([this] { return p(0).Heading == 90 && !p(0).Walking; });
    clock.advance(20000 - 1000);
    run([this] { return p(1).phase == Phase::Approach && p(1).Heading == 180 && !p(1).Walking; });
    ASSERT_EQ(p(1).Floor, 1);
    EXPECT_LT(p(1).PosX - p(0).PosX, 100.0f);
    EXPECT_GE(p(1).PosX - p(0).PosX, 99.0f) << "it stops as it comes within 100";
    const float queued = p(1).PosX;

    openDoors();
    const int seen = run([this] { return p(0).phase == Phase::Board; });
    EXPECT_NEAR(seen * kTickMs, 1000, 12) << "boards one second after it sees the doors open";
    EXPECT_EQ(p(1).phase, Phase::Approach) << "one boarder per gate";
    run([this] { return p(1).Walking; });
    EXPECT_GT(p(0).PosZ - p(1).PosZ, 120.0f - 1) << "walks on once the first is more than 120 away";
    EXPECT_EQ(p(1).PosX, queued);
    run([this] { return p(1).phase == Phase::Board; });
    EXPECT_TRUE(car().DoorsOpen[0]);
    run([this] { return p(0).InCar && p(1).InCar; });
    EXPECT_EQ(world->frames()[5].m[3][1], -22 + 118.0f);
}

TEST_F(Passengers, DoorsClosingOnABoarderHaltWithThePulseUntilAnOpening)
{
    script = {0};
    world->start();
    clock.advance(1000);
    run([this] { return p(0).Heading == 90 && !p(0).Walking; });
    openDoors();
    run([this] { return p(0).PosZ > -100; });
    outputs(int(kCloseDoors));
    outputs(0);
    ASSERT_TRUE(car().BlockedBy[0]);
    EXPECT_EQ(sim.getInt(WordId::I3) & 0x10, 0x10);
    EXPECT_EQ(sim.getInt(WordId::I3) & 0x4, 0) << "the doors never report shut";
    const float z = p(0).PosZ;
    run([] { return false; }, int(3000 / kTickMs));
    EXPECT_EQ(p(0).PosZ, z) << "it stands while blocked";
    EXPECT_EQ(sim.getInt(WordId::I3) & 0x10, 0) << "the pulse lasts 3 s";

    outputs(int(kOpenDoors));
    EXPECT_FALSE(car().BlockedBy[0]);
    EXPECT_TRUE(p(0).Walking);
    EXPECT_EQ(p(0).Speed, 1.5f * p(0).NormalSpeed);
    EXPECT_GT(p(0).PosZ, z);
}

TEST_F(Passengers, ThreeRidersAndAnOpeningLetExactlyTheDrawnOneLeave)
{
    world->shell().startPolling();
    for (std::size_t i : {0u, 1u, 3u}) {
        p(i).phase = Phase::Ride;
        p(i).InCar = true;
        p(i).Floor = 1;
    }
    script = {pick(1, 3)}; // the second of the three in the car: passenger 2
    openDoors();
    EXPECT_EQ(p(1).phase, Phase::ExitTurn);
    EXPECT_TRUE(p(1).Exiting);
    EXPECT_EQ(p(0).phase, Phase::Ride);
    EXPECT_EQ(p(3).phase, Phase::Ride);
    EXPECT_TRUE(script.empty()) << "one draw per opening";
}

TEST_F(Passengers, TheDrawnOneStillBoardingMeansNobodyLeaves)
{
    world->shell().startPolling();
    p(0).phase = Phase::Ride;
    p(0).InCar = true;
    p(2).phase = Phase::Board; // settled, its doors not yet shut behind it
    p(2).InCar = true;
    script = {pick(1, 2)};
    openDoors();
    EXPECT_EQ(p(0).phase, Phase::Ride);
    EXPECT_TRUE(p(2).ExitMark);
    EXPECT_FALSE(p(0).Exiting);
    // Shut everywhere: the marks go, so the next opening draws again.
    outputs(int(kCloseDoors));
    outputs(0);
    run([this] { return car().ClosingDone; });
    EXPECT_FALSE(p(2).ExitMark);
}

TEST_F(Passengers, AWaitingPassengerDoesNotBoardWhileAnotherLeaves)
{
    script = {0};
    world->start();
    clock.advance(1000);
    run([this] { return p(0).Heading == 90 && !p(0).Walking; });
    p(1).phase = Phase::ExitTurn;
    p(1).Exiting = true;
    openDoors();
    run([] { return false; }, 400);
    EXPECT_FALSE(world->model().BoardingGateArmed);
    EXPECT_EQ(p(0).phase, Phase::Approach);
    p(1).Exiting = false;
    run([this] { return p(0).phase == Phase::Board; }, 400);
    EXPECT_EQ(p(0).phase, Phase::Board);
}

TEST_F(Passengers, TheWholeRouteEndsStandingAndReappearsFiveSecondsLater)
{
    script = {0, 0, 0, pick(2, 4)};
    world->start();
    clock.advance(1000);
    run([this] { return p(0).Heading == 90 && !p(0).Walking; });
    openDoors();
    run([this] { return p(0).InCar; });
    outputs(int(kCloseDoors));
    outputs(0);
    run([this] { return p(0).phase == Phase::Ride; });
    // Up to floor 2, where the rider is the one drawn.
    outputs(int(kCarUp));
    outputs(0);
    run([this] { return car().StoppedAt[1]; });
    run([] { return false; }, 1); // the rider's next step sees the car there
    EXPECT_EQ(p(0).Floor, 2);
    EXPECT_EQ(p(0).Level, 257 + 118.0f);
    openDoors();
    ASSERT_EQ(p(0).phase, Phase::ExitTurn);
    std::set<Phase> seen;
    const int ticks = run([&] {
        seen.insert(p(0).phase);
        return p(0).phase == Phase::None;
    });
    EXPECT_EQ(seen, (std::set<Phase>{Phase::None, Phase::ExitTurn, Phase::ExitTurnBack, Phase::WalkOut, Phase::Circuit,
                                     Phase::Return}));
    EXPECT_LT(ticks, 40000);
    EXPECT_FALSE(p(0).InCar);
    EXPECT_EQ(p(0).Heading, 270.0f);
    clock.advance(4990); // the last tick already moved the clock on by up to 4.5 ms
    EXPECT_EQ(p(0).phase, Phase::None);
    script = {pick(2, 4)};
    clock.advance(10);
    EXPECT_EQ(p(0).phase, Phase::Approach);
    EXPECT_EQ(p(0).Floor, 3);
}

TEST_F(Passengers, AStartOfWalkingPutsTheSwingFramesAtRest)
{
    script = {0};
    world->start();
    clock.advance(1000);
    run([] { return false; }, 1);
    for (int slot = 1; slot <= 4; ++slot) {
        const Mat4 &f = world->frames()[std::size_t(kPassengerFrames[0].swing[std::size_t(slot)])];
        const Mat4 rest = restPose(0, slot);
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                EXPECT_EQ(f.m[i][j], rest.m[i][j]) << "S" << slot;
    }
    EXPECT_TRUE(p(0).Walking);
    EXPECT_EQ(p(0).Speed, p(0).NormalSpeed);
}

TEST_F(Passengers, AResizeHasNoHookThatSlowsAFastWalker)
{
    // The world offers nothing that resets a passenger's pace: the tick
    // alone changes it. A boarder walks on at 1.5 x its normal speed.
    script = {0};
    world->start();
    clock.advance(1000);
    run([this] { return p(0).Heading == 90 && !p(0).Walking; });
    openDoors();
    run([this] { return p(0).phase == Phase::Board && p(0).Walking; });
    EXPECT_EQ(p(0).Speed, 1.5f * p(0).NormalSpeed);
}

} // namespace
} // namespace worlds::elevator
