// The tank scene's rules without drawing: which parts show for the
// temperature, the heater and the batch, the liquid's colour and height,
// the mixer's turning, the valves' glow and the Camera Control's views.

#include "worlds/tankheat/model/tankheatworld.h"
#include "worlds/tankheat/scene/tankheatscene.h"

#include "worlds/common/scene/transforms.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"
#include "tests/worlds/scenechecks.h"
#include "tests/worlds/simwords.h"

#include <gtest/gtest.h>

namespace worlds::tankheat {
namespace {

using shared::WordId;

class TankSceneTest : public ::testing::Test {
protected:
    TankSceneTest() { sim.setInt(WordId::ZZ, 0x1000); }
    // The parts shown now, by rule: digits as 100 + 10 place + digit.
    std::vector<int> shownDigits()
    {
        std::vector<int> shown;
        for (const Node &n : scene.nodes())
            for (const Part &p : n.parts)
                if (p.material.visibility && p.material.visibility->rule >= digitRule(1, 0)
                    && partVisible(*p.material.visibility, tank, words))
                    shown.push_back(p.material.visibility->rule);
        return shown;
    }
    const Node &bound(PartId id)
    {
        for (const Node &n : scene.nodes())
            if (n.walkNumber == int(id))
                return n;
        throw std::logic_error("unbound part");
    }
    const Node &named(const std::string &name)
    {
        for (const Node &n : scene.nodes())
            if (n.name == name)
                return n;
        throw std::logic_error("no node " + name);
    }

