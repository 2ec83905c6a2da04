// The pressureloop world program. The simulator starts it without arguments
// after setting bit 13 of VarnholtZZ; it ends itself when that bit goes, when
// its window is closed, when the simulator is gone, or on SIGTERM, SIGINT or
// SIGHUP, each time through the shell's one way out.
#include "worlds/pressureloop/pendant/pressurelooppendant.h"
#include "worlds/pressureloop/scene/pressureloopscene.h"

#include "worlds/common/program/worldprogram.h"

#include <QApplication>

using namespace worlds;
using namespace worlds::pressureloop;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<platform::ipc::InstanceGuard> guard = claimWorld(pressureLoopSpec());
    if (!guard)
        return 0;

    PressureLoopWorld world(worldDataFolder());
    ClickSound click;
    Scene scene = buildPressureLoopScene();
    return runWorldProgram({
        .shell = world.shell(),
        .camera = world.camera(),
        .click = click,
        .pendant = new PressureLoopPendant(world, click),
        .scene = scene,
        .projection = [](QSize size) { return pressureloop::sceneProjection(size); },
        .step =
            [&scene, &world] {
                scene.frameStep(pressureloop::worldTranslation(), [&world](int n, Mat4 &m) {
                    updateCompressorFrame(world.model(), world.animation(), n, m);
                });
            },
        .panelsShown = [&world] { world.panelsCreated(); },
    });
}
