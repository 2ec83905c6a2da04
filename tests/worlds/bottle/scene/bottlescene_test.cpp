// The bottling line scene: its moving parts bound in walk order, the
// model's frames reaching the drawn nodes, and pictures of the running
// line for the reviewer.

#include "worlds/bottle/pendant/bottlependant.h"
#include "worlds/bottle/scene/bottlescene.h"

#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/scene/transforms.h"

#include "platform/clock/virtualclock.h"
#include "tests/worlds/glsupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace worlds::bottle {
namespace {

TEST(BottleScene, EveryMovingPartIsBoundOnceInRisingWalkOrder)
{
    platform::VirtualClock clock;
    BottleLine line([](shared::WordId, int, bool) {});
    const BottleScene b = buildBottleScene(line);
    EXPECT_EQ(b.scene.checkWalkNumbers(), "");
    std::vector<int> bound;
    for (int index : b.scene.walkOrder())
        if (b.scene.node(index).walkNumber != 0)
            bound.push_back(b.scene.node(index).walkNumber);
    std::vector<int> expected{106, 107, 110, 111, 120};
    // Both ends count, so this adds 100 numbers; with the 5 before and the 9 after, 114 are
    // expected. Comparing whole vectors catches a missing, doubled or misplaced number alike.
    for (int n = 136; n <= 235; ++n)
        expected.push_back(n);
    expected.insert(expected.end(), {240, 247, 252, 293, 308, 322, 328, 375, 570});
    EXPECT_EQ(bound, expected);
}

TEST(BottleScene, TheLinesFramesAndColoursReachTheNodes)
{
    platform::VirtualClock clock;
    BottleLine line([](shared::WordId, int, bool) {});
    BottleScene b = buildBottleScene(line);
    // Row 3 of a frame holds its translation, so this places bottle 7 directly, without stepping
    // the line; updateBottleScene then carries it to the node.
    line.frame(bottlePart(7)).m[3] = {100, 147, 1208.2f, 1};
    updateBottleScene(b, line);
    const Node &bottle = b.scene.node(b.bottleNodes[7]);
    const Vec4 at = transform({0, 0, 0, 1}, bottle.combined);
    // The same point goes through worldTranslation, so no world coordinate has to be worked out by
    // hand here.
    const Vec4 expected = transform({100, 147, 1208.2f, 1}, worldTranslation());
    EXPECT_NEAR(at[0], expected[0], 1e-3);
    EXPECT_NEAR(at[2], expected[2], 1e-3);
    EXPECT_EQ(bottle.parts.front().material.emissive.r, 0);
}

class BottleSceneGl : public ::testing::Test {
protected:
    // Runs before the first fixture object exists, so the driver is pinned before gl is
    // constructed.
    static void SetUpTestSuite() { testsupport::pinMesaDriver(); }
    void SetUp() override
    {
        if (!gl.isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    }
    QImage render(const BottleScene &b, const CameraState &camera, QSize size = {900, 600})
    {
        return gl.render(b.scene, cameraView(camera), sceneProjection(size), size);
    }
    static QString shot(const char *name) { return QDir::current().filePath(QString::fromLatin1(name)); }

    OffscreenRenderer gl;
};

TEST_F(BottleSceneGl, TheRunningLineWithBottlesAtTheEyesAndFillers)
{
    platform::VirtualClock clock;
    BottleLine line([](shared::WordId, int, bool) {});
    line.setOutputs((1u << kConveyorBit) | (1u << kFill1SmallBit) | (1u << kFill2LargeBit) | (1u << kCapperBit) |
                        (1u << kLanePlusBit),
                    (1u << kInfeedBit) | (1u << kLampBit) | (1u << kDispatchBit) | (1u << kCarrierDriveBit));
    line.startLine();
    BottleScene b = buildBottleScene(line);
    // 9000 steps of 6 ms make 54 seconds of virtual time, with no real waiting.
    for (int i = 0; i < 9000; ++i) {
        clock.advance(6);
        line.StepBottleLine();
    }
    // The renderer is handed the scene and not the line, so the line's final state has to be
    // brought over first.
    updateBottleScene(b, line);
    CameraControl camera(bottleCamera());
    const QImage start = render(b, camera.state());
    ASSERT_FALSE(start.isNull());
    EXPECT_TRUE(start.save(shot("bottle-scene-running.png")));
    // Every fourth pixel each way gives 225 by 150, or 33750 samples; more than 2000 of them,
    // about 6 percent, must differ from the grey taken as background.
    int drawn = 0;
    for (int x = 0; x < start.width(); x += 4)
        for (int y = 0; y < start.height(); y += 4)
            drawn += start.pixel(x, y) != qRgb(90, 90, 90);
    EXPECT_GT(drawn, 2000);
    // The scene is not updated between these pictures, so only the camera can make them differ
    // from the first.
    for (char view : {'t', 'b', 'l', 'r'}) {
        camera.pressView(view);
        const QImage other = render(b, camera.state());
        // The joined string is a temporary that lives to the end of the full expression, so its
        // pointer is still good inside shot.
        EXPECT_TRUE(other.save(shot((std::string("bottle-scene-") + view + ".png").c_str())));
        EXPECT_NE(other, start) << view;
    }
}

} // namespace
} // namespace worlds::bottle
