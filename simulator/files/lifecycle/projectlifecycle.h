#pragma once
// The project lifecycle of the main window: reset, New, Open (dialog, recent
// item, command line, viewer hand-over), the .RSL import, Save As, the main
// routine selection after an open, and the viewer handshake.
//
// Nothing here is a window: the files, the controller and the windows are
// reached through the interfaces of lifecycleservices.h, every box and file
// dialog through platform::dialogs().
//
// Commands arriving while the window thread is inside a wait or the scan
// loop (a timer tick, a menu command handled there) must not pull the
// project away from under the code that waits: they are refused, or, while
// a scan runs, the scan is told to stop and the command runs once it has.

#include "simulator/files/lifecycle/filestamp.h"
#include "simulator/files/lifecycle/lifecycleservices.h"
#include "simulator/tags/loaders/aliassetup.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace varnholt {

class Simulator;
struct RslProject;

// What the lifecycle works with: the project files, the controller, the
// windows and the alias set-up; all are owned by the caller.
struct LifecycleServices {
    ProjectFiles &files;
    LifecycleController &controller;
    LifecycleView &view;
    AliasSetup &aliases;
};

// The name rule of Save As for the file name without folder and extension.
enum class [[nodiscard]] SaveNameCheck { Ok, TooLong, Invalid };
SaveNameCheck checkSaveName(const QString &baseName);

// "  Varnholt  -  <name> in <file>".
QString projectCaption(const QString &projectName, const QString &projFileName);

// The windows unloaded before a project opens and at exit, in that order.
const QStringList &unloadAllFormsList();

class ProjectLifecycle {
public:
    ProjectLifecycle(Simulator &sim, LifecycleServices services);

    // True while a command must not reset or reopen the project now.
    bool busy() const;
    // Runs command now, or defers it until the scan has stopped (the scan is
    // told to stop), or refuses it inside a wait. True when it ran.
    bool runOrDefer(std::function<void()> command);
    // Runs a deferred command once nothing waits any more.
    void runDeferred();
    bool hasDeferred() const { return bool(m_deferred); }

    // Brings the project tables and the window to the empty state. Every step
    // runs, whatever an earlier one met.
    void ResetProject();
    // Empties the tag database; the student is told when its tags stay.
    void DelTablesTold();

    // The one way a project gets in; the entry is chosen by the state's
    // PathToOpen, JustStarted and CreatingNew. The file is checked before the
    // open project is given up; a file that fails to read leaves an empty
    // project, never part of one.
    bool OpenProject();
    // The entries: File Open, a recent item (1-based), the command line.
    // File Open and a recent item ask their questions (and File Open shows
    // its dialog) while the program runs: the controller goes Offline only
    // once the student has gone on, and the file opens when it has.
    void openFromDialog();
    // The same open, with afterOpen run once the chosen project has opened:
    // at once, or when a running scan has stopped and the open waited for
    // it. False when the student chose nothing (afterOpen not run).
    [[nodiscard]] bool openFromDialogThen(std::function<void()> afterOpen);
    void openRecent(int entry);
    void openCommandLine(const QString &commandLine);

    // New project: false when the student kept an existing file of that name.
    bool FileNewLines(QString &txtPath, const QString &txtName);
    void SetProjName(const QString &ProjName);

    // Save As (or Save to the current path when SaveToCurrentPath is set).
    // True when the project was written. A file another program changed
    // since this one opened or last saved it is replaced only after the
    // student agreed.
    bool SaveProjectAs();
    // The project file as this program last opened or saved it.
    const KnownProjectFile &knownFile() const { return m_known; }

    // With unsaved changes, asks whether to save them first (Yes saves under
    // the project's own path). False when the student cancelled or the save
    // failed: the command that asked must stop.
    bool askSaveFirst(const QString &title);

    // After an open: the continuous task's main routine is shown, and the
    // project's path written for the viewer and the worlds.
    void LoadAutoDontRun();
    // The same selection, then the controller goes Online.
    void LoadAutoAndRun();

    // The once-a-second look at the viewer's words (the timer, or the scan
    // loop after each pass with fromScan set). A lab handed over while the
    // scan runs is asked about while it runs; the scan stops only once the
    // student goes on, and the lab opens when it has.
    void CheckViewerFlags(bool fromScan = false);
    // Where the labs installed with the suite lie (empty: none); a lab the
    // viewer hands over is copied from there into the Ladders folder when
    // the student has no copy yet.
    QString labsFolder;

    // The last .RSL import's problems (a file cut short), for tests and the report.
    const QStringList &lastImportProblems() const { return m_importProblems; }

private:
    // After a successful OpenProject: the controller goes Online on the
    // main routine the open put on view.
    void goOnlineAsOpened();
    // The viewer's lab at path (inside ladders) replaces the project, which
    // goes Offline first, and runs.
    void openHandedOver(const QString &path, const QString &ladders);
    // What every hand-over does to the running lab, found or not: the viewer
    // timer stops, the controller goes Offline, outputs are cleared and
    // forces removed.
    void stopForHandOver(const QString &ladders);
    // VarnholtName names the open project's file, or is empty without one.
    void announceOpenProject();
    // The Open/Import Project dialog in the project's folder (the working
    // folder before any); nothing when the student cancelled.
    std::optional<QString> askProjectFile();
    bool openChecked(const QString &path, QString &rslText);
    void readRsl(const QString &path, const QString &text);
    void leaveEmptyProject();
    // The I/O panel settings and the world of the project just read: the
    // running world stops and the project's own starts (the rack panel kept
    // when both projects use it).
    void takeProjectsWorld();
    void setNamesFromPath(const QString &path);
    void selectMainRoutine();

    Simulator &m_sim;
    LifecycleServices m_services;
    std::function<void()> m_deferred;
    bool m_inViewerCheck = false;
    QStringList m_importProblems;
    KnownProjectFile m_known;
};

} // namespace varnholt
