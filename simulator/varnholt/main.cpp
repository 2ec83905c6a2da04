#include "platform/dialogs/dialogs.h"
#include "platform/controls/statusbar.h"
#include "platform/ipc/process.h"
#include "platform/ipc/sharedword.h"
#include "platform/ipc/windowraiser.h"
#include "platform/paths/paths.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/instancerecordsync.h"
#include "simulator/aliases/aliasrowssetup.h"
#include "simulator/analysiswindow/graphwindows.h"
#include "simulator/analysiswindow/valvepanel.h"
#include "simulator/edittags/etwindow.h"
#include "simulator/edittags/etwiring.h"
#include "simulator/executors/registerexecutors.h"
#include "simulator/iopanel/panelproject.h"
#include "simulator/iopanelwindow/iopanelwiring.h"
#include "simulator/lifecycle/projectfilesxml.h"
#include "simulator/lifecycle/labcopy.h"
#include "simulator/lifecycle/projectlifecycle.h"
#include "simulator/lifecycle/startup.h"
#include "simulator/ladderview/ladderview.h"
#include "simulator/mainwindow/aoimonitorwiring.h"
#include "simulator/mainwindow/controllerstatus.h"
#include "simulator/mainwindow/editmenuwindow.h"
#include "simulator/mainwindow/forceindicator.h"
#include "simulator/mainwindow/frmvarnholt.h"
#include "simulator/mainwindow/maintagviews.h"
#include "simulator/mainwindow/mainmenuswindow.h"
#include "simulator/mainwindow/organizerhooks.h"
#include "simulator/mainwindow/panelfilesaver.h"
#include "simulator/mainwindow/tagviewswitch.h"
#include "simulator/monitortags/fvwindow.h"
#include "simulator/modeselector/modeselectorbinding.h"
#include "simulator/monitortags/monitorwiring.h"
#include "simulator/modeselector/scancontrollerparts.h"
#include "simulator/modulewindows/modulewindows.h"
#include "simulator/scan/controllermode.h"
#include "simulator/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/trendwindow/frmtrend.h"

#include <QApplication>
#include <QWindow>
#include <QStringList>

#include <optional>

#include <malloc.h>

