// The Elevator world program. The simulator starts it without arguments
// after setting bit 9 of VarnholtZZ; it ends itself when that bit goes,
// when its window is closed, or on SIGTERM or SIGINT, each time through the
// shell's one way out. Moving or sizing its window changes nothing of the
// lift: the model steps by fixed ticks, whatever the frames do.

#include "worlds/elevator/pendant/elevatorpendant.h"
#include "worlds/elevator/scene/elevatorscene.h"

#include "worlds/common/render/frameloop.h"
#include "worlds/common/render/sceneview.h"
#include "worlds/common/ui/worldwindow.h"

#include "platform/ipc/process.h"
#include "platform/signals/quitsignals.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

using namespace worlds;
using namespace worlds::elevator;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString program = QString::fromLatin1(elevatorSpec().programName.data(),
                                                qsizetype(elevatorSpec().programName.size()));
    // The simulator waits for an old instance to end before it starts a new one.
    platform::ipc::InstanceGuard guard = platform::ipc::InstanceGuard::acquire(program);
    if (!guard.isHeld()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program),
                     guard.otherInstanceRuns() ? "the world is already running" : qPrintable(guard.error()));
        return 0;
    }

    ElevatorWorld world;
    ClickSound click;
    auto *pendant = new ElevatorPendant(world, click);
    WorldWindow window(world.shell(), world.camera(), click, pendant);

    Scene scene = buildElevatorScene();
    world.setWalk(sceneWalk(scene, world.model()));
    auto *view = new SceneView(
        scene, [&world] { return cameraView(world.camera().state()); }, &elevator::sceneProjection,
        [&world](const Visibility &v) { return world.shows(v.word, v.bit, v.whenSet); });
    window.setSceneView(view);
    QObject::connect(view, &SceneView::unavailable, view, [view](const QString &why) {
        std::fprintf(stderr, "Elevator: the scene cannot be drawn here (%s); the world runs without it\n",
                     qPrintable(why));
        view->hide();
    });
    // The car view takes the car's height as soon as its button is pressed.
    QObject::connect(&window.cameraWidget(), &CameraControlWidget::cameraChanged, &world,
                     [&world, view] {
                         world.followCar();
                         view->update();
                     });
    FrameLoop frames([&world] { world.tick(); });
    QObject::connect(&frames, &FrameLoop::stepped, view, qOverload<>(&QWidget::update));

    platform::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &platform::QuitSignals::quitRequested, &world,
                     [&world](int) { world.shell().shutdown(EndReason::Signal); });
    QObject::connect(&world.shell(), &WorldShell::ended, &app, [] { QCoreApplication::quit(); },
                     Qt::QueuedConnection);

    const QScreen *screen = QGuiApplication::primaryScreen();
    window.resize(WorldWindow::startSize(screen ? screen->availableSize() : QSize(1200, 900)));
    window.show();
    world.start();
    frames.start();
    const int code = QApplication::exec();
    world.shell().shutdown(EndReason::Signal);
    return code;
}
