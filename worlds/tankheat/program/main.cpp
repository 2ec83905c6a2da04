// The tankheat world program. The simulator starts it without arguments
// after setting bit 12 of VarnholtZZ; it ends itself when that bit goes,
// when its window is closed, or on SIGTERM or SIGINT, each time through the
// shell's one way out.

#include "worlds/tankheat/pendant/tankheatpendant.h"
#include "worlds/tankheat/render/streamrenderer.h"
#include "worlds/tankheat/scene/tankheatscene.h"

#include "worlds/common/render/frameloop.h"
#include "worlds/common/render/sceneview.h"

#include "worlds/common/ui/worldwindow.h"

#include "platform/ipc/process.h"
#include "platform/paths/paths.h"
#include "platform/signals/quitsignals.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

#include <cstdio>
#include <memory>

using namespace worlds;
using namespace worlds::tankheat;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString program =
        QString::fromLatin1(tankHeatSpec().programName.data(), qsizetype(tankHeatSpec().programName.size()));
    // The simulator waits for an old instance to end before it starts a new one.
    platform::ipc::InstanceGuard guard = platform::ipc::InstanceGuard::acquire(program);
    if (!guard.isHeld()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program),
                     guard.otherInstanceRuns() ? "the world is already running" : qPrintable(guard.error()));
        return 0;
    }

    const platform::paths::Environment env = platform::paths::Environment::fromProcess();
    const QString dataFolder = platform::paths::tagDatabaseFolder(env);
    if (!dataFolder.isEmpty())
        QDir().mkpath(dataFolder);

    TankHeatWorld world(dataFolder);
    ClickSound click;
    auto *pendant = new TankHeatPendant(world, click);
    WorldWindow window(world.shell(), world.camera(), click, pendant);

    // The scene behind the panels. Without drawing the world runs on
    // behind its backdrop: nothing of the words or the panels depends on it.
    Scene scene = buildTankHeatScene();
    auto *view = new SceneView(
        scene, [&world] { return cameraView(world.camera().state()); }, &tankheat::sceneProjection,
        [&world](const Visibility &v) { return partVisible(v, world.tank(), world.words()); });
    window.setSceneView(view);
    TankStreams streams;
    QObject::connect(&world, &TankHeatWorld::polled, &world,
                     [&streams, &world] { streams.followPlanes(world.streamPlanes().blue, world.streamPlanes().yellow); });
    auto overlay = std::make_shared<TankStreamOverlay>(streams, world.tank());
    view->setOverlay([overlay](QOpenGLFunctions_3_3_Core &gl, const Mat4 &v, const Mat4 &p, QSize size) {
        (*overlay)(gl, v, p, size);
    });
    QObject::connect(view, &SceneView::unavailable, view, [view](const QString &why) {
        std::fprintf(stderr, "tankheat: the scene cannot be drawn here (%s); the world runs without it\n",
                     qPrintable(why));
        view->hide();
    });
    FrameLoop frames([&scene, &world] {
        UpdateTankFrames(scene, world.tank(), std::uint32_t(world.words().shadowInt(shared::WordId::O2)));
    });
    QObject::connect(&frames, &FrameLoop::stepped, view, qOverload<>(&QWidget::update));
    QObject::connect(&window.cameraWidget(), &CameraControlWidget::cameraChanged, view, qOverload<>(&QWidget::update));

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