namespace {

// The two tag views and what hangs on them. Start-up makes them when it
// docks the panes, after the tag database is open: their first fill reads it.
struct TagViewParts {
    TagViewParts(varnholt::Simulator &sim, varnholt::frmVarnholt &window, varnholt::ScanDriver &driver,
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
    ~TagViewParts()
    {
        m_window.setEditTagsView(nullptr);
        m_sim.TagViews = nullptr;
        m_sim.ForceViews = nullptr;
    }
    TagViewParts(const TagViewParts &) = delete;
    TagViewParts &operator=(const TagViewParts &) = delete;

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

int main(int argc, char *argv[])
{
    // Blocks of 128 KiB and more (tile pixels, packing buffers, the open's
    // tables) come from the system and go back to it when freed. Left to
    // itself the allocator raises that size as such blocks are freed, and
    // the heap they then take grows between the project's long-lived records
    // where it cannot be given back: an open at the file size cap kept
    // about 15 MB more resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::kAppTitle);
    // Held for the whole run: the other programs of the suite see that the
    // simulator runs.
    const platform::ipc::InstanceGuard instance = platform::ipc::InstanceGuard::acquire(QStringLiteral("varnholt"));

    varnholt::Simulator sim;
    // The instance records an instruction call placed on a rung brings up to date.
    varnholt::aoi::AOIRecords instanceRecords(sim);
    sim.Routines.Records = &instanceRecords;
    // A value typed under an instance's path in a tag grid reaches its record too.
    varnholt::aoi::InstanceRecordSync instanceValues(sim);
    sim.Words.setPrefix(platform::ipc::wordPrefixFromEnvironment());
    varnholt::frmVarnholt window(sim);
    // Started for a lab by the courseware viewer: the whole screen.
    if (platform::ipc::takeStartShow() == platform::ipc::StartShow::Maximised)
        window.setWindowState(Qt::WindowMaximized);
    varnholt::ProjectFilesXml files(sim);
    // The controller: the scan paced on the window thread, the mode selector
    // of the window's status panel, and the worlds started from the program folder.
    varnholt::InstructionTable instructions = varnholt::makeInstructionTable();
    varnholt::registerExecutorInstructions(instructions);
    varnholt::ScanDriver driver(sim, instructions);
    varnholt::holdScanWhileModal(driver);
    varnholt::ControllerMode mode(sim, driver);
    varnholt::WorldsMenu worlds(sim);
    worlds.programFolder = platform::paths::programFolder();
    // The mode selector is the status panel's: its drop-down, controller
    // picture, RUN light and "Single Scan" show the mode, and the window's
    // fills of the drop-down go through the mode.
    varnholt::ControllerStatusPanel &statusPanel = window.statusPanel();
    varnholt::ModeSelectorBinding modeSelector(mode, {statusPanel.modeSelector(), statusPanel.controllerPicture(),
                                                      statusPanel.runLight(), statusPanel.singleScanButton()});
    statusPanel.modeEntries = [&mode](bool projectOpen) { mode.fillEntries(projectOpen); };
    varnholt::ScanControllerParts controller(sim, mode, driver, worlds);
    // Undo and Redo stop the scan through the mode selector first.
    varnholt::ModeScanStopper editScanStopper(mode);
    window.editCommands().setScanStopper(&editScanStopper);
    varnholt::AliasRowsSetup aliases(sim);
    varnholt::ProjectLifecycle lifecycle(sim, {files, controller, window, aliases});
    lifecycle.labsFolder = varnholt::installedLabsFolder(platform::paths::programFolder());
    window.attach(lifecycle);
    varnholt::FileCommands fileCommands(sim, lifecycle, controller, window);
    window.attach(fileCommands);
    window.attach(controller);
    window.mainMenus().setWorlds(worlds);
    window.setWorldClosedCheck([&worlds] { return worlds.noticeWorldClosed(); });
    driver.onFinished = [&lifecycle] { lifecycle.runDeferred(); };
    // The I/O rack panel: shown as world 1; while shown, the scan's input
    // exchange repaints its outputs instead of reading the world words.
    varnholt::connectIOPanelToWorlds(window.ioPanelHost(), worlds);
    // The valve world is the simulator's own panel: shown as world 14,
    // unloaded when the world is switched off, another starts or the
    // project closes. A log it cannot write is told in the status bar.
    varnholt::ValvePanelHost valvePanel(sim, &window);
    worlds.showValvePanel = [&valvePanel](bool on) { valvePanel.showValvePanel(on); };
    valvePanel.statusMessage = [&window](const QString &text) {
        window.mainStatusBar().setStyle(platform::StatusBarStyle::Simple);
        window.mainStatusBar().setSimpleText(text);
    };
    // The worlds' analysis graphs, opened by the analog dialogs' world data
    // buttons and printed from File > Print; they live among the main
    // window's forms, so a project change unloads them.
    varnholt::GraphWindows graphWindows(sim, window.forms(), &window);
    window.mainMenus().setGraphWindows(graphWindows);
    window.setGraphWindowPrint({[&graphWindows] { return !graphWindows.frontGraphWindow().isEmpty(); },
                                [&graphWindows] {
                                    const QString name = graphWindows.frontGraphWindow();
                                    if (!name.isEmpty())
                                        static_cast<void>(graphWindows.print(name));
                                }});
    window.moduleWindows().setAnalysisOpener([&graphWindows](const QString &name) { graphWindows.show(name); });
    // A graph window coming to the front or going away changes what the
    // toolbar's Print would print; the activation moves with it.
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &window, [&window] { window.updateToolbarPrint(); });
    varnholt::connectIOPanelToScan(window.ioPanel(), driver, sim);
    // Its state file beside the project, and the push of its inputs.
    varnholt::PanelProject panelProject(sim, window.ioPanel());
    panelProject.views = varnholt::panelActivationViews(window.forms(), sim);
    varnholt::connectIOPanelToProject(panelProject, window.ioPanelHost(), controller, worlds, mode);
    varnholt::IOPanelForceViews panelForceViews(window.ioPanelHost(), panelProject);
    varnholt::PanelFileSaver panelFileSaver(panelProject);
    fileCommands.setPanelFile(panelFileSaver);
    // The module property windows' status follows every change of mode and
    // the end of a run.
    mode.changed = [&window, before = std::move(mode.changed)] {
        if (before)
            before();
        window.moduleWindows().refreshScanState();
    };
    driver.onFinished = [&window, before = std::move(driver.onFinished)] {
        if (before)
            before();
        window.moduleWindows().refreshScanState();
    };
    // While a routine is shown, each box the scan executes shows its live
    // values, and each contact and coil its energised marks.
    varnholt::connectLiveLadder(driver, window.ladderView());
    // An instruction whose index tag picks no element of its list is told
    // in the status line (rung, instruction, operand and index); the next
    // run takes the text away unless something else has been shown since.
    driver.onRunTimeFailure = [&window, told = QString()](const QString &text) mutable {
        platform::StatusBar &bar = window.mainStatusBar();
        if (text.isEmpty()) {
            if (!told.isEmpty() && bar.style() == platform::StatusBarStyle::Simple && bar.simpleText() == told)
                bar.setStyle(platform::StatusBarStyle::Normal);
            told.clear();
            return;
        }
        told = text;
        bar.setStyle(platform::StatusBarStyle::Simple);
        bar.setSimpleText(text);
    };

    varnholt::StartUpOptions options;
    options.env = platform::paths::Environment::fromProcess();
    options.tagDatabaseFolder = platform::paths::tagDatabaseFolder(options.env);
    // Held for the whole run: a second simulator on the same data folder
    // keeps its hands off this one's tag database.
    const platform::ipc::InstanceGuard tagDatabase = varnholt::acquireTagDatabase(options.tagDatabaseFolder);
    options.instance = &tagDatabase;
    options.commandLine = QApplication::arguments().mid(1).join(u' ');
    std::optional<TagViewParts> tagViews;
    options.dockTagViews = [&] { tagViews.emplace(sim, window, driver, panelForceViews); };
    if (varnholt::runStartUp(sim, lifecycle, window, options).fatal)
        return 1;
    // The courseware viewer asks for the simulator by a "raise" request.
    platform::ipc::WindowRaiser raiser(window);
    if (instance.isHeld() && !raiser.listen(QStringLiteral("varnholt")).ok)
        qWarning("The simulator does not answer the courseware viewer's requests");
    const int result = QApplication::exec();
    tagViews.reset();
    statusPanel.modeEntries = nullptr;
    return result;
}
