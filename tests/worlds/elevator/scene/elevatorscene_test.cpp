#include "worlds/elevator/scene/elevatorscene.h"

#include "worlds/elevator/model/lamps.h"

#include "tests/support/testwords.h"
#include "tests/worlds/simwords.h"

#include <gtest/gtest.h>

#include <map>

namespace worlds::elevator {
namespace {

using shared::WordId;

std::map<int, int> boundNodes(const Scene &scene)
{
    std::map<int, int> nodes;
    for (int i = 0; i < int(scene.nodes().size()); ++i)
        if (scene.node(i).walkNumber != 0)
            nodes[scene.node(i).walkNumber] = i;
    return nodes;
}

TEST(ElevatorScene, EveryNumberedPartIsBoundInWalkOrderAtItsStartPlace)
{
    const Scene scene = buildElevatorScene();
    EXPECT_EQ(scene.checkWalkNumbers(), "");
    const auto nodes = boundNodes(scene);
    const WalkFrames start = elevatorStartFrames();
    ASSERT_EQ(nodes.size(), elevatorWalkNumbers().size());
    for (int n : elevatorWalkNumbers()) {
        ASSERT_TRUE(nodes.contains(n)) << n;
        const Mat4 &local = scene.node(nodes.at(n)).local;
        // What the model moves starts where the model expects it.
        if (n == int(PartId::Car)) {
            EXPECT_EQ(local.m[3][1], start[std::size_t(n)].m[3][1]);
        } else if (start[std::size_t(n)].m[3][0] != 0) {
            EXPECT_EQ(local.m[3][0], start[std::size_t(n)].m[3][0]) << n;
        }
    }
    for (int n : kUpArrows)
        EXPECT_FALSE(scene.node(nodes.at(n)).parts.empty()) << "an arrow needs a material to light";
}

TEST(ElevatorScene, EveryLampRuleHasItsSurfaceAndCoversItsPartner)
{
    const Scene scene = buildElevatorScene();
    int ruled = 0;
    for (const Node &n : scene.nodes())
        for (const Part &p : n.parts)
            if (p.material.visibility)
                ++ruled;
    int expected = 0;
    for (const LampRule &r : lampRules())
        expected += r.shown != LampShown::Always;
    EXPECT_EQ(ruled, expected);
}

TEST(ElevatorScene, TheWalkMovesTheCarAndLightsTheArrowsOfItsDirection)
{
    testsupport::TestWordPrefix prefix;
    testsupport::SimWords sim(prefix.prefix());
    sim.setInt(WordId::ZZ, 0x200);
    ElevatorWorld world(prefix.prefix());
    Scene scene = buildElevatorScene();
    world.setWalk(sceneWalk(scene, world.model()));
    const auto nodes = boundNodes(scene);
    world.model().State.UpArrowLit = false;
    world.model().State.DownIdle = false; // a travel down runs on by itself
    world.model().State.TravelMarks[LeftFloor1] = true;
    scene.node(nodes.at(int(PartId::Car))).local.m[3][1] = 100;
    world.tick();
    EXPECT_FLOAT_EQ(scene.node(nodes.at(int(PartId::Car))).local.m[3][1], 99.6f);
    EXPECT_FLOAT_EQ(scene.node(nodes.at(int(PartId::CarLeftLeaf))).combined.m[3][1],
                    99.6f + 95 + worldTranslation().m[3][1]);
    for (int n : kDownArrows)
        EXPECT_EQ(scene.node(nodes.at(n)).parts.front().material.emissive.r, kArrowLit.r) << n;
    for (int n : kUpArrows)
        EXPECT_EQ(scene.node(nodes.at(n)).parts.front().material.emissive.r, 0.0f) << n;
}

TEST(ElevatorScene, ALampWithoutAPictureStillFollowsItsRule)
{
    testsupport::TestWordPrefix prefix;
    testsupport::SimWords sim(prefix.prefix());
    sim.setInt(WordId::ZZ, 0x200);
    ElevatorWorld world(prefix.prefix());
    Scene scene = buildElevatorScene();
    Part *modeA = nullptr;
    for (int i = 0; i < int(scene.nodes().size()); ++i)
        for (Part &p : scene.node(i).parts)
            if (p.material.visibility && p.material.visibility->word == WordId::I1 && p.material.visibility->bit == 12)
                modeA = &p;
    ASSERT_NE(modeA, nullptr);
    modeA->material.texture = QImage();
    const Visibility v = *modeA->material.visibility;
    EXPECT_TRUE(world.shows(v.word, v.bit, v.whenSet)) << "selector A at start";
    world.pressButton(13); // selector B
    EXPECT_FALSE(world.shows(v.word, v.bit, v.whenSet));
}

} // namespace
} // namespace worlds::elevator
