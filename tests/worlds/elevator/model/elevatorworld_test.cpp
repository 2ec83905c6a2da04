// The elevator world on a virtual clock with the simulator's side of the
// words: start inputs, the pendant's buttons and selector, the obstruction
// pulse, and the camera.

#include "worlds/elevator/model/elevatorworld.h"
#include "worlds/elevator/model/pendantlayout.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"
#include "tests/worlds/simwords.h"

#include <gtest/gtest.h>

#include <cmath>

namespace worlds::elevator {
namespace {

using shared::WordId;

class ElevatorWorldTest : public ::testing::Test {
protected:
    ElevatorWorldTest() { sim.setInt(WordId::ZZ, 0x200); }
    std::unique_ptr<ElevatorWorld> start()
    {
        auto world = std::make_unique<ElevatorWorld>(prefix.prefix());
        world->shell().startPolling();
        return world;
    }
    std::size_t button(const char *name)
    {
        for (std::size_t i = 0; i < kPendantButtons.size(); ++i)
            if (std::string_view(kPendantButtons[i].name) == name)
                return i;
        ADD_FAILURE() << name;
        return 0;
    }

    testsupport::TestWordPrefix prefix;
    platform::VirtualClock clock;
    testsupport::SimWords sim{prefix.prefix()};
};

TEST_F(ElevatorWorldTest, StartInputsOverwriteWhatTheWordsHeld)
{
    sim.setInt(WordId::I1, 0x7ffe);
    sim.setInt(WordId::I3, 0x1f0);
    ElevatorWorld world(prefix.prefix());
    EXPECT_EQ(sim.getInt(WordId::I1), 0x1001);
    EXPECT_EQ(sim.getInt(WordId::I3), 0x24);
}

TEST_F(ElevatorWorldTest, MomentaryButtonsHoldTheirBitForTheirTime)
{
    auto world = start();
    for (std::size_t i = 0; i < kPendantButtons.size(); ++i) {
        const PendantButton &b = kPendantButtons[i];
        if (b.action == ButtonAction::Selector)
            continue;
        const std::int32_t mask = 1 << b.bit;
        const std::int32_t held = b.action == ButtonAction::SetBit ? mask : 0;
        world->pressButton(i);
        EXPECT_EQ(sim.getInt(WordId::I1) & mask, held) << b.name;
        EXPECT_EQ(sim.getInt(WordId::I1) & ~mask, 0x1001 & ~mask) << b.name << ": no other bit disturbed";
        clock.advance(b.holdMs - 1);
        EXPECT_EQ(sim.getInt(WordId::I1) & mask, held) << b.name;
        clock.advance(1);
        EXPECT_EQ(sim.getInt(WordId::I1), 0x1001) << b.name << " released";
    }
}

// A second press while a button is held starts a second timer: the bit is
// released when the first press's time is up, and the second timer's
// release finds it so.
TEST_F(ElevatorWorldTest, ASecondPressWhileHeldIsReleasedWithTheFirst)
{
    auto world = start();
    for (std::size_t i = 0; i < kPendantButtons.size(); ++i) {
        const PendantButton &b = kPendantButtons[i];
        if (b.action == ButtonAction::Selector)
            continue;
        const std::int32_t mask = 1 << b.bit;
        const std::int32_t held = b.action == ButtonAction::SetBit ? mask : 0;
        world->pressButton(i);
        clock.advance(b.holdMs / 2);
        world->pressButton(i);
        clock.advance(b.holdMs - b.holdMs / 2 - 1);
        EXPECT_EQ(sim.getInt(WordId::I1) & mask, held) << b.name;
        clock.advance(1);
        EXPECT_EQ(sim.getInt(WordId::I1), 0x1001) << b.name << " released with the first press";
        clock.advance(b.holdMs / 2);
        EXPECT_EQ(sim.getInt(WordId::I1), 0x1001) << b.name;
    }
}

TEST_F(ElevatorWorldTest, SelectorBReplacesTheSelectorBitsAndHaltsRunOnTravel)
{
    auto world = start();
    world->pressButton(button("car, floor 1"));
    world->model().State.UpIdle = false;
    world->model().State.DownIdle = false;
    world->pressButton(button("selector B"));
    EXPECT_EQ(sim.getInt(WordId::I1), 0x2003);
    EXPECT_TRUE(world->model().State.UpIdle);
    EXPECT_TRUE(world->model().State.DownIdle);
    world->pressButton(button("selector C"));
    EXPECT_EQ(sim.getInt(WordId::I1), 0x4003);
    world->pressButton(button("selector A"));
    EXPECT_EQ(sim.getInt(WordId::I1), 0x1003);
}

TEST_F(ElevatorWorldTest, PendantHitAreasLeaveGapsSilent)
{
    struct Case {
        int x, y;
        const char *expected; // nullptr: nothing
    };
    const Case cases[] = {
        {42, 40, nullptr},  {48, 150, nullptr}, {143, 80, nullptr}, {7, 30, "hall up, floor 1"},
        {41, 87, "hall up, floor 1"}, {83, 59, "hall down, floor 2"}, {128, 97, "selector B"}, {142, 68, "selector B"},
        {144, 68, "selector C"}, {104, 98, "stop"}, {167, 124, "call"}, {103, 49, "car, floor 3"}, {100, 30, nullptr},
    };
    for (const Case &c : cases) {
        const auto hit = pendantButtonAt(c.x, c.y);
        if (!c.expected)
            EXPECT_FALSE(hit) << c.x << "," << c.y;
        else
            EXPECT_EQ(hit ? kPendantButtons[*hit].name : "nothing", std::string(c.expected)) << c.x << "," << c.y;
    }
}

TEST_F(ElevatorWorldTest, ADoorwayPassengerGivesAThreeSecondObstructionPulse)
{
    auto world = start();
    sim.setInt(WordId::O4, int(kCloseDoors));
    clock.advance(100);
    world->model().Passengers[1].PosX = 10;
    world->model().Passengers[1].PosZ = -100;
    world->model().Passengers[1].Floor = 1;
    world->tick();
    EXPECT_EQ(sim.getInt(WordId::I3) & 0x10, 0x10);
    EXPECT_TRUE(world->model().State.BlockedBy[1]);
    clock.advance(2999);
    world->tick();
    EXPECT_EQ(sim.getInt(WordId::I3) & 0x10, 0x10);
    clock.advance(1);
    EXPECT_EQ(sim.getInt(WordId::I3) & 0x10, 0) << "the pulse ends after 3 s";
    EXPECT_TRUE(world->model().State.BlockedBy[1]) << "the block stays until an opening";
}

TEST_F(ElevatorWorldTest, CameraStartsFarOutAndEachViewHasItsSlider)
{
    auto world = start();
    CameraControl &cam = world->camera();
    EXPECT_EQ(cam.state().eye, (Vec3{-1225, 414, -1220}));
    EXPECT_EQ(cam.state().lookAt, (Vec3{12, 54, 10}));
    EXPECT_EQ(cam.state().slider, 27);

    // The knob moved by the wheel from each button's own position to k.
    auto at = [&cam](char view, int k) {
        cam.pressView(view);
        while (cam.state().slider != k)
            cam.wheel(k > cam.state().slider ? 1 : -1);
        return cam.state();
    };
    struct Case {
        char view;
        int knob;
        Vec3 eye, lookAt;
    };
    const Case cases[] = {
        {'t', 77, {12, 414, -220}, {12, 414, 0}},
        {'t', 27, {-1225, 414, -1220}, {12, 54, 0}},
        {'t', 57, {-475, 414, -620}, {12, 54 + 7.3469f * 30, 0}},
        {'t', 86, {12, 414, -40}, {12, 414, 0}},
        {'b', 27, {-1225, -422, -1220}, {12, -22, 0}},
        {'b', 57, {-475, -422, -620}, {12, -262, 0}},
        {'b', 86, {12, -422, -40}, {12, -422, 0}},
        {'l', 57, {-475, 135, -620}, {12, 135, 0}},
        {'r', 86, {12, -143, -40}, {12, -143, 0}},
    };
    for (const Case &c : cases) {
        const CameraState s = at(c.view, c.knob);
        EXPECT_EQ(s.eye, c.eye) << c.view << " " << c.knob;
        EXPECT_NEAR(s.lookAt.y, c.lookAt.y, 1e-3) << c.view << " " << c.knob;
        EXPECT_EQ(s.lookAt.x, c.lookAt.x) << c.view << " " << c.knob;
    }

    // The car view swings its look-at point from -90 to +87 degrees.
    const CameraState left = at('c', 27), ahead = at('c', 57), right = at('c', 86);
    EXPECT_NEAR(left.lookAt.x, -298, 1e-3);
    EXPECT_NEAR(left.lookAt.z, 310, 1e-2);
    EXPECT_NEAR(ahead.lookAt.x, 12, 1e-3);
    EXPECT_NEAR(ahead.lookAt.z, 0, 1e-3);
    EXPECT_NEAR(right.lookAt.x, 12 + 310 * std::sin(87 * 3.1415927 / 180), 1e-2);
    EXPECT_EQ(right.slider, 86);
}

TEST_F(ElevatorWorldTest, TheCarViewRidesWithTheCar)
{
    auto world = start();
    world->camera().pressView('c');
    sim.setInt(WordId::O4, int(kCarUp));
    clock.advance(100);
    for (int i = 0; i < 200; ++i)
        world->tick();
    const float car = world->model().State.CarLevel;
    EXPECT_NEAR(car, -22 + 200 * 0.4f, 1e-3);
    EXPECT_EQ(world->camera().state().eye.y, car - 370);
    EXPECT_EQ(world->camera().state().lookAt.y, car - 345);
    EXPECT_EQ(world->camera().state().eye.z, 310);

    world->camera().pressView('t');
    world->tick();
    EXPECT_EQ(world->camera().state().eye.y, 414) << "other views stay put";
}

} // namespace
} // namespace worlds::elevator
