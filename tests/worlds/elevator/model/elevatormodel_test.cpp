// The lift by tick count: the model alone, fed the words it reads and
// recording every write of VarnholtI3 with the car's level at that moment.

#include "worlds/elevator/model/elevatormodel.h"
#include "worlds/elevator/model/elevatorworld.h"

#include <gtest/gtest.h>

#include <vector>

namespace worlds::elevator {
namespace {

// A stub passenger standing still at (x, z) on floor: the door closing
// sees it where its last step left it.
void place(ElevatorModel &m, std::size_t k, float x, float z, int floor)
{
    m.Passengers[k].PosX = x;
    m.Passengers[k].PosZ = z;
    m.Passengers[k].Floor = floor;
}

struct Write {
    std::uint32_t i3;
    float level;
};

class Lift : public ::testing::Test {
protected:
    Lift()
    {
        m.writeI3 = [this](std::uint32_t v) { writes.push_back({v, carY()}); };
        m.startObstructionTimer = [this] { ++obstructionTimers; };
    }
    float carY() { return frames[std::size_t(PartId::Car)].m[3][1]; }
    float leafX(int n) { return frames[std::size_t(n)].m[3][0]; }
    void tick()
    {
        for (int n : elevatorWalkNumbers())
            m.visit(n, frames[std::size_t(n)]);
    }
    // Ticks until done() or limit ticks; returns the ticks run.
    int tickUntil(const std::function<bool()> &done, int limit = 10000)
    {
        int n = 0;
        while (!done() && n < limit) {
            tick();
            ++n;
        }
        return n;
    }
    bool standing() const { return m.State.UpIdle && m.State.DownIdle && !m.State.CarMoving; }
    bool firstWriteWith(std::uint32_t bit, bool on, Write *out)
    {
        for (const Write &w : writes)
            if (((w.i3 & bit) != 0) == on) {
                *out = w;
                return true;
            }
        return false;
    }

    ElevatorModel m;
    WalkFrames frames = elevatorStartFrames();
    std::vector<Write> writes;
    int obstructionTimers = 0;
};

TEST_F(Lift, OneTickOfCarUpTakesTheCarToFloor2)
{
    m.O4 = kCarUp;
    tick();
    m.O4 = 0;
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].i3, 0x04u) << "zone 1 goes off as the car leaves";
    EXPECT_FALSE(m.State.StoppedAt[0]);

    const int ticks = tickUntil([this] { return m.State.UpIdle; });
    EXPECT_EQ(m.State.CarLevel, 257.0f);
    EXPECT_TRUE(m.State.StoppedAt[1]);
    EXPECT_FALSE(m.State.StopRequest);
    EXPECT_NEAR(ticks, 279 / 0.4, 2);
    Write on{};
    ASSERT_TRUE(firstWriteWith(0x40, true, &on));
    EXPECT_GE(on.level, 117.5f);
    EXPECT_LT(on.level, 117.5f + 0.4f);
    EXPECT_EQ(m.I3, 0x44u);

    // Standing there: nothing moves and nothing more is written.
    const std::size_t before = writes.size();
    tickUntil([] { return false; }, 300);
    EXPECT_EQ(carY(), 257.0f);
    EXPECT_EQ(writes.size(), before);
}

TEST_F(Lift, HeldPastFloor2AndReleasedBetweenFloorsStopsAtFloor3)
{
    m.O4 = kCarUp;
    tickUntil([this] { return carY() > 300; });
    EXPECT_FALSE(m.State.StoppedAt[1]) << "the car ran past floor 2";
    EXPECT_EQ(m.I3 & 0x1e0, 0u) << "between leaving floor 2 and the next midpoint no zone is on";
    m.O4 = 0;
    tickUntil([this] { return m.State.UpIdle; });
    EXPECT_EQ(m.State.CarLevel, 536.0f);
    EXPECT_TRUE(m.State.StoppedAt[2]);
    EXPECT_EQ(m.I3, 0x84u);
}

TEST_F(Lift, HeldToTheTopStopsAtFloor4Unasked)
{
    m.O4 = kCarUp;
    tickUntil([this] { return m.State.StoppedAt[3]; });
    EXPECT_EQ(m.State.CarLevel, 815.0f);
    EXPECT_EQ(m.I3, 0x104u);
    tickUntil([] { return false; }, 100);
    EXPECT_EQ(carY(), 815.0f) << "never above the top";
}

