// The compressorpair world program. The simulator starts it without arguments
// after setting bit 3 of VarnholtZZ; it ends itself when that bit goes, when
// its window is closed, when the simulator is gone, or on SIGTERM, SIGINT or
// SIGHUP, each time through the shell's one way out.
#include "worlds/compressorpair/pendant/compressorpairpendant.h"
#include "worlds/compressorpair/scene/compressorpairscene.h"

#include "worlds/common/program/worldprogram.h"

#include <QApplication>

using namespace worlds;
using namespace worlds::compressorpair;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<platform::ipc::InstanceGuard> guard = claimWorld(compressorPairSpec());
    if (!guard)
        return 0;

    CompressorPairWorld world(worldDataFolder());
    ClickSound click;
    Scene scene = buildCompressorPairScene();
    return runWorldProgram({
        .shell = world.shell(),
        .camera = world.camera(),
        .click = click,
        .pendant = new CompressorPairPendant(world, click),
        .scene = scene,
        .projection = [](QSize size) { return compressorpair::sceneProjection(size); },
        .step =
            [&scene, &world] {
                scene.frameStep(compressorpair::worldTranslation(), [&world](int n, Mat4 &m) {
                    updateCompressorFrame(world.model(), world.animation(), n, m);
                });
            },
    });
}
