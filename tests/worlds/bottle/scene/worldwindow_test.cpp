// The world window as the program puts it together: the line's scene
// behind the pendant and the Camera Control, for the reviewer's picture,
// and a resize that changes nothing of the line.

#include "worlds/bottle/pendant/bottlependant.h"
#include "worlds/bottle/scene/bottlescene.h"

#include "worlds/common/render/offscreenrenderer.h"
#include "worlds/common/render/sceneview.h"
#include "worlds/common/ui/worldwindow.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"
#include "tests/worlds/glsupport.h"
#include "tests/worlds/simwords.h"

#include <QDir>

#include <gtest/gtest.h>

namespace worlds::bottle {
namespace {

using shared::WordId;

TEST(BottleWorldWindow, TheRunningLineBehindBothPanels)
{
    testsupport::pinMesaDriver();
    if (!OffscreenRenderer().isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    testsupport::TestWordPrefix prefix;
    platform::VirtualClock clock;
    testsupport::SimWords sim{prefix.prefix()};
    sim.setInt(WordId::ZZ, 0x400);
    sim.setInt(WordId::O2, 1 | (1 << kFill1SmallBit) | (1 << kCapperBit) | (1 << kRunLampBit));
    BottleWorld world(prefix.prefix());
    ClickSound click;
    auto *pendant = new BottlePendant(world, click);
    WorldWindow window(world.shell(), world.camera(), click, pendant);
    BottleScene scene = buildBottleScene(world.line());
    auto *view = new SceneView(scene.scene, [&world] { return cameraView(world.camera().state()); }, &bottle::sceneProjection);
    window.setSceneView(view);
    window.resize(733, 533);
    window.show();
    world.shell().startPolling();
    world.pressStart();
    for (int i = 0; i < 6000; ++i) {
        clock.advance(6);
        world.line().StepBottleLine();
    }
    updateBottleScene(scene, world.line());
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(view->hasFailed());
    EXPECT_TRUE(shot.save(QDir::current().filePath(QStringLiteral("bottle-world.png"))));

    // A resize changes no state of the line and no word.
    const std::int32_t i1 = sim.getInt(WordId::I1);
    const double x = world.line().frame(bottlePart(1)).m[3][0];
    window.resize(1000, 700);
    (void)window.grab();
    EXPECT_EQ(sim.getInt(WordId::I1), i1);
    EXPECT_EQ(world.line().frame(bottlePart(1)).m[3][0], x);
    EXPECT_EQ(world.line().StepSize, 0.25);
}

} // namespace
} // namespace worlds::bottle