TEST_F(Lift, DownFromTheTopPassesEachZoneAndStopsAtFloor1)
{
    m.O4 = kCarUp;
    tickUntil([this] { return m.State.StoppedAt[3]; });
    writes.clear();
    m.O4 = kCarDown;
    tickUntil([this] { return m.State.StoppedAt[0]; });
    // Each midpoint passed is one write that moves the zone down a floor.
    struct Case {
        std::uint32_t from, to;
        float level;
    };
    for (const Case c : {Case{0x100, 0x80, 675.5f}, Case{0x80, 0x40, 396.5f}, Case{0x40, 0x20, 117.5f}}) {
        bool seen = false;
        for (std::size_t i = 1; i < writes.size(); ++i)
            if ((writes[i - 1].i3 & 0x1e0) == 0 && (writes[i].i3 & 0x1e0) == c.to) {
                seen = true;
                EXPECT_LE(writes[i].level, c.level);
                EXPECT_GT(writes[i].level, c.level - 0.4f);
            }
        EXPECT_TRUE(seen || c.from == 0x100) << "zone " << c.to;
    }
    EXPECT_EQ(m.State.CarLevel, -22.0f);
    EXPECT_EQ(m.I3, 0x24u);
    EXPECT_TRUE(m.State.DownArrowLit);
    EXPECT_FALSE(m.State.UpArrowLit);
}

TEST_F(Lift, BothCommandsOnLeaveTheCarInPlaceWithTwoWritesATick)
{
    m.O4 = kCarUp | kCarDown;
    tick();
    EXPECT_EQ(carY(), -22.0f);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].i3, 0x04u);
    EXPECT_EQ(writes[1].i3, 0x24u);
    EXPECT_TRUE(m.State.StoppedAt[0]);
}

TEST_F(Lift, StopHaltsTheCarBetweenFloorsUntilACommandComesAgain)
{
    m.O4 = kCarUp;
    tick();
    m.O4 = 0;
    tickUntil([this] { return carY() > 60; });
    m.I1 = kStartI1 & ~kStopReleased;
    tick();
    const float halted = carY();
    m.O4 = kOpenDoors; // no floor here: nothing opens
    tickUntil([] { return false; }, 50);
    m.O4 = 0;
    m.I1 = kStartI1;
    tickUntil([] { return false; }, 300);
    EXPECT_EQ(carY(), halted);
    EXPECT_EQ(leafX(int(PartId::CarLeftLeaf)), -13.0f);
    m.O4 = kCarDown;
    tick();
    EXPECT_LT(carY(), halted);
}

TEST_F(Lift, OpenWhileTravellingOpensAtTheNextFloorAndTravelRunsOnAfterClosing)
{
    m.O4 = kCarUp;
    tickUntil([this] { return carY() > 100; });
    m.O4 = kCarUp | kOpenDoors;
    tick();
    m.O4 = kCarUp;
    EXPECT_EQ(m.I3 & kDoorsClosedBit, 0u) << "the doors are said open at once";
    EXPECT_EQ(leafX(int(PartId::CarLeftLeaf)), -13.0f);
    m.O4 = 0; // released below floor 2: it would stop there anyway
    m.O4 = kCarUp;
    tickUntil([this] { return m.State.DoorsOpen[1]; });
    EXPECT_EQ(m.State.CarLevel, 257.0f) << "held at the floor it would have passed";
    EXPECT_FALSE(m.State.StoppedAt[1]);
    // The hall leaf comes first in the walk and ends the opening; the car's
    // leaves may stop one step short of it.
    EXPECT_NEAR(leafX(int(PartId::CarLeftLeaf)), -38.0f, 0.11f);
    EXPECT_LE(leafX(kHallLeftLeaf[1]), -38.0f);
    EXPECT_GE(leafX(kHallRightLeaf[1]), 38.0f);
    EXPECT_EQ(leafX(kHallLeftLeaf[0]), -13.0f) << "other floors' doors stay shut";
    EXPECT_NE(m.I3 & kDoorsOpenBit, 0u);

    m.O4 = kCloseDoors;
    tick();
    m.O4 = 0;
    tickUntil([this] { return carY() > 257; });
    EXPECT_TRUE(m.State.DoorsClosed[1]);
    EXPECT_NE(m.I3 & kDoorsClosedBit, 0u);
    EXPECT_EQ(leafX(kHallRightLeaf[1]), 13.0f);
    tickUntil([this] { return m.State.UpIdle; });
    EXPECT_EQ(m.State.CarLevel, 536.0f) << "the up travel ran on by itself to the next stop";
}

