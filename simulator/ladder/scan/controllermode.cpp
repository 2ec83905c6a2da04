#include "simulator/ladder/scan/controllermode.h"

#include "simulator/ladder/model/ladderviews.h"
#include "simulator/ladder/scan/scanmessage.h"
#include "simulator/ladder/scan/ladderprogram.h"
#include "simulator/ladder/scan/runnotices.h"
#include "simulator/ladder/scan/worldio.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "simulator/tags/values/ladderhooks.h"

#include <algorithm>

namespace varnholt {

namespace {

} // namespace

ControllerMode::ControllerMode(Simulator &sim, ScanDriver &driver)
    : m_sim(sim)
    , m_driver(driver)
{
    m_driver.stepMode = [this] { return m_selected == StepMode; };
    m_driver.onFault = [this](const QString &) { goOffline(); };
    programToScan = [&sim](const QString &name) { return scanProgramOf(sim, name); };
}

void ControllerMode::fillEntries(bool projectOpen)
{
    // Filling selects entry 0, and a change of the entry runs its steps even
    // when code makes it: left in Step Mode, "Single Scan" would still run
    // passes that drive the outputs of a controller shown Offline.
    const bool modeLeft = m_selected != Offline;
    m_entries = projectOpen ? QStringList{QStringLiteral("Offline"), QStringLiteral("Online"), QStringLiteral("Step Mode")}
                            : QStringList{QStringLiteral("No Controller")};
    m_selected = Offline;
    if (modeLeft) {
        ++m_choices;
        m_firstStepPass = true;
        offline();
    }
    notify();
}

void ControllerMode::syncEntries()
{
    if (m_sim.ProjectLoaded != (m_entries.size() == 3))
        fillEntries(m_sim.ProjectLoaded);
}

namespace {

// The name of the project's last program when it has no routine: no mode
// can be chosen then.
std::optional<QString> routinelessLastProgram(const LadderState &lad)
{
    const auto last = std::size_t(std::max(lad.ProgCount, 0));
    if (last < 1 || last >= lad.RoutCounts.size() || lad.RoutCounts[last] != 0)
        return std::nullopt;
    return last < lad.ProgNames.size() ? lad.ProgNames[last] : QString();
}

} // namespace

void ControllerMode::click(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    // A project whose last program has no routine keeps its mode: the choice
    // is refused, and the drop-down goes back to the mode in effect.
    if (const std::optional<QString> program = routinelessLastProgram(m_sim.Routines)) {
        notify();
        showScanMessage(QStringLiteral("The program \"%1\" has no routine, so the controller's mode cannot be "
                                       "changed: add a routine to that program first.")
                            .arg(*program));
        return;
    }
    choose(index);
}

void ControllerMode::choose(int index)
{
    if (m_sim.Routines.Views)
        m_sim.Routines.Views->ModeChosen();
    m_selected = index;
    ++m_choices;
    m_firstStepPass = true;
    if (m_entries.size() < 3 || index == Offline)
        offline();
    else if (index == Online)
        online();
    else {
        m_status.singleScanVisible = true;
        m_sim.Scan.SinglePass = true;
        m_status.toolTip = QStringLiteral("Step Mode");
    }
    // Whatever the mode, a shown I/O panel ends up in front of the window.
    if (panelToFront)
        panelToFront();
    notify();
}

void ControllerMode::findContinuousProgram()
{
    OrganizerPick &org = m_sim.Routines.Organizer;
    const TaskTable &tasks = m_sim.TaskData;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i][taskfield::Type] == QLatin1String("CONTINUOUS") && !tasks[i][taskfield::Name].isEmpty()) {
            if (i + 1 < tasks.size())
                org.LatestProg = tasks[i + 1][taskfield::ScheduledProgram];
            break;
        }
    }
    for (const ProgRow &row : m_sim.ProgData)
        if (row[progfield::ProgName] == org.LatestProg) {
            org.LatestRout = row[progfield::MainRoutine];
            break;
        }
    // The program and routine on view become the ones that run.
    LadderState &lad = m_sim.Routines;
    for (int p = 1; p < int(lad.ProgNames.size()); ++p)
        if (lad.ProgNames[std::size_t(p)] == org.LatestProg) {
            org.CurrentProg = p;
            const auto &names = lad.RoutNames[std::size_t(p)];
            for (int r = 1; r < int(names.size()); ++r)
                if (names[std::size_t(r)] == org.LatestRout)
                    org.CurrentRout = r;
            lad.ProgNo = org.CurrentProg;
            lad.RoutNo = org.CurrentRout;
            break;
        }
}

namespace {

// A project whose programs are all unscheduled has no program to name.
QString nothingToRunMessage(const QString &progName)
{
    if (progName.isEmpty())
        return QStringLiteral("No task runs a program, so there is nothing to run: the controller stays Offline.");
    return QStringLiteral("There is no routine to run in program \"%1\": the controller stays Offline.").arg(progName);
}

} // namespace

