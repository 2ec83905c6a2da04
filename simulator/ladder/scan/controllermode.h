#pragma once
// The controller's key switch: the mode drop-down of the main window
// ("Offline", "Online", "Step Mode"; "No Controller" while no project is
// open), without its window. Choosing Online requests a run, which lostFocus
// starts (the window's drop-down calls it when the drop-down loses the
// focus; the status line says so meanwhile); Step Mode shows "Single
// Scan", each press
// of which runs one whole pass (the main routine from its first rung to its
// end, with every routine it calls; S:FS on in the first pass after the mode
// was chosen only); Offline stops the run and zeroes the output words
// the worlds read. The rest of the simulator stops a run by choosing Offline
// from code (goOffline).

#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/scanprogram.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace varnholt {

class Simulator;

// The status line while Online waits for the drop-down to lose the focus.
inline const QString kOnlineWaitsForFocus = QStringLiteral(
    "Online was chosen: the program starts running when the mode selector loses the focus (click the ladder).");

// What the main window shows of the mode.
struct ModeStatus {
    bool runLight = false;       // the RUN light green (else the button-shadow colour)
    QString toolTip = QStringLiteral("Offline"); // of the controller picture
    bool singleScanVisible = false;
};

class ControllerMode {
public:
    enum Entry { Offline = 0, Online = 1, StepMode = 2 };

    ControllerMode(Simulator &sim, ScanDriver &driver);

    // "No Controller" alone while no project is open, else the three modes;
    // filling selects entry 0, running Offline's steps when Online or Step
    // Mode was selected.
    void fillEntries(bool projectOpen);
    // Fills the entries again when they no longer match whether a project
    // is open (Simulator::ProjectLoaded).
    void syncEntries();
    const QStringList &entries() const { return m_entries; }
    int selected() const { return m_selected; }

    // The drop-down's Click: runs the steps of the entry chosen; refused,
    // with a message that says why, while the project's last program has no
    // routine.
    void click(int index);
    // Starts the run Online asked for (nothing when none was asked for);
    // once it runs, the RUN lamp lights and the ladder shows the running look.
    void lostFocus();
    // "Single Scan": one pass. A press while the pass of the last one still
    // runs has its pass follow that one.
    void singleScan();
    // Stops a run from code (reset, open, exit, a fault): selects Offline.
    // A run is always stopped, whatever the project holds.
    void goOffline() { choose(Offline); }
    // Stops the run in progress and runs action after it has written its
    // values back (or at once when none runs); Step Mode, even between two
    // passes, is left for Offline first. skipValueSave: the project is
    // being replaced or closed, so the run writes nothing back.
    void stopThen(std::function<void()> action, bool skipValueSave);

    const ModeStatus &status() const { return m_status; }

    // The program to scan, fixed when a run starts; nullopt when there is no
    // such program. The ladder model's program by default (scanProgramOf).
    std::function<std::optional<ScanProgram>(const QString &progName)> programToScan;
    // Redraws the ladder and the status (the window's side).
    std::function<void()> changed;
    // Pushes the I/O panel's inputs into the tags before a run goes Online
    // and before a single pass, so the first pass sees what the panel shows.
    std::function<void()> pushPanelInputs;
    // The I/O panel shows the outputs driven (Online, Step Mode) or off
    // (Offline), as the worlds get them.
    std::function<void(bool driven)> panelOutputsDriven;
    // Brings a shown I/O panel to the front, after every choice of a mode.
    std::function<void()> panelToFront;
    // Each run that starts (Online, every Single Scan) tells what of the
    // program it will not run as written (runStartNotice): the text for the
    // status line, empty when there is nothing to tell. While Online waits
    // for lostFocus the text is kOnlineWaitsForFocus.
    std::function<void(const QString &)> onRunNotice;

private:
    void choose(int index);
    void findContinuousProgram();
    void online();
    void offline();
    bool startRun(bool firstPass = true);
    void notify();
    void redrawLadder();
    void dropWaitNotice();

    Simulator &m_sim;
    ScanDriver &m_driver;
    QStringList m_entries{QStringLiteral("No Controller")};
    int m_selected = 0;
    ModeStatus m_status;
    // No Step Mode pass has run since Step Mode was chosen: the next one is
    // the controller's first (S:FS on, the Prescan routines first).
    bool m_firstStepPass = true;
    // The status line shows kOnlineWaitsForFocus.
    bool m_waitNoticeShown = false;
    // Counts the choices of a mode, so that a press waiting for the pass
    // before it is dropped once another mode was chosen.
    unsigned m_choices = 0;
};

} // namespace varnholt
