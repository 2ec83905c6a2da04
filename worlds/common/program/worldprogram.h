#pragma once
// The frame of a world program around its own world: the instance lock the
// simulator asks about, the per-user folder for a log without a project,
// and the world window with the scene behind the panels, run until the
// shell's one way out is taken (the close box, the deselection, the
// simulator gone, SIGTERM, SIGINT or SIGHUP).

#include "worlds/common/core/fixedstep.h"
#include "worlds/common/core/worldshell.h"
#include "worlds/common/render/frameloop.h"
#include "worlds/common/render/scenerenderer.h"
#include "worlds/common/render/sceneview.h"
#include "worlds/common/ui/worldwindow.h"
#include "worlds/common/scene/scene.h"
#include "worlds/common/ui/clicksound.h"

#include "platform/ipc/process.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace worlds {

// The program's lock, or nothing when another copy runs (or the lock
// cannot be made); then the reason is on standard error and the program
// ends quietly, as the simulator waits for the old copy instead.
[[nodiscard]] std::optional<platform::ipc::InstanceGuard> claimWorld(const WorldSpec &spec);

// The per-user folder of the suite, made when missing: a log without a
// project goes there.
[[nodiscard]] QString worldDataFolder();

// The parts of one world, as its main() puts them together. The fields
// after `step` have defaults; a world names only those it needs.
struct WorldProgram {
    WorldShell &shell;
    CameraControl &camera;
    ClickSound &click;
    QWidget *pendant; // handed to the world window
    const Scene &scene;
    std::function<Mat4(QSize)> projection;
    std::function<void()> step; // one fixed step of the world's motion
    FixedStepper::Duration stepLength = FixedStepper::kStep;
    SceneRenderer::VisibleFn visible = {}; // which switchable parts the scene draws
    std::function<void()> panelsShown = {}; // once, when the panels first show
    std::function<void()> start = {}; // starts the world; the shell's polling when empty
    // The world's own wiring of its window and scene view, once both exist.
    std::function<void(WorldWindow &window, SceneView &view)> viewMade = {};
};

// The world window put together as the program shows it: the panels over
// the scene view, and the frame loop stepping the scene. Nothing runs
// until show().
class WorldProgramWindow {
public:
    explicit WorldProgramWindow(const WorldProgram &world);
    WorldProgramWindow(const WorldProgramWindow &) = delete;
    WorldProgramWindow &operator=(const WorldProgramWindow &) = delete;

    WorldWindow &window() { return m_window; }
    SceneView &view() { return *m_view; }

    // Shown at size; then the world starts and the frames step.
    void show(QSize size);

private:
    WorldProgram m_world;
    WorldWindow m_window;
    SceneView *m_view = nullptr; // owned by the window
    FrameLoop m_frames;
};

// Shows the world window at its start size in the bottom-right corner of
// the screen (kept above the window of the simulator that started it),
// polls and steps the scene until the way out, which a simulator gone
// without a word takes too; returns the program's exit code.
[[nodiscard]] int runWorldProgram(const WorldProgram &world);

} // namespace worlds