    testsupport::TestWordPrefix prefix;
    testsupport::SimWords sim{prefix.prefix()};
    WorldWords words{tankHeatSpec(), prefix.prefix()};
    Scene scene = buildTankHeatScene();
    BatchTank tank;
};

TEST_F(TankSceneTest, TheMovingPartsComeInTheirWalkOrder)
{
    EXPECT_EQ(scene.checkWalkNumbers(), "");
    for (PartId id : {PartId::MixerMotor, PartId::MixerShaft, PartId::MixerBlades, PartId::DrainValve,
                      PartId::DrainLamp, PartId::YellowValve, PartId::YellowLamp, PartId::BlueValve, PartId::BlueLamp})
        EXPECT_FALSE(bound(id).parts.empty()) << int(id);
}

TEST_F(TankSceneTest, TheDisplayShowsTheTemperaturesDigits)
{
    struct Case {
        float temperature;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {85.7f, {digitRule(1, 0), digitRule(2, 8), digitRule(3, 5)}},
        {999, {digitRule(1, 9), digitRule(2, 9), digitRule(3, 9)}},
        {-10, {digitRule(1, 0), digitRule(3, 0)}}, // the tens place is -1: nothing there
    };
    for (const Case &c : cases) {
        // The digits as the poll's arithmetic makes them, through a tank
        // of one unit of liquid that loses 30 of its heat at the poll.
        BatchTank t;
        t.BatchYellowVolume = 1;
        t.BatchBlueVolume = 0;
        t.BatchHeat = c.temperature > 20 ? c.temperature + 10 : c.temperature - 20;
        t.heatAndTemperature({});
        ASSERT_NEAR(t.BatchTemperature, c.temperature, 0.001);
        tank.TemperatureDigits = t.TemperatureDigits;
        std::vector<int> shown = shownDigits();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown) << c.temperature;
    }
}

TEST_F(TankSceneTest, TheHeaterOnHidesItsOffSurfacesAndTheLiquidShowsOnlyDuringABatch)
{
    auto shown = [this](int rule, bool whenSet) {
        for (const Node &n : scene.nodes())
            for (const Part &p : n.parts)
                if (p.material.visibility && p.material.visibility->rule == rule
                    && p.material.visibility->whenSet == whenSet)
                    return partVisible(*p.material.visibility, tank, words);
        throw std::logic_error("no such part");
    };
    sim.setInt(WordId::O2, 0);
    words.read(WordId::O2);
    EXPECT_TRUE(shown(0, false)); // off surfaces
    sim.setInt(WordId::O2, 1 << kHeaterBit);
    words.read(WordId::O2);
    EXPECT_FALSE(shown(0, false));

    EXPECT_FALSE(shown(kLiquidRule, true));
    tank.BatchLevel = 10;
    tank.decideFlowing({1u << kBlueValveBit, 0, 10, 0, 0});
    (void)tank.step({1u << kBlueValveBit, 0, 10, 0, 0});
    EXPECT_TRUE(shown(kLiquidRule, true));
    UpdateTankFrames(scene, tank, 0, kMixerStartStep);
    // Its top is at the level above the liquid's fixed bottom.
    const Vec4 top = transform({0, 0.5f, 0, 1}, named("liquid").combined);
    const Vec4 bottom = transform({0, -0.5f, 0, 1}, named("liquid").combined);
    EXPECT_FLOAT_EQ(bottom[1], kLiquidBottom);
    EXPECT_FLOAT_EQ(top[1], kLiquidBottom + tank.BatchLevel);
    tank.BatchLevel = 0.05f;
    tank.decideFlowing({1u << kDrainValveBit, 0, 0, 0, 10});
    (void)tank.step({1u << kDrainValveBit, 0, 0, 0, 10}); // emptied
    EXPECT_FALSE(shown(kLiquidRule, true));
}

TEST_F(TankSceneTest, MixColours)
{
    struct Case {
        float yellow, blue;
        Colour colour;
    };
    const Case cases[] = {
        {10, 0, {1, 1, 0, 1}}, {0, 10, {0, 0, 1, 1}}, {5, 5, {0, 1, 0, 1}},
        {30, 10, {2.0f / 3, 1, 0, 1}}, {10, 30, {0, 1.0f / 3, 2.0f / 3, 1}}, {0, 0, {0, 0, 1, 1}},
    };
    for (const Case &c : cases) {
        const Colour got = mixColour(c.yellow, c.blue);
        EXPECT_NEAR(got.r, c.colour.r, 0.001) << c.yellow << ":" << c.blue;
        EXPECT_NEAR(got.g, c.colour.g, 0.001) << c.yellow << ":" << c.blue;
        EXPECT_NEAR(got.b, c.colour.b, 0.001) << c.yellow << ":" << c.blue;
    }
}

TEST_F(TankSceneTest, TheMixerTurnsWhileItsMotorRunsAndStopsAtItsAngle)
{
    const Mat4 start = bound(PartId::MixerBlades).local;
    for (int step = 0; step < 10; ++step)
        UpdateTankFrames(scene, tank, 1u << kMixerBit, kMixerStartStep);
    const Mat4 turned = bound(PartId::MixerBlades).local;
    // Ten steps of 0.018 rad about the tank's axis.
    const Vec4 axis = transform({0, 0, 0, 1}, turned);
    EXPECT_NEAR(axis[0], kSceneCenter.x, 0.001);
    EXPECT_NEAR(axis[2], kSceneCenter.z, 0.001);
    const Vec4 arm = transform({1, 0, 0, 0}, turned);
    EXPECT_NEAR(std::fabs(std::atan2(arm[2], arm[0])), 0.18, 0.0001);
    EXPECT_NE(turned, start);
    for (int step = 0; step < 10; ++step)
        UpdateTankFrames(scene, tank, 0, kMixerStartStep);
    EXPECT_EQ(bound(PartId::MixerBlades).local, turned);
    EXPECT_EQ(bound(PartId::MixerMotor).local, bound(PartId::MixerShaft).local);
}

TEST_F(TankSceneTest, EachValveGlowsWhileItFlows)
{
    struct Case {
        bool blue, yellow, drain;
    };
    for (const Case c : {Case{true, false, false}, Case{false, true, true}, Case{false, false, false}}) {
        tank.BlueFlowing = c.blue;
        tank.YellowFlowing = c.yellow;
        tank.DrainFlowing = c.drain;
        UpdateTankFrames(scene, tank, 0, kMixerStartStep);
        auto glows = [this](PartId id) { return bound(id).parts.front().material.emissive.g == 1.0f; };
        EXPECT_EQ(glows(PartId::BlueValve), c.blue);
        EXPECT_EQ(glows(PartId::BlueLamp), c.blue);
        EXPECT_EQ(glows(PartId::YellowValve), c.yellow);
        EXPECT_EQ(glows(PartId::YellowLamp), c.yellow);
        EXPECT_EQ(glows(PartId::DrainValve), c.drain);
        EXPECT_EQ(glows(PartId::DrainLamp), c.drain);
    }
}

TEST(TankCamera, EachViewAtItsKnobAndTheCentreViewsTilt)
{
    CameraControl camera(tankCamera());
    EXPECT_EQ(camera.state().view, 'b');
    EXPECT_EQ(camera.state().eye, (Vec3{30, -250, 50}));
    for (const char view : {'c', 't', 'b', 'l', 'r'}) {
        // The slider's formula at the knob's 57 gives the preset back.
        testsupport::expectKnobGivesBackView(camera, view);
        EXPECT_EQ(camera.state().slider, 57) << view;
    }
    camera.pressView('c');
    for (int i = 0; i < 30; ++i)
        camera.wheel(-1);
    EXPECT_EQ(camera.state().slider, 27);
    EXPECT_EQ(camera.state().eye, (Vec3{-103, -289, 10}));
    EXPECT_EQ(camera.state().lookAt, (Vec3{-63, -99, 900}));
}

} // namespace
} // namespace worlds::tankheat
