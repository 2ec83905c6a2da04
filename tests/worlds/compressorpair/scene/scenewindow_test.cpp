// The world window with its scene behind the panels, as the program puts
// it together, for the reviewer's pictures: the start view and the top
// preset with both compressors running and the LCD showing 1234.

#include "worlds/compressorpair/pendant/compressorpairpendant.h"
#include "worlds/compressorpair/scene/compressorpairscene.h"

#include "worlds/common/render/offscreenrenderer.h"

#include "tests/support/tempfolder.h"
#include "tests/worlds/worldwindowtest.h"

#include <QTest>

#include <gtest/gtest.h>

namespace worlds::compressorpair {
namespace {

using shared::WordId;

// Puts a running world behind a real window for each test. The step callback reaches world and
// scene through the fixture when a frame runs, so both must exist for as long as the window steps.
class CompressorPairSceneWindow : public testsupport::WorldWindowTest {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so world is not dereferenced
        // while it is still null.
        if (!OffscreenRenderer().isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
        sim.setInt(WordId::ZZ, 0x8);
        sim.setInt(WordId::O2, 0x1f);
        // The LCD's digits are packed four bits each, so 1234 is written as 0x1234 (4660 as a
        // plain integer).
        sim.setInt(WordId::O6, 0x1234);
        world = std::make_unique<CompressorPairWorld>(dir.path(), prefix.prefix());
        showWorld({.shell = world->shell(),
                   .camera = world->camera(),
                   .click = click,
                   .pendant = new CompressorPairPendant(*world, click),
                   .scene = scene,
                   .projection = &sceneProjection,
                   .step =
                       [this] {
                           scene.frameStep(worldTranslation(), [this](int n, Mat4 &m) {
                               updateCompressorFrame(world->model(), world->animation(), n, m);
                           });
                       }},
                  QSize(733, 533));
        // Runs the polls and frame steps due in the first second, so the tests start from a world
        // already in motion.
        clock.advance(1000);
    }

    testsupport::TempFolder dir;
    Scene scene = buildCompressorPairScene();
    std::unique_ptr<CompressorPairWorld> world;
};

TEST_F(CompressorPairSceneWindow, TheSceneStandsBehindBothPanelsAndFollowsTheCamera)
{
    const QImage start = window->grab().toImage();
    ASSERT_FALSE(view->hasFailed());
    EXPECT_TRUE(start.save(shot("compressorpair-scene-start.png")));
    // Something of the scene is drawn above the pendant, not only backdrop.
    int drawn = 0;
    // Samples every fourth pixel in the 533 - 305 = 228 rows above the pendant. A picture 733 wide
    // gives 184 x 57 = 10488 samples, of which more than 400 must differ from the backdrop grey.
    for (int x = 0; x < start.width(); x += 4)
        for (int y = 0; y < 533 - 305; y += 4)
            drawn += start.pixel(x, y) != qRgb(90, 90, 90);
    EXPECT_GT(drawn, 400);

    for (const auto &[button, name] : {std::pair{QPoint(60, 20), "compressorpair-scene-top.png"},
                                       std::pair{QPoint(60, 60), "compressorpair-scene-centre.png"},
                                       std::pair{QPoint(20, 60), "compressorpair-scene-left.png"}}) {
        QTest::mouseClick(&window->cameraWidget(), Qt::LeftButton, Qt::NoModifier, button);
        clock.advance(100);
        const QImage shown = window->grab().toImage();
        EXPECT_TRUE(shown.save(shot(name)));
        // Only the top 228 rows are compared, so a change on the pendant cannot pass for a change
        // of view.
        EXPECT_NE(shown.copy(0, 0, 733, 228), start.copy(0, 0, 733, 228)) << name;
    }
}

TEST_F(CompressorPairSceneWindow, RunningCompressorsChangeThePictureAndAResizeChangesNoState)
{
    const QImage before = window->grab().toImage();
    clock.advance(37); // a few frame steps: the fans turn
    const QImage after = window->grab().toImage();
    EXPECT_NE(before, after);

    // The clock is not advanced between these readings and the checks below, so a difference could
    // come only from the resize and the repaint. That is why the floats are compared exactly.
    const float pressure = world->model().Pressure;
    const float vibration = world->animation().VibrationStep1;
    const std::int32_t i1 = sim.getInt(WordId::I1);
    window->resize(1000, 700);
    (void)window->grab();
    EXPECT_EQ(world->model().Pressure, pressure);
    EXPECT_EQ(world->animation().VibrationStep1, vibration);
    EXPECT_EQ(sim.getInt(WordId::I1), i1);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1000, 700));
}

} // namespace
} // namespace worlds::compressorpair
