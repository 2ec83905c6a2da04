#include "worlds/common/program/worldprogram.h"

#include "worlds/common/core/freedmemory.h"
#include "worlds/common/render/framereport.h"
#include "worlds/common/render/frameloop.h"
#include "worlds/common/render/sceneview.h"
#include "worlds/common/scene/transforms.h"
#include "worlds/common/ui/worldwindow.h"

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/qtdialogs.h"
#include "platform/ipc/ownedwindow.h"
#include "platform/ipc/process.h"
#include "platform/paths/paths.h"
#include "platform/signals/quitsignals.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

#include <cstdio>

namespace worlds {

namespace {

QString programName(const WorldSpec &spec)
{
    return QString::fromLatin1(spec.programName.data(), qsizetype(spec.programName.size()));
}

} // namespace

std::optional<platform::ipc::InstanceGuard> claimWorld(const WorldSpec &spec)
{
    platform::useQtDialogs();
    const QString program = programName(spec);
    platform::ipc::InstanceGuard guard = platform::ipc::InstanceGuard::acquire(program);
    if (!guard.isHeld()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program),
                     guard.otherInstanceRuns() ? "the world is already running" : qPrintable(guard.error()));
        // A second start of a running world ends quietly; any other reason
        // is the student's to know, or the world would just not come up.
        if (!guard.otherInstanceRuns())
            platform::MsgBox(QStringLiteral("The world %1 cannot start: %2")
                                 .arg(QString::fromLatin1(spec.windowName.data(), qsizetype(spec.windowName.size())),
                                      guard.error()),
                             platform::MsgButtons::OK, platform::MsgIcon::Exclamation, program);
        return std::nullopt;
    }
    return guard;
}

QString worldDataFolder()
{
    const QString folder = platform::paths::tagDatabaseFolder(platform::paths::Environment::fromProcess());
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

WorldProgramWindow::WorldProgramWindow(const WorldProgram &world)
    : m_world(world),
      m_window(world.shell, world.camera, world.click, world.pendant),
      m_frames(world.step, world.stepLength)
{
    m_window.onPanelsShown = world.panelsShown;

    // The scene behind the panels. Without drawing the world runs on
    // behind its backdrop: nothing of the words or the panels depends on it.
    CameraControl &camera = world.camera;
    m_view = new SceneView(world.scene, [&camera] { return cameraView(camera.state()); }, world.projection,
                           world.visible);
    m_window.setSceneView(m_view);
    const QString program = programName(world.shell.spec());
    SceneView *view = m_view;
    QObject::connect(view, &SceneView::unavailable, view, [view, program](const QString &why) {
        std::fprintf(stderr, "%s: the scene cannot be drawn here (%s); the world runs without it\n",
                     qPrintable(program), qPrintable(why));
        view->hide();
    });
    // Each step may have moved something: the view draws when it did, paced.
    QObject::connect(&m_frames, &FrameLoop::stepped, view, &SceneView::sceneMoved);
    if (world.viewMade)
        world.viewMade(m_window, *view);
}

void WorldProgramWindow::show(QSize size)
{
    m_window.resize(size);
    m_window.show();
    if (m_world.start)
        m_world.start();
    else
        m_world.shell.startPolling();
    m_frames.start();
}

int runWorldProgram(const WorldProgram &world)
{
    // Refused (a checking build's allocator), the frames only cost more:
    // nothing the student sees or can do changes.
    (void)keepFreedMemory();
    WorldProgramWindow shown(world);
    WorldShell &shell = world.shell;
    platform::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &platform::QuitSignals::quitRequested, &shell,
                     [&shell](int) { shell.shutdown(EndReason::Signal); });
    QObject::connect(&shell, &WorldShell::ended, qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);

    // A simulator that makes nobody clear the world's bit (killed, crashed)
    // leaves the world to notice that it is gone.
    shell.watchWordOwner();
    if (qEnvironmentVariableIsSet(kFrameReportVariable))
        QObject::connect(&shown.view(), &SceneView::frameShown, &shown.view(), [](int count) {
            std::printf("%s%d\n", kFrameShownLine, count);
            std::fflush(stdout);
        });
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1200, 900);
    const QSize size = WorldWindow::startSize(available.size());
    shown.window().resize(size);
    // The simulator that started the world names the places of its window
    // the student must still reach beside it: its ladder's scroll bars.
    shown.window().placeInCorner(available, platform::ipc::takeKeepClear());
    const quintptr owner = platform::ipc::takeOwnerWindow();
    shown.show(size);
    // Above the simulator that started it, as the simulator's own windows
    // are: never lost behind it, never over its questions.
    (void)platform::ipc::keepAboveWindowOf(shown.window(), owner);
    const int code = QApplication::exec();
    shell.shutdown(EndReason::Signal);
    return code;
}

} // namespace worlds
