#include "simulator/app/program/simulatorprogram.h"

#include "simulator/app/program/features.h"

#include "platform/dialogs/dialogs.h"
#include "platform/controls/statusbar.h"
#include "platform/ipc/process.h"
#include "platform/ipc/sharedword.h"
#include "platform/ipc/wordowner.h"
#include "platform/paths/paths.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/instancerecordsync.h"
#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/process/windows/analysiswindow/graphwindows.h"
#include "simulator/process/windows/analysiswindow/valvepanel.h"
#include "simulator/editing/windows/edittags/etwindow.h"
#include "simulator/editing/windows/edittags/etwiring.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/process/iopanel/panelproject.h"
#include "simulator/process/windows/iopanelwindow/iopanelwiring.h"
#include "simulator/files/lifecycle/projectfilesxml.h"
#include "simulator/files/lifecycle/labcopy.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/forceindicator.h"
#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/mainwindow/maintagviews.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/mainwindow/panelfilesaver.h"
#include "simulator/app/mainwindow/tagviewswitch.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/app/modeselector/modeselectorbinding.h"
#include "simulator/editing/windows/monitortags/monitorwiring.h"
#include "simulator/files/lifecycle/scanlifecyclecontroller.h"
#include "simulator/ladder/scan/controllermode.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/state/windows/windowkit/featureregistry.h"
#include "simulator/process/windows/trendwindow/frmtrend.h"


#include <QGuiApplication>
#include <QWindow>

#include <optional>

namespace {

// The two tag views and what hangs on them. Start-up makes them when it
// docks the panes, after the tag database is open: their first fill reads it.
struct TagViewSet {
    TagViewSet(varnholt::Simulator &sim, varnholt::frmVarnholt &window, varnholt::ScanDriver &driver,
                 varnholt::IOPanelForceViews &panelForceViews)
        : m_sim(sim)
        , m_window(window)
        // The Monitor Tags view answers the force commands for itself and
        // passes the rest on to the panel; while shown it follows the scan.
        , monitorForceViews(window.fv(), &panelForceViews)
        // The main window answers for its hourglass, the Edit Tags view and the ladder.
        , mainForceViews(window, &monitorForceViews)
        // A tag made or changed from any window (New Tag, Tag Properties, the
        // ladder's operand tags) shows in the tag grid on view.
        , tagViews(window)
        // Both tag views' menus switch views through the work area; the Edit
        // menu's "Toggle Bit" follows the Monitor Tags row menu's.
        , tagSwitch(window)
        , monitorMenuWindows(sim, window.fv(),
                             [&edit = window.editCommands()](bool on) { edit.setToggleBitEnabled(on); })
        , etMenuWindows(sim, &tagSwitch)
        , et(sim)
        , etPane(et)
    {
        sim.ForceViews = &mainForceViews;
        varnholt::connectMonitorTagsToScan(window.fv(), driver);
        varnholt::connectAOIMonitorToScan(window.aoiMonitor(), driver);
        sim.TagViews = &tagViews;
        monitorMenuWindows.setTagViewSwitch(&tagSwitch);
        window.fv().setMenuWindows(&monitorMenuWindows);
        // The rows' quick trend and the two editors are the main window's.
        monitorMenuWindows.setRowWindows(&window);
        etMenuWindows.setRowWindows(&window);
        et.setStatusBar(&window.mainStatusBar());
        et.setMenuWindows(&etMenuWindows);
        window.setEditTagsView(&etPane);
        window.fv().setEditTagsGrid(et.tagGrid);
    }
    ~TagViewSet()
    {
        m_window.setEditTagsView(nullptr);
        m_sim.TagViews = nullptr;
        m_sim.ForceViews = nullptr;
    }
    TagViewSet(const TagViewSet &) = delete;
    TagViewSet &operator=(const TagViewSet &) = delete;

    varnholt::Simulator &m_sim;
    varnholt::frmVarnholt &m_window;
    varnholt::MonitorTagsForceViews monitorForceViews;
    varnholt::MainWindowForceViews mainForceViews;
    varnholt::MainTagViews tagViews;
    varnholt::WorkAreaTagSwitch tagSwitch;
    varnholt::MonitorMenuWindows monitorMenuWindows;
    varnholt::EditTagsMenuWindows etMenuWindows;
    varnholt::EditTagsWindow et;
    varnholt::EditTagsPane etPane;
};

} // namespace

