// The door's pendant and world window as the student clicks them: the
// buttons reach VarnholtI1, the lamps follow VarnholtO2 at the next poll,
// a resize writes no word; pictures of the pendant and the window.

#include "worlds/door/pendant/doorpendant.h"
#include "worlds/door/scene/doorscene.h"

#include "worlds/common/render/frameloop.h"
#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/render/sceneview.h"
#include "worlds/common/ui/worldwindow.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"
#include "tests/worlds/glsupport.h"
#include "tests/worlds/simwords.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace worlds::door {
namespace {

using shared::WordId;

class DoorWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::pinMesaDriver(); }
    void SetUp() override
    {
        sim.setInt(WordId::ZZ, 0x10);
        world = std::make_unique<DoorWorld>(prefix.prefix());
        pendant = new DoorPendant(*world, click);
        window = std::make_unique<WorldWindow>(world->shell(), world->camera(), click, pendant);
        window->onPanelsShown = [this] { world->panelsCreated(); };
        view = new SceneView(scene, [this] { return cameraView(world->camera().state()); }, &door::sceneProjection);
        window->setSceneView(view);
        frames = std::make_unique<FrameLoop>([this] { stepDoorScene(*world, scene); });
        window->resize(733, 533);
        window->show();
        world->shell().startPolling();
        frames->start();
        clock.advance(300);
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
    ClickSound click;
    Scene scene = buildDoorScene();
    std::unique_ptr<DoorWorld> world;
    DoorPendant *pendant = nullptr; // owned by the window
    std::unique_ptr<WorldWindow> window;
    SceneView *view = nullptr; // owned by the window
    std::unique_ptr<FrameLoop> frames;
};

TEST_F(DoorWindowTest, ButtonsClickIntoTheInputsAndTheLampsFollowTheOutputs)
{
    ASSERT_TRUE(pendant->isVisible());
    QSignalSpy clicks(&click, &ClickSound::played);
    QTest::mouseClick(pendant, Qt::LeftButton, Qt::NoModifier, {37, 160}); // STOP
    EXPECT_EQ(sim.getInt(WordId::I1), 1 << kStopButtonBit);
    QTest::mouseClick(pendant, Qt::LeftButton, Qt::NoModifier, {37, 109}); // between OPEN and CLOSE
    EXPECT_EQ(sim.getInt(WordId::I1), 1 << kStopButtonBit);
    EXPECT_EQ(clicks.count(), 1);

    const QImage dark = pendant->grab().toImage();
    sim.setInt(WordId::O2, (1 << kAjarLampBit) | (1 << kShutLampBit));
    clock.advance(100);
    EXPECT_TRUE(world->lampOn(kAjarLampBit));
    EXPECT_FALSE(world->lampOn(kOpenLampBit));
    const QImage lit = pendant->grab().toImage();
    EXPECT_TRUE(lit.save(shot("door-pendant.png")));
    // The AJAR and SHUT lamps changed, the OPEN lamp did not.
    EXPECT_NE(lit.pixel(153, 92), dark.pixel(153, 92));
    EXPECT_EQ(lit.pixel(153, 129), dark.pixel(153, 129));
    EXPECT_NE(lit.pixel(153, 166), dark.pixel(153, 166));

    clock.advance(3000);
    EXPECT_EQ(sim.getInt(WordId::I1), 0);
}

TEST_F(DoorWindowTest, AResizeOfAClosedDoorWritesNoWord)
{
    sim.setInt(WordId::O2, 1 << kCloseCommandBit);
    clock.advance(8000);
    ASSERT_TRUE(world->model().fullyClosed());
    QTest::mouseClick(pendant, Qt::LeftButton, Qt::NoModifier, {37, 90}); // OPEN, held
    const std::int32_t i1 = sim.getInt(WordId::I1);
    EXPECT_EQ(i1, (1 << kNotOpenBit) | (1 << kClosedBit) | (1 << kOpenButtonBit));
    window->resize(1000, 700);
    (void)window->grab();
    clock.advance(50);
    EXPECT_EQ(sim.getInt(WordId::I1), i1);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1000, 700));
}

TEST_F(DoorWindowTest, TheWindowShowsTheSceneBehindBothPanels)
{
    if (!OffscreenRenderer().isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    sim.setInt(WordId::O2, 1 << kCloseCommandBit);
    clock.advance(4000);
    world->camera().pressView('t');
    window->cameraWidget().update();
    const QImage picture = window->grab().toImage();
    ASSERT_FALSE(view->hasFailed());
    EXPECT_TRUE(picture.save(shot("door-window.png")));
    int drawn = 0;
    for (int x = 0; x < picture.width(); x += 4)
        for (int y = 0; y < 250; y += 4)
            drawn += picture.pixel(x, y) != qRgb(90, 90, 90);
    EXPECT_GT(drawn, 2000);
}

} // namespace
} // namespace worlds::door
