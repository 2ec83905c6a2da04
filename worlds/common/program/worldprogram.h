#pragma once
// The frame of a world program around its own world: the instance lock the
// simulator asks about, the per-user folder for a log without a project,
// and the world window with the scene behind the panels, run until the
// shell's one way out is taken (the close box, the deselection, SIGTERM or
// SIGINT).

#include "worlds/common/core/worldshell.h"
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
std::optional<platform::ipc::InstanceGuard> claimWorld(const WorldSpec &spec);

// The per-user folder of the suite, made when missing: a log without a
// project goes there.
QString worldDataFolder();

// The parts of one world, as its main() puts them together.
struct WorldProgram {
    WorldShell &shell;
    CameraControl &camera;
    ClickSound &click;
    QWidget *pendant; // handed to the world window
    Scene &scene;
    std::function<Mat4()> worldTranslation;
    std::function<void(int walkNumber, Mat4 &local)> moveFrame; // one frame step of a bound node
    std::function<Mat4(QSize)> projection;
    std::function<void()> panelsShown; // once, when the panels first show
};

// Shows the world window at its start size, polls and steps the scene
// until the way out; returns the program's exit code.
int runWorldProgram(const WorldProgram &world);

} // namespace worlds
