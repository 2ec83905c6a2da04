// The door world with its words: the pendant's push buttons and their
// holds, the start value, the camera's views and the car's camera, and the
// world beside a simulator in another process.

#include "worlds/door/model/doorworld.h"
#include "worlds/door/model/pendantlayout.h"

#include "worlds/common/render/frameloop.h"

#include "platform/clock/virtualclock.h"
#include "platform/ipc/sharedword.h"
#include "tests/support/childprocess.h"
#include "tests/support/testwords.h"
#include "tests/worlds/simwords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace worlds::door {
namespace {

using shared::WordId;

class DoorWorldTest : public ::testing::Test {
protected:
    DoorWorldTest() { sim.setInt(WordId::ZZ, 0x10); }

    testsupport::TestWordPrefix prefix;
    platform::VirtualClock clock;
    testsupport::SimWords sim{prefix.prefix()};
};

TEST(DoorPendantLayout, ButtonsAreHitInsideTheirAreasAndNotInTheGaps)
{
    struct Case {
        int x, y;
        std::optional<DoorButton> hit;
    };
    const Case cases[] = {
        {23, 76, DoorButton::Open},   {52, 106, DoorButton::Open},  {37, 107, std::nullopt},
        {37, 111, std::nullopt},      {37, 112, DoorButton::Close}, {37, 143, DoorButton::Close},
        {37, 144, std::nullopt},      {37, 149, std::nullopt},      {37, 150, DoorButton::Stop},
        {37, 181, DoorButton::Stop},  {37, 182, std::nullopt},      {22, 90, std::nullopt},
        {53, 90, std::nullopt},       {37, 75, std::nullopt},       {150, 90, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pendantHit(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F(DoorWorldTest, EachButtonHoldsOnlyItsOwnBitForThreeSeconds)
{
    struct Case {
        DoorButton button;
        int bit;
    };
    for (const Case c : {Case{DoorButton::Open, kOpenButtonBit}, Case{DoorButton::Close, kCloseButtonBit},
                         Case{DoorButton::Stop, kStopButtonBit}}) {
        SCOPED_TRACE(c.bit);
        DoorWorld world(prefix.prefix());
        world.panelsCreated();
        // The door reported closed and a bit above the lowest eight set:
        // both outlive the press.
        world.words().writeInt(WordId::I1, (1 << kClosedBit) | (1 << 12));
        world.shell().startPolling();
        world.press(c.button);
        EXPECT_EQ(sim.getInt(WordId::I1), (1 << kClosedBit) | (1 << 12) | (1 << c.bit));
        clock.advance(2900);
        EXPECT_TRUE(world.isHeld(c.button));
        clock.advance(100);
        EXPECT_EQ(sim.getInt(WordId::I1), (1 << kClosedBit) | (1 << 12));
        // STOP is only a bit for the ladder: no travel changes by itself.
        EXPECT_FALSE(world.model().DoorOpening);
        EXPECT_FALSE(world.model().DoorClosing);
    }
}

TEST_F(DoorWorldTest, TheStartValueIsWrittenEveryTimeThePanelsAreMade)
{
    sim.setInt(WordId::I1, 0x1b);
    DoorWorld world(prefix.prefix());
    EXPECT_EQ(sim.getInt(WordId::I1), 0x1b);
    world.panelsCreated();
    EXPECT_EQ(sim.getInt(WordId::I1), 0);
    // A later re-creation clears the limit switches and the buttons again,
    // whatever the door's position.
    world.words().writeInt(WordId::I1, (1 << kClosedBit) | (1 << kNotOpenBit) | (1 << 12));
    world.panelsCreated();
    EXPECT_EQ(sim.getInt(WordId::I1), 0);
}

TEST_F(DoorWorldTest, EveryViewAtTheStartKnobIsItsPresetAndTheCentreSwings)
{
    DoorWorld world(prefix.prefix());
    CameraControl &camera = world.camera();
    EXPECT_EQ(camera.state().view, 'b');
    EXPECT_EQ(camera.state().slider, 57);
    for (const CameraPreset &preset : doorCamera().presets) {
        SCOPED_TRACE(preset.view);
        camera.pressView(preset.view);
        // Off the knob and back: the slider's formula gives the preset again.
        camera.wheel(1);
        camera.wheel(-1);
        EXPECT_EQ(camera.state().slider, 57);
        EXPECT_EQ(camera.state().lookAt, preset.lookAt);
        if (preset.view != 'c') {
            EXPECT_EQ(camera.state().eye, preset.eye);
        }
    }
    struct Swing {
        int knob;
        float x, z;
    };
    for (const Swing s : {Swing{27, 8660.254f, -5000.0f}, Swing{86, -8480.481f, -5299.193f}}) {
        camera.pressView('c');
        for (int i = 0; i < 60; ++i)
            camera.wheel(s.knob > 57 ? 1 : -1);
        EXPECT_EQ(camera.state().slider, s.knob);
        EXPECT_NEAR(camera.state().lookAt.x, s.x, 0.5f);
        EXPECT_NEAR(camera.state().lookAt.z, s.z, 0.5f);
        EXPECT_EQ(camera.state().lookAt.y, -57.0f);
    }
    // The other views move the eye by the knob.
    camera.pressView('t');
    camera.wheel(1);
    EXPECT_EQ(camera.state().eye.z, 540.0f);
    camera.pressView('l');
    camera.wheel(-1);
    EXPECT_EQ(camera.state().eye.x, -320.0f);
}

TEST_F(DoorWorldTest, TheCentreViewRidesWithTheCarAndTheOthersStayPut)
{
    DoorWorld world(prefix.prefix());
    WalkFrames frames = startFrames();
    for (int n = 0; n < 700; ++n)
        world.frameStep(frames);
    // Not chosen: the eye stays at the bottom view's preset.
    EXPECT_EQ(world.camera().state().eye, (Vec3{-30, -100, -210}));
    world.camera().pressView('c');
    for (int n = 0; n < 50; ++n) {
        world.frameStep(frames);
        const Mat4 &car = frames[std::size_t(PartId::Car)];
        const float h = world.model().h;
        const Vec3 expected{30 * std::sin(h) - 0.596214f * car.m[3][2] - 65, car.m[3][1] - 57,
                            30 * std::cos(h) + 0.596214f * car.m[3][0] + 48};
        ASSERT_EQ(world.camera().state().eye, expected) << n;
    }
    // In the turn: the heading has moved the eye sideways.
    EXPECT_GT(world.model().h, 0.1f);
    world.camera().pressView('r');
    world.frameStep(frames);
    EXPECT_EQ(world.camera().state().eye, (Vec3{310, -80, 160}));
}

// The simulator's side, run in the child: writes the words given, then
// answers I1 as the simulator reads it.
std::string simulator(const std::string &prefix, std::int32_t o2)
{
    using platform::ipc::SharedWord;
    SharedWord zz = SharedWord::open(prefix, "VarnholtZZ", 4);
    SharedWord o2Word = SharedWord::open(prefix, "VarnholtO2", 4);
    SharedWord i1 = SharedWord::open(prefix, "VarnholtI1", 4);
    o2Word.store32(std::uint32_t(o2));
    zz.store32(0x10);
    return std::to_string(i1.load32());
}

TEST_F(DoorWorldTest, BesideTheSimulatorTheCloseOutputClosesTheDoorInUnderEightSeconds)
{
    const std::string words = prefix.prefix();
    constexpr std::int32_t kClose = 1 << kCloseCommandBit;
    DoorWorld world(words);
    WalkFrames frames = startFrames();
    FrameLoop loop([&] { world.frameStep(frames); });
    ASSERT_EQ(testsupport::runInChild([words] { return simulator(words, kClose); }), "0");
    world.panelsCreated();
    world.shell().startPolling();
    loop.start();

    clock.advance(100);
    EXPECT_EQ(testsupport::runInChild([words] { return simulator(words, kClose); }),
              std::to_string(1 << kNotOpenBit));
    clock.advance(7900);
    EXPECT_TRUE(world.model().fullyClosed());
    EXPECT_EQ(testsupport::runInChild([words] { return simulator(words, kClose); }),
              std::to_string((1 << kNotOpenBit) | (1 << kClosedBit)));
}

} // namespace
} // namespace worlds::door
