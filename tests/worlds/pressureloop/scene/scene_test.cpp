#include "worlds/pressureloop/scene/pressureloopscene.h"

#include "worlds/common/scene/transforms.h"

#include "tests/worlds/scenechecks.h"

#include <gtest/gtest.h>


namespace worlds::pressureloop {
namespace {

using testsupport::boundLocals;

void step(Scene &scene, const PressureLoopModel &model, CompressorAnimation &animation)
{
    scene.frameStep(worldTranslation(),
                    [&](int n, Mat4 &m) { updateCompressorFrame(model, animation, n, m); });
}

TEST(PressureLoopScene, ItsMovingPartsAreBoundInWalkOrder)
{
    const Scene scene = buildPressureLoopScene();
    EXPECT_EQ(scene.checkWalkNumbers(), "");
    const auto locals = boundLocals(scene);
    EXPECT_EQ(locals.size(), 3u);
    for (const PartId id : {PartId::Flywheel, PartId::Fan, PartId::Compressor})
        EXPECT_TRUE(locals.contains(int(id))) << int(id);
}

TEST(PressureLoopScene, AStoppedCompressorMovesNothing)
{
    Scene scene = buildPressureLoopScene();
    PressureLoopModel model; // not running
    CompressorAnimation animation;
    const auto before = boundLocals(scene);
    for (int i = 0; i < 5; ++i)
        step(scene, model, animation);
    EXPECT_EQ(boundLocals(scene), before);
    EXPECT_EQ(animation.VibrationStep, 0.004f);
}

TEST(PressureLoopScene, RunningTheFlywheelTurnsBySpinStepTheFanByTwiceAndTheBodyTrembles)
{
    Scene scene = buildPressureLoopScene();
    PressureLoopModel model;
    model.CompressorRunning = true;
    model.SpinStep = 0.25f;
    CompressorAnimation animation;
    const auto start = boundLocals(scene);
    step(scene, model, animation);
    auto now = boundLocals(scene);
    EXPECT_EQ(now[107], rotationY(0.25f) * start.at(107));
    EXPECT_EQ(now[108], rotationY(0.5f) * start.at(108));
    EXPECT_FLOAT_EQ(now[167].m[2][2], start.at(167).m[2][2] + 0.004f);
    step(scene, model, animation);
    now = boundLocals(scene);
    EXPECT_FLOAT_EQ(now[167].m[2][2], start.at(167).m[2][2]); // back: it alternates
    EXPECT_EQ(now[107], rotationY(0.25f) * (rotationY(0.25f) * start.at(107)));
}

TEST(PressureLoopScene, EveryPresetLooksAtTheScene)
{
    // The scene's centre lies in front of every preset's eye, inside the
    // picture: geometry sits where the Camera Control looks.
    const Scene scene = buildPressureLoopScene();
    const Vec4 centre = transform({kSceneCenter.x, kSceneCenter.y, kSceneCenter.z, 1}, worldTranslation());
    testsupport::expectEveryPresetSees(compressorCamera(), centre, sceneProjection({4, 3}));
}

} // namespace
} // namespace worlds::pressureloop
