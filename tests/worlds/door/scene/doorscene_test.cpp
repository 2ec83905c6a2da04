// The door scene as built in code: every numbered part bound in walk
// order, the model's steps reaching the scene's nodes, and pictures of the
// door half-way through its curve and of the car parked in the hall.

#include "worlds/door/scene/doorscene.h"

#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/scene/transforms.h"

#include "tests/support/testwords.h"
#include "tests/worlds/glsupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <set>

namespace worlds::door {
namespace {

const Node *bound(const Scene &scene, PartId part)
{
    for (const Node &n : scene.nodes())
        if (n.walkNumber == int(part))
            return &n;
    return nullptr;
}

// Where a point of a node's own space lands in the world.
Vec3 worldPoint(const Node &n, Vec3 p = {})
{
    const Vec4 w = transform({p.x, p.y, p.z, 1}, n.combined);
    return {w[0], w[1], w[2]};
}

TEST(DoorScene, EveryNumberedPartIsBoundOnceInWalkOrder)
{
    const Scene scene = buildDoorScene();
    EXPECT_EQ(scene.checkWalkNumbers(), "");
    std::multiset<int> numbers;
    for (const Node &n : scene.nodes())
        if (n.walkNumber != 0)
            numbers.insert(n.walkNumber);
    for (PartId part : kParts)
        EXPECT_EQ(numbers.count(int(part)), 1u) << int(part);
    EXPECT_EQ(numbers.size(), kParts.size());
    // The bound nodes start as the model expects them.
    const WalkFrames start = startFrames();
    for (PartId part : {PartId::Panel1, PartId::Panel4, PartId::Car})
        EXPECT_EQ(bound(scene, part)->local, start[std::size_t(part)]) << int(part);
    EXPECT_FALSE(scene.cullsBackFaces());
}

TEST(DoorScene, TheCarStartsInFrontOfTheDoorAndParksInsideTheHallAheadOfTheCarCamera)
{
    testsupport::TestWordPrefix prefix;
    DoorWorld world(prefix.prefix());
    Scene scene = buildDoorScene();
    world.camera().pressView('c');
    stepDoorScene(world, scene);
    const Node &car = *bound(scene, PartId::Car);
    const Node &bottomPanel = *bound(scene, PartId::Panel4);
    const float doorZ = worldPoint(bottomPanel).z;
    EXPECT_GT(worldPoint(car).z, doorZ);
    // The car's camera is behind the car (larger z) and looks at it.
    const Vec3 eye = world.camera().state().eye;
    EXPECT_GT(eye.z, worldPoint(car).z + 200);
    EXPECT_NEAR(eye.x, worldPoint(car).x, 1.0f);

    for (int n = 0; n < 3000; ++n)
        stepDoorScene(world, scene);
    ASSERT_FALSE(world.model().CarDriving);
    const Vec3 parked = worldPoint(car);
    EXPECT_LT(parked.z, doorZ - 1000);
    EXPECT_GT(world.camera().state().eye.z, parked.z);
}

class DoorPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::pinMesaDriver(); }
    void SetUp() override
    {
        if (!gl.isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    }
    QImage render(const CameraState &camera)
    {
        return gl.render(scene, cameraView(camera), sceneProjection(kSize), kSize);
    }
    // Pixels that differ between two pictures of the same view.
    static int changed(const QImage &a, const QImage &b)
    {
        int count = 0;
        for (int y = 0; y < a.height(); y += 2)
            for (int x = 0; x < a.width(); x += 2)
                count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    }
    QString shot(const char *name) { return QDir::current().filePath(QString::fromLatin1(name)); }

    static constexpr QSize kSize{733, 533};
    OffscreenRenderer gl;
    testsupport::TestWordPrefix prefix;
    DoorWorld world{prefix.prefix()};
    Scene scene = buildDoorScene();
};

TEST_F(DoorPictures, TheDoorHalfWayThroughItsCurveAndTheCarParkedInside)
{
    // The car drives in through the open door and parks.
    for (int n = 0; n < 3000; ++n)
        stepDoorScene(world, scene);
    world.camera().pressView('t');
    const QImage open = render(world.camera().state());
    ASSERT_FALSE(open.isNull());
    // Half-way: the upper panels on the ceiling and in the curve, the bottom
    // one still on its way up.
    world.model().OnPollTimer(1u << kCloseCommandBit);
    for (int n = 0; n < 800; ++n)
        stepDoorScene(world, scene);
    const QImage closing = render(world.camera().state());
    EXPECT_TRUE(closing.save(shot("door-closing-top.png")));
    EXPECT_GT(changed(open, closing), 500);

    world.camera().pressView('b');
    EXPECT_TRUE(render(world.camera().state()).save(shot("door-closing-inside.png")));
    world.camera().pressView('l');
    EXPECT_TRUE(render(world.camera().state()).save(shot("door-closing-left.png")));
    world.camera().pressView('c');
    stepDoorScene(world, scene);
    EXPECT_TRUE(render(world.camera().state()).save(shot("door-car-parked.png")));
}

TEST_F(DoorPictures, TheStartViewShowsTheCarWaitingOutside)
{
    stepDoorScene(world, scene);
    const QImage start = render(world.camera().state());
    EXPECT_TRUE(start.save(shot("door-start.png")));
    world.camera().pressView('c');
    stepDoorScene(world, scene);
    EXPECT_TRUE(render(world.camera().state()).save(shot("door-car-camera.png")));
}

} // namespace
} // namespace worlds::door
