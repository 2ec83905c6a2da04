// The world window with its scene behind the panels, as the program puts
// it together, for the reviewer's pictures: the start view and the top
// preset, the compressor running.

#include "worlds/pressureloop/pendant/pressurelooppendant.h"
#include "worlds/pressureloop/scene/pressureloopscene.h"

#include "worlds/common/render/frameloop.h"
#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/render/sceneview.h"
#include "worlds/common/ui/worldwindow.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/worlds/glsupport.h"
#include "tests/worlds/simwords.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace worlds::pressureloop {
namespace {

using shared::WordId;

class PressureLoopSceneWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::pinMesaDriver(); }
    void SetUp() override
    {
        if (!OffscreenRenderer().isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
        sim.setInt(WordId::ZZ, 0x2000);
        sim.setInt(WordId::O2, 0b101);
        sim.setFloat(WordId::O8, 20.0f);
        world = std::make_unique<PressureLoopWorld>(dir.path(), prefix.prefix());
        auto *pendant = new PressureLoopPendant(*world, click);
        window = std::make_unique<WorldWindow>(world->shell(), world->camera(), click, pendant);
        window->onPanelsShown = [this] { world->panelsCreated(); };
        view = new SceneView(scene, [this] { return cameraView(world->camera().state()); }, &sceneProjection);
        window->setSceneView(view);
        frames = std::make_unique<FrameLoop>([this] {
            scene.frameStep(worldTranslation(), [this](int n, Mat4 &m) {
                updateCompressorFrame(world->model(), world->animation(), n, m);
            });
        });
        window->resize(733, 533);
        window->show();
        world->shell().startPolling();
        frames->start();
        clock.advance(1000);
    }
    void TearDown() override
    {
        frames.reset();
        window.reset();
    }
    QString shot(const char *name) { return QDir::current().filePath(QString::fromLatin1(name)); }

    testsupport::TestWordPrefix prefix;
    platform::VirtualClock clock;
    testsupport::SimWords sim{prefix.prefix()};
    testsupport::TempFolder dir;
    ClickSound click;
    Scene scene = buildPressureLoopScene();
    std::unique_ptr<PressureLoopWorld> world;
    std::unique_ptr<WorldWindow> window;
    SceneView *view = nullptr; // owned by the window
    std::unique_ptr<FrameLoop> frames;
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
