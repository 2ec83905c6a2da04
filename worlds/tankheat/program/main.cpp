// The tankheat world program. The simulator starts it without arguments after
// setting bit 12 of VarnholtZZ; it ends itself when that bit goes, when its
// window is closed, when the simulator is gone, or on SIGTERM, SIGINT or
// SIGHUP, each time through the shell's one way out.
#include "worlds/tankheat/pendant/tankheatpendant.h"
#include "worlds/tankheat/render/mixerpace.h"
#include "worlds/tankheat/render/streamrenderer.h"
#include "worlds/tankheat/scene/tankheatscene.h"

#include "worlds/common/render/sceneview.h"
#include "worlds/common/scene/texturefile.h"
#include "worlds/common/ui/worldwindow.h"

#include "worlds/common/program/worldprogram.h"

#include <QApplication>
#include <QScreen>

#include <memory>

using namespace worlds;
using namespace worlds::tankheat;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<platform::ipc::InstanceGuard> guard = claimWorld(tankHeatSpec());
    if (!guard)
        return 0;

    TankHeatWorld world(worldDataFolder());
    ClickSound click;
    Scene scene = buildTankHeatScene();
    TankStreams streams;
    QObject::connect(&world, &TankHeatWorld::polled, &world, [&streams, &world] {
        streams.followPlanes(world.streamPlanes().blue, world.streamPlanes().yellow);
    });
    return runWorldProgram({
        .shell = world.shell(),
        .camera = world.camera(),
        .click = click,
        .pendant = new TankHeatPendant(world, click),
        .scene = scene,
        .projection = &tankheat::sceneProjection,
        .step =
            [&scene, &world] {
                UpdateTankFrames(scene, world.tank(), std::uint32_t(world.words().shadowInt(shared::WordId::O2)),
                                 world.mixerStep());
            },
        .visible = [&world](const Visibility &v) { return partVisible(v, world.tank(), world.words()); },
        .start = [&world] { world.start(); },
        .viewMade =
            [&streams, &world](WorldWindow &window, SceneView &view) {
                // The window starts at this size (runWorldProgram's); a
                // larger one turns the mixer faster.
                const QScreen *screen = QGuiApplication::primaryScreen();
                paceMixerWithView(world, view,
                                  WorldWindow::startSize(screen ? screen->availableGeometry().size() : QSize(1200, 900)));
                // The droplets' pictures stand beside the program.
                auto overlay = std::make_shared<TankStreamOverlay>(streams, world.tank(), worldTextureFolder());
                // The streams move on their own while a valve pours; only
                // the pixels round their droplets are drawn again for them.
                view.setOverlay(
                    [overlay](QOpenGLFunctions_3_3_Core &gl, const Mat4 &v, const Mat4 &p, QSize size) {
                        (*overlay)(gl, v, p, size);
                    },
                    [&world] { return world.tank().BlueFlowing || world.tank().YellowFlowing; },
                    [overlay](const Mat4 &v, const Mat4 &p, QSize size) { return overlay->area(v, p, size); });
                QObject::connect(&window.cameraWidget(), &CameraControlWidget::cameraChanged, &view,
                                 &SceneView::sceneMoved);
            },
    });
}