void ControllerMode::online()
{
    findContinuousProgram();
    // Going Online with nothing to run would show Online while nothing runs.
    const QString &progName = m_sim.Routines.Organizer.LatestProg;
    const std::optional<ScanProgram> program = programToScan ? programToScan(progName) : std::nullopt;
    if (!program || startRoutine(*program, m_sim.Routines.RoutNo) == 0) {
        showScanMessage(nothingToRunMessage(progName));
        m_selected = Offline;
        offline();
        return;
    }
    if (pushPanelInputs)
        pushPanelInputs();
    if (panelOutputsDriven)
        panelOutputsDriven(true);
    m_status.toolTip = QStringLiteral("Online");
    m_sim.Scan.SinglePass = false;
    m_status.singleScanVisible = false;
    m_sim.Scan.ScanRequested = true;
    // Nothing runs until the focus leaves the drop-down: the status line
    // says what the run waits for (a run in progress goes on, and keeps
    // its own notice).
    if (onRunNotice && !m_driver.running()) {
        onRunNotice(kOnlineWaitsForFocus);
        m_waitNoticeShown = true;
    }
    if (m_sim.Routines.Views)
        m_sim.Routines.Views->ShowRunRoutine();
    // The RUN lamp and the running look wait for the run (lostFocus): shown
    // while the start still compiled thousands of rungs, they promised a
    // controller that answered no key until the start had ended.
}

void ControllerMode::dropWaitNotice()
{
    if (!m_waitNoticeShown)
        return;
    m_waitNoticeShown = false;
    if (onRunNotice)
        onRunNotice(QString());
}

void ControllerMode::offline()
{
    m_sim.Scan.ScanRequested = false;
    dropWaitNotice();
    m_status.toolTip = QStringLiteral("Offline");
    m_sim.ScanningIsOn = false;
    m_status.singleScanVisible = false;
    m_sim.Scan.SinglePass = false;
    m_status.runLight = false;
    m_sim.Words.ClearOutputs();
    if (panelOutputsDriven)
        panelOutputsDriven(false);
    m_sim.PIDRun.reset();
    redrawLadder();
}

void ControllerMode::redrawLadder()
{
    if (m_sim.Ladder)
        m_sim.Ladder->DrawLadder();
}

void ControllerMode::lostFocus()
{
    if (!m_sim.Scan.ScanRequested)
        return;
    m_sim.Scan.ScanRequested = false;
    const bool started = startRun();
    // A run that starts puts its own notice in the status line in place of
    // the wait's; one that does not takes the wait's away.
    if (started && onRunNotice)
        m_waitNoticeShown = false;
    dropWaitNotice();
    if (!started)
        return;
    // Step Mode chosen before the focus left: this is its first pass.
    if (m_selected == StepMode)
        m_firstStepPass = false;
    // The worlds get the outputs as the start left them: written before
    // it, a coil's bit that the prescan clears (a sealed-in motor) would
    // reach the world for as long as the start compiled the program.
    WritePresentOutputs(m_sim);
    m_status.runLight = true;
    // The routine that runs, in its running look (power beside the rails).
    redrawLadder();
    notify();
}

void ControllerMode::singleScan()
{
    if (m_driver.running()) {
        // The pass of the last press still runs: this press's pass follows it.
        m_driver.whenStopped(
            [this, choice = m_choices] {
                if (choice == m_choices && m_selected == StepMode)
                    singleScan();
            },
            false);
        return;
    }
    if (pushPanelInputs)
        pushPanelInputs();
    if (panelOutputsDriven)
        panelOutputsDriven(true);
    m_sim.Scan.SinglePass = true;
    m_status.runLight = true;
    notify();
    if (startRun(m_firstStepPass))
        m_firstStepPass = false;
}

bool ControllerMode::startRun(bool firstPass)
{
    if (m_driver.running())
        return false; // a run is in progress: starting again is ignored
    if (m_sim.Routines.Organizer.LatestProg.isEmpty())
        findContinuousProgram();
    const QString &progName = m_sim.Routines.Organizer.LatestProg;
    const std::optional<ScanProgram> program = programToScan ? programToScan(progName) : std::nullopt;
    if (!program) {
        showScanMessage(nothingToRunMessage(progName));
        goOffline();
        return false;
    }
    const int rout = startRoutine(*program, m_sim.Routines.RoutNo);
    if (!m_driver.start(*program, rout, firstPass)) {
        goOffline();
        return false;
    }
    if (onRunNotice)
        onRunNotice(runStartNotice(m_driver.engine().program(), m_driver.engine().compiled(), m_sim.TaskData));
    return true;
}

void ControllerMode::stopThen(std::function<void()> action, bool skipValueSave)
{
    const bool wasRunning = m_driver.running();
    // Step Mode between two passes runs no scan, yet the program is not
    // stopped: Offline comes first there too, before the action.
    if (!wasRunning && m_selected != Offline)
        goOffline();
    m_driver.whenStopped(std::move(action), skipValueSave);
    if (wasRunning)
        goOffline();
}

void ControllerMode::notify()
{
    if (changed)
        changed();
}

} // namespace varnholt
