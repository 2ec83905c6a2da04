// The Bottle world program. The simulator starts it without arguments
// after setting bit 10 of VarnholtZZ; it ends itself when that bit goes,
// when its window is closed, or on SIGTERM or SIGINT, each time through
// the shell's one way out.

#include "worlds/bottle/pendant/bottlependant.h"
#include "worlds/bottle/scene/bottlescene.h"

#include "worlds/common/render/frameloop.h"
#include "worlds/common/render/sceneview.h"

#include "worlds/common/ui/worldwindow.h"

#include "platform/ipc/process.h"
#include "platform/signals/quitsignals.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

using namespace worlds;
using namespace worlds::bottle;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString program =
        QString::fromLatin1(bottleSpec().programName.data(), qsizetype(bottleSpec().programName.size()));
    // The simulator waits for an old instance to end before it starts a new one.
    platform::ipc::InstanceGuard guard = platform::ipc::InstanceGuard::acquire(program);
    if (!guard.isHeld()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program),
                     guard.otherInstanceRuns() ? "the world is already running" : qPrintable(guard.error()));
        return 0;
    }

    BottleWorld world;
    ClickSound click;
    auto *pendant = new BottlePendant(world, click);
    WorldWindow window(world.shell(), world.camera(), click, pendant);

    // The scene behind the panels. Without drawing the world runs on
    // behind its backdrop: nothing of the words or the panels depends on it.
    BottleScene scene = buildBottleScene(world.line());
    auto *view = new SceneView(scene.scene, [&world] { return cameraView(world.camera().state()); }, &bottle::sceneProjection);
    window.setSceneView(view);
    QObject::connect(view, &SceneView::unavailable, view, [view](const QString &why) {
        std::fprintf(stderr, "Bottle: the scene cannot be drawn here (%s); the world runs without it\n",
                     qPrintable(why));
        view->hide();
    });
    // A step is 1/166.7 s, whatever the window's size or the frame rate.
    FrameLoop frames(
        [&scene, &world] {
            world.line().StepBottleLine();
            updateBottleScene(scene, world.line());
        },
        std::chrono::nanoseconds(5'998'800));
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
