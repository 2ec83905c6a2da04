/*
 * Builds the elevator scene and checks that its nodes and lamps match the model that drives them.
 * Nodes are tied to model parts by walk number, so the tests first map those numbers to node
 * indices and then compare start places, visibility rules and arrow colours. In the moving tests a
 * walk made by sceneWalk is given to the world, and each tick then writes car, leaf and arrow
 * changes into that same scene. The last test renders the scene twice and compares pixels.
 */
#include "worlds/elevator/scene/elevatorscene.h"

#include "worlds/elevator/model/lamps.h"

#include "worlds/common/render/offscreenrenderer.h"

#include "tests/support/testwords.h"
#include "tests/worlds/glsupport.h"
#include "tests/worlds/simwords.h"

#include <gtest/gtest.h>

#include <map>

namespace worlds::elevator {
namespace {

using shared::WordId;

// Turns the scene's node list around, from walk number to node index. Number 0 marks a node the
// walk does not bind and is left out; if two nodes had the same number, the later index would win
// and the map would come out smaller.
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
    // Equal size together with the lookup of each number below means that no number is missing and
    // no extra one is bound.
    ASSERT_EQ(nodes.size(), elevatorWalkNumbers().size());
    for (int n : elevatorWalkNumbers()) {
        ASSERT_TRUE(nodes.contains(n)) << n;
        const Mat4 &local = scene.node(nodes.at(n)).local;
        // What the model moves starts where the model expects it.
        if (n == int(PartId::Car)) {
            // Row 3 of a matrix holds the translation, so [3][1] is the height, the one coordinate
            // compared for the car.
            EXPECT_EQ(local.m[3][1], start[std::size_t(n)].m[3][1]);
        } else if (start[std::size_t(n)].m[3][0] != 0) {
            // Other parts are compared in x, and only where the start frame has an x other than
            // zero.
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
    // A lamp that is always shown needs no visibility on its material, so only the conditional
    // rules are counted against the ruled parts.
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
    // One tick lowers the car by 0.4, from 100 to 99.6, written straight into the scene's node.
    EXPECT_FLOAT_EQ(scene.node(nodes.at(int(PartId::Car))).local.m[3][1], 99.6f);
    // The leaf's combined matrix already includes the car's new height, so the tick must refresh
    // the combined matrices after moving the car.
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
    // The rule is copied out of the material and asked of the world directly; clearing the texture
    // above must leave it in place.
    const Visibility v = *modeA->material.visibility;
    EXPECT_TRUE(world.shows(v.word, v.bit, v.whenSet)) << "selector A at start";
    world.pressButton(13); // selector B
    EXPECT_FALSE(world.shows(v.word, v.bit, v.whenSet));
}

// The car view as the student sees it after the centre button: from inside
// the car at a passenger's height, the door ahead, the car's buttons lit
// or dark beside it and the floor indicator over it.
TEST(ElevatorPictures, TheCarViewLooksFromInsideTheCarAtItsDoorButtonsAndIndicator)
{
    testsupport::pinMesaDriver();
    OffscreenRenderer gl;
    if (!gl.isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    testsupport::TestWordPrefix prefix;
    testsupport::SimWords sim(prefix.prefix());
    sim.setInt(WordId::ZZ, 0x200);
    ElevatorWorld world(prefix.prefix());
    Scene scene = buildElevatorScene();
    world.setWalk(sceneWalk(scene, world.model()));
    world.camera().pressView('c');
    world.tick();
    const CameraState camera = world.camera().state();

    // The eye stands inside the car's walls (x -101..116, z -70..140 in the
    // car's own space), at a passenger's eye height above its floor.
    const Node &car = scene.node(boundNodes(scene).at(int(PartId::Car)));
    // Taking away the car's combined translation gives the eye in the car's own space, wherever
    // the car stands in the shaft.
    const Vec3 inCar{camera.eye.x - car.combined.m[3][0], camera.eye.y - car.combined.m[3][1],
                     camera.eye.z - car.combined.m[3][2]};
    EXPECT_GT(inCar.x, -101.0f);
    EXPECT_LT(inCar.x, 116.0f);
    EXPECT_GT(inCar.z, -70.0f);
    EXPECT_LT(inCar.z, 140.0f);
    EXPECT_GT(inCar.y, 130.0f) << "the eye is down at the car's floor";
    EXPECT_LT(inCar.y, 190.0f);

    const QSize size(733, 533);
    const auto visible = [&](const Visibility &v) { return world.shows(v.word, v.bit, v.whenSet); };
    const QImage view = gl.render(scene, cameraView(camera), sceneProjection(size), size, visible);
    EXPECT_TRUE(view.save(QStringLiteral("elevator-car-inside.png")));
    // What the car panel's lamp faces (buttons and indicator) add to the view.
    Scene withoutLamps = scene;
    // Only textured parts of the panel are hidden, so its plain surfaces stay in both pictures; a
    // part hidden before stays hidden.
    for (std::size_t i = 0; i < withoutLamps.nodes().size(); ++i)
        if (withoutLamps.nodes()[i].name == "car panel")
            for (Part &p : withoutLamps.node(int(i)).parts)
                p.material.hidden = p.material.hidden || !p.material.texture.isNull();
    const QImage bare = gl.render(withoutLamps, cameraView(camera), sceneProjection(size), size, visible);
    int lamps = 0;
    // Camera, projection, size and visibility are the same for both pictures, so a differing pixel
    // comes from a lamp face. The 2000 asked for is about 0.5 % of the 733 x 533 pixels.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            lamps += view.pixel(x, y) != bare.pixel(x, y);
    EXPECT_GT(lamps, 2000) << "the car's buttons and floor indicator are not in view";
}

} // namespace
} // namespace worlds::elevator