TEST_F(Lift, CloseWhileShutLeavesTheClosingPendingForADoorwayPassenger)
{
    m.O4 = kCloseDoors;
    tick();
    m.O4 = 0;
    tick();
    EXPECT_FALSE(m.State.ClosingDone);
    EXPECT_EQ(obstructionTimers, 0);
    place(m, 2, 10, -100, 1);
    tick();
    EXPECT_TRUE(m.State.BlockedBy[2]);
    EXPECT_TRUE(m.State.ClosingDone);
    EXPECT_EQ(obstructionTimers, 1);
    EXPECT_NE(m.I3 & kObstructionBit, 0u);
}

TEST_F(Lift, ADoorwayPassengerHaltsTheClosingUntilAnOpeningClearsIt)
{
    m.O4 = kOpenDoors;
    tickUntil([this] { return m.State.DoorsOpen[0]; });
    m.O4 = kCloseDoors;
    tickUntil([this] { return leafX(kHallLeftLeaf[0]) > -30; });
    place(m, 0, 10, -100, 1);
    tick();
    const float held = leafX(kHallLeftLeaf[0]);
    tickUntil([] { return false; }, 200);
    EXPECT_EQ(leafX(kHallLeftLeaf[0]), held);
    EXPECT_EQ(obstructionTimers, 1) << "one pulse for one block";
    EXPECT_FALSE(m.State.DoorsClosed[0]);

    // A passenger on another floor, or just beside the doorway, blocks nothing.
    ElevatorModel other;
    struct Place {
        float x, z;
        int floor;
    };
    for (const Place p : {Place{10, -100, 2}, Place{11, -100, 1}, Place{10, -130, 1}}) {
        place(other, 0, p.x, p.z, p.floor);
        other.O4 = kCloseDoors;
        Mat4 leaf;
        other.visit(kHallLeftLeaf[0], leaf);
        EXPECT_FALSE(other.State.BlockedBy[0]) << p.x << " " << p.z << " floor " << p.floor;
    }

    place(m, 0, 340, 300, 1);
    m.O4 = kOpenDoors;
    tick();
    EXPECT_FALSE(m.State.BlockedBy[0]);
}

TEST_F(Lift, JitterStepsEvery30TicksWhileTheCarMoves)
{
    const int jitter = int(PartId::Jitter);
    m.O4 = kCarUp;
    std::vector<float> xs;
    for (int i = 1; i <= 90; ++i) {
        tick();
        xs.push_back(leafX(jitter));
    }
    EXPECT_EQ(xs[28], 0.0f);
    EXPECT_EQ(xs[29], 1.0f);
    EXPECT_EQ(xs[58], 1.0f);
    EXPECT_EQ(xs[59], 0.0f);
    EXPECT_EQ(xs[89], 1.0f);
}

TEST_F(Lift, ArrowsShowTheLastDirection)
{
    for (int n : kUpArrows)
        EXPECT_TRUE(m.arrowLit(n));
    for (int n : kDownArrows)
        EXPECT_FALSE(m.arrowLit(n));
    m.O4 = kCarUp;
    tickUntil([this] { return m.State.StoppedAt[3]; });
    m.O4 = kCarDown;
    tick();
    for (int n : kUpArrows)
        EXPECT_FALSE(m.arrowLit(n)) << n;
    for (int n : kDownArrows)
        EXPECT_TRUE(m.arrowLit(n)) << n;
    EXPECT_FALSE(m.arrowLit(int(PartId::Car)));
}

} // namespace
} // namespace worlds::elevator

namespace worlds::elevator {
namespace {

TEST_F(Lift, ChangesOfTheSensorsKeepTheUpperHalfOfTheWord)
{
    m.I3 |= 1u << 20;
    m.O4 = kCarUp | kOpenDoors;
    tick();
    for (const Write &w : writes)
        EXPECT_NE(w.i3 & (1u << 20), 0u) << std::hex << w.i3;
    EXPECT_FALSE(writes.empty());
}

} // namespace
} // namespace worlds::elevator
