#pragma once
// The services the project lifecycle works through: the project file
// reader and writer, the controller (scan, forces, worlds, I/O panel) and
// the windows (main window, organizer, palette, tag panes).
//
// Each interface has a small stand-in below that keeps the lifecycle whole
// in tests; each says what the program uses instead.

#include "platform/db/database.h"

#include <QString>

class QWidget;

namespace varnholt {

class Simulator;

// The outcome of a read or a write: ok, or the reason it failed.
struct [[nodiscard]] FileResult {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
    static FileResult failure(const QString &why) { return {false, why}; }
};

// .V5X and .L5X project files.
class ProjectFiles {
public:
    virtual ~ProjectFiles() = default;
    // The acceptance check made before the open project is given up: the
    // file read in full without touching the open project; false, with the
    // reason shown, for any file the full read would refuse.
    virtual bool ReadProjectXML(Simulator &sim, const QString &path) = 0;
    // The full read into the reset project, the tag database included. A
    // failure has been shown to the student by the reader already; the
    // lifecycle then leaves an empty project.
    virtual FileResult ReadProjectSections(Simulator &sim, const QString &path) = 0;
    // The whole project written to path (atomically).
    virtual FileResult WriteProjectXML(Simulator &sim, const QString &path) = 0;
};

// For tests (the program uses ProjectFilesXml): accepts nothing and writes
// nothing, and says so, so no open or save ever looks successful.
class ProjectFilesStandIn : public ProjectFiles {
public:
    bool ReadProjectXML(Simulator &, const QString &) override { return false; }
    FileResult ReadProjectSections(Simulator &, const QString &) override
    {
        return FileResult::failure(QStringLiteral("Project files cannot be read yet."));
    }
    FileResult WriteProjectXML(Simulator &, const QString &) override
    {
        return FileResult::failure(QStringLiteral("Project files cannot be written yet."));
    }
};

// The controller: the mode selector and scan, forces, worlds and the I/O panel.
class LifecycleController {
public:
    virtual ~LifecycleController() = default;
    virtual bool scanning() const = 0;
    // The mode selector set to "Offline": the scan stops.
    virtual void goOffline() = 0;
    // Step Mode (or Online between two scans) left for "Offline"; nothing
    // while the selector reads Offline already.
    virtual void leaveStepMode() {}
    // The mode selector set to "Online": the scan starts (and runs until it stops).
    virtual void goOnline() = 0;
    virtual void RemoveIOForces() = 0;
    // The I/O panel's settings of the project just named, and the world it used.
    virtual void LoadIO() = 0;
    virtual void RunWorld() = 0;
    virtual void CloseWorlds() = 0;
    virtual void ScanOuts() = 0;
    // While the controller runs, its tag values live in memory: they go into
    // the tag database the project file is written from. The reason when
    // they could not.
    virtual platform::db::Status writeRunValues() { return platform::db::Status::success(); }
};

// For tests (the program uses ScanLifecycleController): keeps the mode it was
// put in and counts what it was asked.
class LifecycleControllerStandIn : public LifecycleController {
public:
    bool scanning() const override { return online; }
    void goOffline() override { online = false; }
    void goOnline() override { online = true; }
    void RemoveIOForces() override { ++forcesRemoved; }
    void LoadIO() override {}
    void RunWorld() override { ++worldsStarted; }
    void CloseWorlds() override { ++worldsClosed; }
    void ScanOuts() override {}
    platform::db::Status writeRunValues() override
    {
        ++runValuesWritten;
        return runValuesError.isEmpty() ? platform::db::Status::success() : platform::db::Status::failure(runValuesError);
    }

    bool online = false;
    int forcesRemoved = 0;
    int worldsStarted = 0;
    int worldsClosed = 0;
    int runValuesWritten = 0;
    QString runValuesError; // writeRunValues fails with it when not empty
};

// The windows the lifecycle drives. Every member has a default that does
// nothing, so a test's view answers only what it looks at.
class LifecycleView {
public:
    virtual ~LifecycleView() = default;
    // The owner of the lifecycle's boxes and dialogs (none: placed by the system).
    virtual QWidget *ownerWindow() { return nullptr; }
    virtual void setHourglass(bool on) { (void)on; }
    // New, Open and Save As made possible once a project may be open.
    virtual void enableProjectCommands() {}
    // Close, Save and Save As enabled before the chosen file is checked; a
    // cancelled or refused open leaves them so (each says so when nothing is open).
    virtual void enableFileCommands() {}
    // The main window's look without a project: panes hidden, selection cleared.
    virtual void clearProjectView() {}
    // The window with no project at all, after an open that failed once the
    // project was given up: organizer skeleton, no grids or tag views, the
    // project commands (Save included) disabled.
    virtual void showNoProject() {}
    // Secondary windows unloaded, PID windows closed, tag panes closed and emptied.
    virtual void UnloadAllForms() {}
    // The organizer's fixed skeleton, and its refill from the project tables.
    virtual void LoadTreeView() {}
    virtual void FillTreeView() {}
    // The routine named opened in the ladder editor and selected in the organizer.
    virtual void openMainRoutine(const QString &program, const QString &routine) { (void)program, (void)routine; }
    // While kept, a drawing of the routine on view keeps its layout when the
    // routine and the window are unchanged (a project just opened going
    // Online: only its look changes).
    virtual void keepLadderLayout(bool keep) { (void)keep; }
    // The palette's default buttons, without the project's instruction images.
    virtual void resetPalette() {}
    virtual void showControllerGrid() {}
    // The status panel's forces lamps in place of the empty controller's lamps,
    // once the module tags of the fixed chassis exist.
    virtual void showForceLamps() {}
    virtual void showStatusReady() {}
    // The project was written to path: the status line says so.
    virtual void projectSaved(const QString &path) { (void)path; }
    // The project's file name and full path (ProjFileName, ProjFilePath)
    // changed, by an open, a new project or a save: a window that shows
    // them (Controller Properties) shows them now, also while it is open.
    virtual void showProjectFile() {}
    // The project is given up: what the status line told about it (where it
    // was saved, a rung its run stopped at) goes with it.
    virtual void forgetProjectNotices() {}
    // What an open is doing, in the status line, painted at once (the
    // window waits for nothing else while a large project is read); empty:
    // the line as showStatusReady left it.
    virtual void showOpenProgress(const QString &step) { (void)step; }
    // Called every few tens of milliseconds while an open or its start of
    // the scan runs: the window answers the window system (paints, pings)
    // and holds the student's input for after the open.
    virtual void keepAnswering() {}
    virtual void showRecentMenu() {}
    virtual void updateCaption(const QString &caption) { (void)caption; }
    virtual void restoreIfMinimised() {}
    virtual void hideLadder() {}
    virtual void bringIOPanelToFront() {}
    // The PID setup windows of the project being given up.
    virtual void closePIDWindows() {}
    // The viewer asked to quit: the exit path runs (nothing is asked any more).
    virtual void exitProgram() {}
    // The viewer timer, stopped while a hand-over opens a project.
    virtual void setViewerTimer(bool enabled) { (void)enabled; }
};

} // namespace varnholt
