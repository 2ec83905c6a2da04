// The Elevator world program. The simulator starts it without arguments after
// setting bit 9 of VarnholtZZ; it ends itself when that bit goes, when its
// window is closed, when the simulator is gone, or on SIGTERM, SIGINT or
// SIGHUP, each time through the shell's one way out. Moving or sizing its
// window changes nothing of the lift: the model steps by fixed ticks,
// whatever the frames do.
#include "worlds/elevator/pendant/elevatorpendant.h"
#include "worlds/elevator/scene/elevatorscene.h"

#include "worlds/common/render/sceneview.h"
#include "worlds/common/ui/worldwindow.h"

#include "worlds/common/program/worldprogram.h"

#include <QApplication>

using namespace worlds;
using namespace worlds::elevator;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::optional<platform::ipc::InstanceGuard> guard = claimWorld(elevatorSpec());
    if (!guard)
        return 0;

    ElevatorWorld world;
    ClickSound click;
    Scene scene = buildElevatorScene();
    world.setWalk(sceneWalk(scene, world.model()));
    return runWorldProgram({
        .shell = world.shell(),
        .camera = world.camera(),
        .click = click,
        .pendant = new ElevatorPendant(world, click),
        .scene = scene,
        .projection = &elevator::sceneProjection,
        .step = [&world] { world.tick(); },
        .visible = [&world](const Visibility &v) { return world.shows(v.word, v.bit, v.whenSet); },
        .start = [&world] { world.start(); },
        // The car view takes the car's height as soon as its button is pressed.
        .viewMade =
            [&world](WorldWindow &window, SceneView &view) {
                QObject::connect(&window.cameraWidget(), &CameraControlWidget::cameraChanged, &world,
                                 [&world, &view] {
                                     world.followCar();
                                     view.sceneMoved();
                                 });
            },
    });
}
