// The Door world program. The simulator starts it without arguments after
// setting bit 4 (0x10) of VarnholtZZ; it ends itself when that bit goes, when
// its window is closed, when the simulator is gone, or on SIGTERM, SIGINT or
// SIGHUP, each time through the shell's one way out.
#include "worlds/door/pendant/doorpendant.h"
#include "worlds/door/scene/doorscene.h"

#include "worlds/common/program/worldprogram.h"

#include <QApplication>

using namespace worlds;
using namespace worlds::door;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<platform::ipc::InstanceGuard> guard = claimWorld(doorSpec());
    if (!guard)
        return 0;

    DoorWorld world;
    ClickSound click;
    Scene scene = buildDoorScene();
    return runWorldProgram({
        .shell = world.shell(),
        .camera = world.camera(),
        .click = click,
        .pendant = new DoorPendant(world, click),
        .scene = scene,
        .projection = &door::sceneProjection,
        .step = [&scene, &world] { stepDoorScene(world, scene); },
        .panelsShown = [&world] { world.panelsCreated(); },
    });
}
