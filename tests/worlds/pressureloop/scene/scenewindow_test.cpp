// The world window with its scene behind the panels, as the program puts
// it together, for the reviewer's pictures: the start view and the top
// preset, the compressor running.

#include "worlds/pressureloop/pendant/pressurelooppendant.h"
#include "worlds/pressureloop/scene/pressureloopscene.h"

#include "worlds/common/render/offscreenrenderer.h"

#include "tests/support/tempfolder.h"
#include "tests/worlds/worldwindowtest.h"

#include <QTest>

#include <gtest/gtest.h>

namespace worlds::pressureloop {
namespace {

using shared::WordId;

class PressureLoopSceneWindow : public testsupport::WorldWindowTest {
protected:
    void SetUp() override
    {
        if (!OffscreenRenderer().isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
        sim.setInt(WordId::ZZ, 0x2000);
        sim.setInt(WordId::O2, 0b101);
        sim.setFloat(WordId::O8, 20.0f);
        world = std::make_unique<PressureLoopWorld>(dir.path(), prefix.prefix());
        showWorld({.shell = world->shell(),
                   .camera = world->camera(),
                   .click = click,
                   .pendant = new PressureLoopPendant(*world, click),
                   .scene = scene,
                   .projection = &sceneProjection,
                   .step =
                       [this] {
                           scene.frameStep(worldTranslation(), [this](int n, Mat4 &m) {
                               updateCompressorFrame(world->model(), world->animation(), n, m);
                           });
                       },
                   .panelsShown = [this] { world->panelsCreated(); }},
                  QSize(733, 533));
        clock.advance(1000);
    }

    testsupport::TempFolder dir;
    Scene scene = buildPressureLoopScene();
    std::unique_ptr<PressureLoopWorld> world;
};

TEST_F(PressureLoopSceneWindow, TheSceneStandsBehindBothPanelsAndFollowsTheCamera)
{
    const QImage start = window->grab().toImage();
    ASSERT_FALSE(view->hasFailed());
    EXPECT_TRUE(start.save(shot("pressureloop-scene-start.png")));
    // Something of the scene is drawn above the panels, not only backdrop.
    int drawn = 0;
    for (int x = 0; x < start.width(); x += 4)
        for (int y = 0; y < 250; y += 4)
            drawn += start.pixel(x, y) != qRgb(90, 90, 90);
    EXPECT_GT(drawn, 200);

    QTest::mouseClick(&window->cameraWidget(), Qt::LeftButton, Qt::NoModifier, {60, 20}); // top preset
    clock.advance(100);
    const QImage top = window->grab().toImage();
    EXPECT_TRUE(top.save(shot("pressureloop-scene-top.png")));
    EXPECT_NE(top.copy(0, 0, 733, 250), start.copy(0, 0, 733, 250));
}

TEST_F(PressureLoopSceneWindow, AResizeChangesNoModelState)
{
    const float pressure = world->model().Pressure;
    const float vibration = world->animation().VibrationStep;
    const QByteArray i1 = QByteArray::number(sim.getInt(WordId::I1));
    window->resize(1000, 700);
    (void)window->grab();
    EXPECT_EQ(world->model().Pressure, pressure);
    EXPECT_EQ(world->animation().VibrationStep, vibration);
    EXPECT_EQ(QByteArray::number(sim.getInt(WordId::I1)), i1);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1000, 700));
}

} // namespace
} // namespace worlds::pressureloop
