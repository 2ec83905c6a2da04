// The Bottle world program. The simulator starts it without arguments after
// setting bit 10 of VarnholtZZ; it ends itself when that bit goes, when its
// window is closed, when the simulator is gone, or on SIGTERM, SIGINT or
// SIGHUP, each time through the shell's one way out.
#include "worlds/bottle/pendant/bottlependant.h"
#include "worlds/bottle/scene/bottlescene.h"

#include "worlds/common/program/worldprogram.h"

#include <QApplication>

using namespace worlds;
using namespace worlds::bottle;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<platform::ipc::InstanceGuard> guard = claimWorld(bottleSpec());
    if (!guard)
        return 0;

    BottleWorld world;
    ClickSound click;
    BottleScene scene = buildBottleScene(world.line());
    return runWorldProgram({
        .shell = world.shell(),
        .camera = world.camera(),
        .click = click,
        .pendant = new BottlePendant(world, click),
        .scene = scene.scene,
        .projection = &bottle::sceneProjection,
        .step =
            [&scene, &world] {
                world.line().StepBottleLine();
                updateBottleScene(scene, world.line());
            },
        // A step is 1/166.7 s, whatever the window's size or the frame rate.
        .stepLength = std::chrono::nanoseconds(5'998'800),
    });
}
