#pragma once
// The simulator's start-up sequence, from the wheel hook to the command-line
// project running. The steps of the logic run here; the window's own steps
// are asked of a StartUpWindow in their place in the sequence, so the one
// order holds whether a window is there or a test records the steps.

#include "platform/ipc/process.h"
#include "platform/paths/paths.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace varnholt {

class Simulator;
class ProjectLifecycle;

// The steps in the order they run.
enum class StartStep {
    HookWheel,
    DefaultScope,
    Hourglass,
    SetFormIcon,
    ClearTabStops,
    WorkingFolder,
    SharedWords,
    StretchLines,
    RecentFiles,
    FileMenu,
    DisableNewComponent,
    EditMenu,
    Defaults,
    ModeSelector,
    Palette,
    TagDatabase,
    DelTables,
    DockPanes,
    LoadTreeView,
    ControllerGrid,
    StatusBar,
    ControllerOK,
    SaveTabStops,
    EmptyTables,
    ShowAll,
    NormalPointer,
    TimerAndShow,
    CommandLine,
};

// The window's part of start-up: one call per window step.
class StartUpWindow {
public:
    virtual ~StartUpWindow() = default;
    virtual void runStep(StartStep step) = 0;
    // A notice of start-up (tags held in memory, a damaged tag database set
    // aside) told again once the command-line project is open: the status
    // line of its ladder took the place of the first telling.
    virtual void showStartUpNotice(const QString &notice) { (void)notice; }
};

struct StartUpOptions {
    platform::paths::Environment env;
    QString tagDatabaseFolder;
    // The tag database's lock (acquireTagDatabase): only its holder rotates
    // and uses the tag database file (nullptr or not held: a private database).
    const platform::ipc::InstanceGuard *instance = nullptr;
    QString commandLine;       // a project to open and run, or empty
    // Makes and docks the two tag views at their step, after the tag
    // database is open and emptied: their first fill reads it.
    std::function<void()> dockTagViews;
};

struct [[nodiscard]] StartUpReport {
    bool fatal = false;     // no working folder: the program ends
    QStringList problems;   // steps that failed and went on
};

// The lock that makes this simulator the one user of the tag database in
// tagDatabaseFolder (the folder is made when missing). A second simulator
// on the same data folder finds it held and works on a private database; one
// on another data folder has a database file of its own.
platform::ipc::InstanceGuard acquireTagDatabase(const QString &tagDatabaseFolder);

// The working folder rule: the first candidate Ladders folder that exists
// (per-user before all users), else the per-user one created. Sets EnvFolder,
// FilePathAlone and RecentListPath. False (after its box) when there is none.
bool findWorkingFolder(Simulator &sim, const platform::paths::Environment &env);

// The temporary files of saves that ended half-way (killed, or the program
// crashed) beside the projects of the recent-files list, removed when their
// writer has ended; the start calls it once the list is read.
void removeStaleTemporariesBesideRecentProjects(const Simulator &sim);

StartUpReport runStartUp(Simulator &sim, ProjectLifecycle &lifecycle, StartUpWindow &window,
                         const StartUpOptions &options);

} // namespace varnholt
