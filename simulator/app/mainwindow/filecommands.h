#pragma once
// The File menu's commands without the window: which questions come first,
// when the lifecycle's New, Open, Save As and reset run, and what a cancel
// or a failed save stops. The main window builds the menu and routes its
// items, the toolbar's New, Open and Save and its own close request here.

#include "simulator/files/lifecycle/lifecycleservices.h"

#include <functional>
#include <QString>

class QWidget;

namespace varnholt {

// The I/O panel's state file beside the project ("<project>.IO"), written
// with every save.
class PanelFile {
public:
    virtual ~PanelFile() = default;
    virtual FileResult SaveIO(const QString &path) = 0;
};

// Writes nothing: what Save uses when no panel file writer was set, as in
// tests of the File menu that leave the panel out.
class NoPanelFile : public PanelFile {
public:
    FileResult SaveIO(const QString &) override { return {}; }
};

class Simulator;
class ProjectLifecycle;
class LifecycleController;

// What the empty work area says while no project is open: the three ways
// to begin, in the menus' own words.
inline const QString kFirstStepsText = QStringLiteral(
    "<h2>No project is open</h2>"
    "<p>To begin, choose one of these:</p>"
    "<ul>"
    "<li><b>File &gt; New...</b> (New Controller): give the controller a name and press OK. The project "
    "opens Offline with an empty MainRoutine, ready for your first rung.</li>"
    "<li><b>File &gt; Open...</b>: open a project (.V5X) you saved before. The last ones are listed at the "
    "foot of the File menu.</li>"
    "<li><b>A lab from the course</b>: in the course viewer, click a lab link such as "
    "<i>Open Lab 4-1 in the simulator</i>. The lab's project opens here, Online, with its I/O panel or world.</li>"
    "</ul>"
    "<p><b>Help &gt; Contents</b> walks you from a new controller to a running rung.</p>");

// What the commands ask of the main window.
class FileMenuView {
public:
    virtual ~FileMenuView() = default;
    // The viewer timer (timerEnd): stopped while a command touches the project.
    virtual void setViewerTimer(bool enabled) = 0;
    // The window's look without a project after Close: organizer, ladder,
    // tab strips and controller grid cleared and hidden, caption "  Varnholt",
    // mode box "No Controller", project commands disabled, the secondary
    // windows unloaded.
    virtual void showNoProject() = 0;
    // Ends the program: the project's windows unloaded, then the window
    // closes without asking again.
    virtual void quitProgram() = 0;
    // The I/O map picture taken off the window (Open and the recent items,
    // before their question and dialog).
    virtual void hideIOMap() {}
    // Called while the exit waits for the worlds: the window is painted and
    // answers the window system; the student's input is held.
    virtual void keepAnswering() {}
    // New Controller, modeless: it makes the new project on its OK.
    virtual void showNewController() = 0;
    // The window Exit's questions stand over; none without a window.
    virtual QWidget *ownerWindow() { return nullptr; }
    // Before Exit's own questions: a window holding edits not applied asks
    // about them as when its owner closes. False: the student cancelled.
    [[nodiscard]] virtual bool closeEditorsAsking() { return true; }
};

class FileCommands {
public:
    FileCommands(Simulator &sim, ProjectLifecycle &lifecycle, LifecycleController &controller, FileMenuView &view)
        : m_sim(sim), m_lifecycle(lifecycle), m_controller(controller), m_view(view)
    {
    }

    // The panel's state file writer (not owned); none writes nothing.
    void setPanelFile(PanelFile &file) { m_panelFile = &file; }

    void New();
    void Open();
    // Open, then afterOpen once the chosen project has opened (see
    // ProjectLifecycle::openFromDialogThen); false when nothing was chosen.
    [[nodiscard]] bool OpenThen(std::function<void()> afterOpen);
    void OpenRecent(int entry);
    void Close();
    // True when the project was written.
    bool Save();
    bool SaveAs();
    // True when the program quits; false when the student declined (or the
    // save asked for failed). exiting: the caller already decided to quit
    // (the viewer's quit request): nothing is asked and nothing saved.
    // Leaving: the worlds told to stop, a second for a running world to see
    // that in VarnholtZZ, every shared word unmapped, the tag database
    // closed, then the windows (quitProgram).
    bool Exit(bool exiting = false);
    // The exit is under way (its wait lets other requests in): a second
    // Exit returns true at once, without asking.
    bool leaving() const { return m_leaving; }

private:
    // Runs command with the viewer timer stopped; afterwards the timer runs
    // again, whether the controller runs or not.
    template <typename Command>
    auto withTimerStopped(Command command);
    // Open and the recent items: the timer stopped and the I/O map taken
    // away before anything is asked.
    template <typename Command>
    auto opening(Command command);
    // False, having said why, while no project is open.
    [[nodiscard]] bool projectOpenOrTold(const QString &refusal);
    // A tag still cut to the clipboard leaves the tag database before a save.
    void dropCutTag();
    // The panel's file beside the project just saved; a failure is shown.
    void saveIO();

    Simulator &m_sim;
    ProjectLifecycle &m_lifecycle;
    LifecycleController &m_controller;
    FileMenuView &m_view;
    NoPanelFile m_noPanelFile;
    PanelFile *m_panelFile = &m_noPanelFile;
    bool m_leaving = false;
};

} // namespace varnholt
