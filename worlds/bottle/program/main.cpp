// The Bottle world program. The simulator starts it without arguments after
// setting bit 10 of VarnholtZZ; it ends itself when that bit goes, when its
// window is closed, when the simulator is gone, or on SIGTERM, SIGINT or
// SIGHUP, each time through the shell's one way out.
#include "worlds/bottle/pendant/bottlependant.h"
#include "worlds/bottle/scene/bottlescene.h"

#include "worlds/common/program/worldprogram.h"
#include "worlds/common/render/sceneview.h"
#include "worlds/common/ui/worldwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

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
        // A step is 1/166.7 s whatever the frame rate; how far it moves the
        // line follows the window's size (viewMade below).
        .stepLength = std::chrono::nanoseconds(5'998'800),
        .viewMade =
            [&world](WorldWindow &, SceneView &view) {
                // The window starts at this size (runWorldProgram's); a larger
                // one lengthens every step from the next index boundary on.
                const QScreen *screen = QGuiApplication::primaryScreen();
                const QSize start =
                    WorldWindow::startSize(screen ? screen->availableGeometry().size() : QSize(1200, 900));
                const auto scale = [&world, start](QSize size) {
                    world.line().ScaleStepSizes(start.width(), start.height(), size.width(), size.height());
                };
                QObject::connect(&view, &SceneView::resized, &world, scale);
                scale(view.size());
            },
    });
}