namespace varnholt {

// The program's objects in the order it makes them; each is made in place and
// ended in the opposite order.
struct SimulatorProgram::Objects {
    std::optional<Simulator> sim;
    platform::ipc::WordOwnerMark wordOwner;
    std::optional<aoi::AOIRecords> instanceRecords;
    std::optional<aoi::InstanceRecordSync> instanceValues;
    std::optional<frmVarnholt> window;
    std::optional<ProjectFilesXml> files;
    InstructionTable instructions;
    std::optional<ScanDriver> driver;
    std::optional<ControllerMode> mode;
    std::optional<WorldsMenu> worlds;
    std::optional<ModeSelectorBinding> modeSelector;
    std::optional<ScanLifecycleController> controller;
    std::optional<ModeProgramRun> editProgramRun;
    std::optional<AliasRowsSetup> aliases;
    std::optional<ProjectLifecycle> lifecycle;
    std::optional<FileCommands> fileCommands;
    std::optional<ValvePanelHost> valvePanel;
    std::optional<GraphWindows> graphWindows;
    std::optional<PanelProject> panelProject;
    std::optional<IOPanelForceViews> panelForceViews;
    std::optional<PanelFileSaver> panelFileSaver;
    std::optional<platform::ipc::InstanceGuard> tagDatabase;
    std::optional<TagViewSet> tagViews;
    // The notice of the run in progress in the status line (onRunNotice).
    QString runNotice;

