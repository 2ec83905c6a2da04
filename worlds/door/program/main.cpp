// The Door world program. The simulator starts it without arguments after
// setting bit 4 (0x10) of VarnholtZZ; it ends itself when that bit goes,
// when its window is closed, or on SIGTERM or SIGINT, each time through
// the shell's one way out.

#include "worlds/door/pendant/doorpendant.h"
#include "worlds/door/scene/doorscene.h"

#include "worlds/common/render/frameloop.h"
#include "worlds/common/render/sceneview.h"
#include "worlds/common/ui/worldwindow.h"

#include "platform/ipc/process.h"
#include "platform/signals/quitsignals.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

using namespace worlds;
using namespace worlds::door;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString program =
        QString::fromLatin1(doorSpec().programName.data(), qsizetype(doorSpec().programName.size()));
    // The simulator waits for an old instance to end before it starts a new one.
    platform::ipc::InstanceGuard guard = platform::ipc::InstanceGuard::acquire(program);
    if (!guard.isHeld()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program),
                     guard.otherInstanceRuns() ? "the world is already running" : qPrintable(guard.error()));
        return 0;
    }

    DoorWorld world;
    ClickSound click;
    auto *pendant = new DoorPendant(world, click);
    WorldWindow window(world.shell(), world.camera(), click, pendant);
    window.onPanelsShown = [&world] { world.panelsCreated(); };

    // The scene behind the panels. Without drawing the world runs on
    // behind its backdrop: nothing of the words or the panels depends on it.
    Scene scene = buildDoorScene();
    auto *view = new SceneView(scene, [&world] { return cameraView(world.camera().state()); }, &door::sceneProjection);
    window.setSceneView(view);
    QObject::connect(view, &SceneView::unavailable, view, [view](const QString &why) {
        std::fprintf(stderr, "Door: the scene cannot be drawn here (%s); the world runs without it\n",
                     qPrintable(why));
        view->hide();
    });
    FrameLoop frames([&scene, &world] { stepDoorScene(world, scene); });
    QObject::connect(&frames, &FrameLoop::stepped, view, qOverload<>(&QWidget::update));

    platform::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &platform::QuitSignals::quitRequested, &world,
                     [&world](int) { world.shell().shutdown(EndReason::Signal); });
    QObject::connect(&world.shell(), &WorldShell::ended, &app, [] { QCoreApplication::quit(); },
                     Qt::QueuedConnection);

    const QScreen *screen = QGuiApplication::primaryScreen();
    window.resize(WorldWindow::startSize(screen ? screen->availableSize() : QSize(1200, 900)));
    window.show();
    world.shell().startPolling();
    frames.start();
    const int code = QApplication::exec();
    world.shell().shutdown(EndReason::Signal);
    return code;
}