    Objects();
    ~Objects();
};

SimulatorProgram::Objects::Objects()
{
    sim.emplace();
    // The instance records an instruction call placed on a rung brings up to date.
    instanceRecords.emplace(*sim);
    sim->Routines.Records = &*instanceRecords;
    // A value typed under an instance's path in a tag grid reaches its record too.
    instanceValues.emplace(*sim);
    sim->Words.setPrefix(platform::ipc::wordPrefixFromEnvironment());
    // Held for the whole run, before any world starts: a world that finds
    // nobody holding it (this program killed or crashed, with the world's
    // bit still set) ends itself.
    wordOwner = platform::ipc::WordOwnerMark::hold(sim->Words.prefix());
    if (!wordOwner.isHeld())
        qWarning("The worlds cannot tell whether the simulator runs: %s", qPrintable(wordOwner.error()));
    window.emplace(*sim);
    registerFeatures(*window);
    files.emplace(*sim);
    // The controller: the scan paced on the window thread, the mode selector
    // of the window's status panel, and the worlds started from the program folder.
    instructions = makeInstructionTable();
    driver.emplace(*sim, instructions);
    holdScanWhileModal(*driver);
    mode.emplace(*sim, *driver);
    worlds.emplace(*sim);
    worlds->programFolder = platform::paths::programFolder();
    worlds->ownerWindow = [this] { return quintptr(window->winId()); };
    worlds->keepClear = [this] { return window->ladderScrollBarOnScreen(); };
    // The mode selector is the status panel's: its drop-down, controller
    // picture, RUN light and "Single Scan" show the mode, and the window's
    // fills of the drop-down go through the mode.
    ControllerStatusPanel &statusPanel = window->statusPanel();
    modeSelector.emplace(*mode, ModeSelectorWidgets{statusPanel.modeSelector(), statusPanel.controllerPicture(),
                                                    statusPanel.runLight(), statusPanel.singleScanButton()});
    statusPanel.modeEntries = [this](bool projectOpen) { mode->fillEntries(projectOpen); };
    controller.emplace(*sim, *mode, *driver, *worlds);
    // Undo and Redo stop the scan through the mode selector first.
    editProgramRun.emplace(*mode);
    window->editCommands().setProgramRun(&*editProgramRun);
    aliases.emplace(*sim);
    lifecycle.emplace(*sim, LifecycleServices{*files, *controller, *window, *aliases});
    lifecycle->labsFolder = installedLabsFolder(platform::paths::programFolder());
    window->attach(*lifecycle);
    fileCommands.emplace(*sim, *lifecycle, *controller, *window);
    window->attach(*fileCommands);
    window->attach(*controller);
    window->mainMenus().setWorlds(*worlds);
    window->setWorldClosedCheck([this] { return worlds->noticeWorldClosed(); });
    driver->onFinished = [this] { lifecycle->runDeferred(); };
    // The I/O rack panel: shown as world 1; while shown, the scan's input
    // exchange repaints its outputs instead of reading the world words.
    connectIOPanelToWorlds(window->ioPanelHost(), *worlds);
    // The valve world is the simulator's own panel: shown as world 14,
    // hidden with its state when the world is switched off or another
    // starts, unloaded when the worlds close (a project given up, the exit)
    // or its close box is pressed (the world stays selected then). A log it
    // cannot write is told in the status bar.
    valvePanel.emplace(*sim, &*window);
    valvePanel->keepClear = [this] { return window->ladderScrollBarOnScreen(); };
    worlds->showValvePanel = [this](bool on) { valvePanel->showValvePanel(on); };
    worlds->unloadValvePanel = [this] { valvePanel->unloadValvePanel(); };
    valvePanel->statusMessage = [this](const QString &text) {
        window->mainStatusBar().setStyle(platform::StatusBarStyle::Simple);
        window->mainStatusBar().setSimpleText(text);
    };
    window->ioPanelHost().statusMessage = valvePanel->statusMessage;
    // The worlds' analysis graphs, opened by the analog dialogs' world data
    // buttons and printed from File > Print; they live among the main
    // window's forms, so a project change unloads them.
    graphWindows.emplace(*sim, window->forms(), &*window);
    graphWindows->ownerPointer = [this](bool hourglass) {
        window->setHourglass(hourglass);
        QWidget &tree = window->organizer();
        if (hourglass)
            tree.setCursor(Qt::WaitCursor);
        else
            tree.unsetCursor();
    };
    window->mainMenus().setGraphWindows(*graphWindows);
    window->setGraphWindowPrint({[this] { return !graphWindows->frontGraphWindow().isEmpty(); },
                                 [this] {
                                     const QString name = graphWindows->frontGraphWindow();
                                     if (!name.isEmpty())
                                         static_cast<void>(graphWindows->print(name));
                                 }});
    window->features().addOpener(openkind::WorldDataAnalysis,
                                 [this](const OpenRequest &request) { graphWindows->show(request.name); });
    // A graph window coming to the front or going away changes what the
    // toolbar's Print would print; the activation moves with it.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &*window, [this] { window->updateToolbarPrint(); });
    connectIOPanelToScan(window->ioPanel(), *driver, *sim);
    // Its state file beside the project, and the push of its inputs.
    panelProject.emplace(*sim, window->ioPanel());
    panelProject->views = panelActivationViews(window->forms(), *sim, window->ioPanelWorkArea());
    connectIOPanelToProject(*panelProject, window->ioPanelHost(), *controller, *worlds, *mode);
    panelForceViews.emplace(window->ioPanelHost(), *panelProject);
    panelFileSaver.emplace(*panelProject);
    fileCommands->setPanelFile(*panelFileSaver);
    // What follows the scan (the module property windows' status) is told
    // of every change of mode and the end of a run.
    mode->changed = [this, before = std::move(mode->changed)] {
        if (before)
            before();
        window->features().scanStateChanged();
    };
    driver->onFinished = [this, before = std::move(driver->onFinished)] {
        if (before)
            before();
        window->features().scanStateChanged();
    };
    // While a routine is shown, each box the scan executes shows its live
    // values, and each contact and coil its energised marks.
    connectLiveLadder(*driver, window->ladderView());
    // An instruction whose index tag picks no element of its list is told
    // in the status line (rung, instruction, operand and index); the text
    // goes once a pass runs without it, unless something else has been
    // shown since.
    // What a run that starts will not run as written (instructions after a
    // call, tasks other than the continuous one) is told in the status line
    // while the run lasts, until something else is shown there.
    mode->onRunNotice = [this](const QString &text) {
        platform::StatusBar &bar = window->mainStatusBar();
        if (!runNotice.isEmpty() && bar.style() == platform::StatusBarStyle::Simple && bar.simpleText() == runNotice)
            bar.setStyle(platform::StatusBarStyle::Normal);
        runNotice = text;
        if (text.isEmpty())
            return;
        bar.setStyle(platform::StatusBarStyle::Simple);
        bar.setSimpleText(text);
    };
    driver->onFinished = [this, before = std::move(driver->onFinished)] {
        if (before)
            before();
        // Step Mode keeps the notice between its passes.
        if (mode->selected() == ControllerMode::StepMode || runNotice.isEmpty())
            return;
        platform::StatusBar &bar = window->mainStatusBar();
        if (bar.style() == platform::StatusBarStyle::Simple && bar.simpleText() == runNotice)
            bar.setStyle(platform::StatusBarStyle::Normal);
        runNotice.clear();
    };
    driver->onRunTimeFailure = [this](const QString &text) { window->showRunFailure(text); };
    // A fault stops the run: the mode reads Offline (the mode's own hook)
    // and the controller shows a major fault, before the box tells it.
    driver->onFault = [this, before = std::move(driver->onFault)](const QString &text) {
        if (before)
            before(text);
        window->showMajorFault();
    };
}

SimulatorProgram::Objects::~Objects()
{
    tagViews.reset();
    if (window)
        window->statusPanel().modeEntries = nullptr;
}

SimulatorProgram::SimulatorProgram() : m(std::make_unique<Objects>()) {}

SimulatorProgram::~SimulatorProgram() = default;

bool SimulatorProgram::startUp(const QString &commandLine)
{
    StartUpOptions options;
    options.env = platform::paths::Environment::fromProcess();
    options.tagDatabaseFolder = platform::paths::tagDatabaseFolder(options.env);
    // Held for the whole run: a second simulator on the same data folder
    // keeps its hands off this one's tag database.
    m->tagDatabase.emplace(acquireTagDatabase(options.tagDatabaseFolder));
    options.instance = &*m->tagDatabase;
    options.commandLine = commandLine;
    options.dockTagViews = [this] { m->tagViews.emplace(*m->sim, *m->window, *m->driver, *m->panelForceViews); };
    return !runStartUp(*m->sim, *m->lifecycle, *m->window, options).fatal;
}

Simulator &SimulatorProgram::sim() { return *m->sim; }
frmVarnholt &SimulatorProgram::window() { return *m->window; }
ControllerMode &SimulatorProgram::mode() { return *m->mode; }
ProjectLifecycle &SimulatorProgram::lifecycle() { return *m->lifecycle; }
WorldsMenu &SimulatorProgram::worlds() { return *m->worlds; }

} // namespace varnholt
