#include "simulator/app/mainwindow/frmvarnholt.h"
#include "simulator/editing/windows/cptwindow/cptedit.h"

#include "platform/clock/busyanswer.h"
#include "platform/clock/ticktimer.h"
#include "platform/clock/wait.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"
#include "platform/forms/wheelhook.h"
#include "platform/gfx/surfaceview.h"
#include "platform/images/images.h"
#include "platform/paths/paths.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/ladder/scan/ladderprogram.h"
#include "simulator/ladder/scan/undeclaredtags.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/aoitabhosts.h"
#include "simulator/app/mainwindow/controllerstatus.h"
#include "simulator/app/mainwindow/crossrefhost.h"
#include "simulator/process/windows/iopanelwindow/iopanelwiring.h"
#include "simulator/app/mainwindow/editmenusets.h"
#include "simulator/app/mainwindow/editmenuwindow.h"
#include "simulator/app/mainwindow/forceindicator.h"
#include "simulator/app/mainwindow/frmcontrprops.h"
#include "simulator/app/mainwindow/ladderhooks.h"
#include "simulator/app/mainwindow/mainmenuswindow.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/mainwindow/routewheel.h"
#include "simulator/app/mainwindow/searchhost.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/mainwindow/workareawindow.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/frmfilen.h"
#include "simulator/editing/windows/palettewindow/palettebar.h"
#include "simulator/state/simulator.h"

#include <QCloseEvent>
#include <QWindow>
#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QEventLoop>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace varnholt {

namespace {

// Pixels a status panel needs to show text whole (0 for no text).
int panelWidthFor(const QWidget &bar, const QString &text)
{
    return text.isEmpty() ? 0 : bar.fontMetrics().horizontalAdvance(text) + 12;
}

// New Controller's chain as the lifecycle and this window answer it.
class WindowNewControllerSteps : public NewControllerSteps {
public:
    WindowNewControllerSteps(LifecycleView &view, RoutineWindow &routines, Simulator &sim,
                             ProjectLifecycle *&lifecycle, LifecycleController *&controller)
        : m_view(view), m_routines(routines), m_sim(sim), m_lifecycle(lifecycle), m_controller(controller)
    {
    }
    QString currentFolder() const override
    {
        return m_sim.FilePathAlone.isEmpty() ? m_sim.EnvFolder + u'/' + platform::paths::kLaddersFolder
                                             : m_sim.FilePathAlone;
    }
    ChainStart whenIdle(std::function<void()> chain) override
    {
        if (!m_lifecycle) {
            chain();
            return ChainStart::Ran;
        }
        // A running scan is told to stop and the chain waits for it; any
        // other wait refuses it.
        const bool scanning = m_controller && m_controller->scanning();
        if (m_lifecycle->runOrDefer(std::move(chain)))
            return ChainStart::Ran;
        return scanning ? ChainStart::AfterScan : ChainStart::Refused;
    }
    bool FileNewLines(QString &folder, const QString &name) override
    {
        return m_lifecycle && m_lifecycle->FileNewLines(folder, name);
    }
    void SetProjName(const QString &name) override
    {
        if (m_lifecycle)
            m_lifecycle->SetProjName(name);
    }
    void LoadIO() override
    {
        if (m_controller)
            m_controller->LoadIO();
    }
    void enableProjectCommands() override { m_view.enableProjectCommands(); }
    void LoadAutoDontRun() override
    {
        if (m_lifecycle)
            m_lifecycle->LoadAutoDontRun();
    }
    void selectTopLeft() override
    {
        m_routines.selectTopLeft();
        // The controller list was filled before the description was kept.
        m_view.showControllerGrid();
    }

private:
    LifecycleView &m_view;
    RoutineWindow &m_routines;
    Simulator &m_sim;
    ProjectLifecycle *&m_lifecycle;
    LifecycleController *&m_controller;
};

const char *const kControllerRows[] = {"Type", "Description", "Slot", "Major Fault", "Minor Fault"};

} // namespace

void SetFormIcon(QWidget &window, const QString &resourceName, bool topOwner)
{
    QIcon icon;
    for (int size : {32, 16}) {
        const QImage image = platform::images::programIcon(resourceName, size);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon.isNull())
        return;
    if (topOwner) {
        QWidget *top = &window;
        while (top->parentWidget())
            top = top->parentWidget();
        top->setWindowIcon(icon);
    }
    window.setWindowIcon(icon);
}

frmVarnholt::frmVarnholt(Simulator &sim, QWidget *parent) : QMainWindow(parent), m_sim(sim)
{
    setObjectName(QStringLiteral("frmVarnholt"));
    resize(1024, 740);
    m_sim.FileSavedNotice = [this](const QString &path) { fileSaved(path); };
    m_cptNewTags = std::make_unique<CPTEditorNewTags>(m_sim, m_forms);
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("mnu_File"));
    m_editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("mnu_Edit"));
    m_editCommands = std::make_unique<EditMenuWindow>(m_sim, *this);
    buildToolbar();
    buildPanes();
    // An opener asked for a kind nothing registered says so in the status line.
    m_features.tell = [this](const QString &text) {
        m_statusBar->setStyle(platform::StatusBarStyle::Simple);
        m_statusBar->setSimpleText(text);
    };
    m_featureContext.reset(new FeatureContext{m_sim, m_forms, *this, *m_statusBar, m_features, *this});
    m_menus = new MainMenus(*this, m_sim);
    m_menus->setFeatures(m_features);
    m_menus->buildMenuBar();
    connectForceIndicator(m_sim, *m_status, this, [this] { showControllerProperties(); });
    m_newSteps = std::make_unique<WindowNewControllerSteps>(*this, *this, m_sim, m_lifecycle, m_controller);
    m_organizerWiring = std::make_unique<OrganizerWiring>(
        m_sim, this, *m_grid, m_forms,
        [this] {
            setHourglass(true);
            OpenRout(m_sim, *this);
            setHourglass(false);
            activateWindow();
        },
        [this] { FillTreeView(); });
    m_organizer->setCommands(&m_organizerWiring->commands);
    m_organizerWiring->hooks.setRenameFollower(
        [this](const RenameOutcome &outcome) {
            m_organizer->followRename(outcome);
            showRoutineOnViewInTab();
            // A call to the renamed routine on view shows the new name now.
            if (outcome.ok() && outcome.kind == RenameOutcome::Kind::Routine)
                redrawLadder();
        });
    connect(m_organizer, &frmCOTree::clickedNodeChanged, this, &frmVarnholt::updateToolbarPrint);
    m_search = new SearchWiring(m_sim, std::make_unique<MainWindowSearchHost>(m_sim, *this));
    m_crossRef = new MainCrossRef(m_sim, *this);
    installCrossRefOpeners();
    m_aoiMonitorHost = std::make_unique<AOIMonitorHostAdapter>(*this);
    m_aoiMonitor = new AOIMonitorWiring(m_sim, *m_aoiMonitorHost);
    m_aoiMonitor->setMemberHooks(aoiMemberHooks());
    m_editCommands->setAOIMonitor(&m_aoiMonitor->editTarget());
    m_aoiEditHost = std::make_unique<AOIEditHostAdapter>(*this);
    m_aoiEdit = new AOIEditWiring(m_sim, *m_aoiEditHost);
    m_editCommands->setAOIEdit(&m_aoiEdit->editTarget());
    m_aoiEdit->setMemberHooks(aoiMemberHooks());
    const auto quickTrend = [this](const QString &tag, const QString &scope) { showQuickTrend(tag, scope); };
    m_aoiMonitor->setQuickTrend(quickTrend);
    m_aoiEdit->setQuickTrend(quickTrend);
    m_organizerWiring->hooks.setAOIMonitor([this](const OrgRequest &request) { m_aoiMonitor->open(request.name); });
    m_organizerWiring->hooks.setAOIEditTags([this](const OrgRequest &request) { m_aoiEdit->open(request.name); });
    buildSideButtons();
    installOrganizerOpeners();
    // A module's quick view below the organizer shows the mode it is in.
    m_features.addScanFollower([this] { m_organizer->showModuleAgain(); });
    m_timerEnd = new platform::TickTimer(this);
    m_timerEnd->setInterval(1000);
    connect(m_timerEnd, &platform::TickTimer::timeout, this, [this] {
        checkWorldClosed();
        if (m_lifecycle)
            m_lifecycle->CheckViewerFlags();
    });
    showRecentMenu();
    showProjectCommands(false);
    installLadderKeys();
    installPIDWindows();
    // Undo, Redo, the clipboard items, Delete, Insert and the two property
    // items are there before any view sets the rest of the menu up. The
    // menu shown is the work area's own, so a click is routed by the set
    // the student sees.
    const EditMenuModel &startUp = workArea().editMenu();
    m_workHost->applyEditMenu(startUp);
    ClearTabStops(*this);
    updateCaption();
    m_sim.Routines.Views = this;
}

frmVarnholt::~frmVarnholt()
{
    m_sim.FileSavedNotice = nullptr;
    // The forms outlive the work area and the Edit menu (members declared
    // before them): the definition window's link to both goes first, or its
    // hide on the way out would reach them after they are gone.
    if (QWidget *definition = m_forms.find(QStringLiteral("frmAOID")))
        delete definition->findChild<QObject *>(QStringLiteral("aoiEditTarget"), Qt::FindDirectChildrenOnly);
    // A definition window closed but not yet deleted (closed for a new
    // scan-mode routine just before the exit) lets go of them now too.
    m_forms.deleteUnloaded();
    disconnectForceIndicator(m_sim, *m_status);
    m_organizer->setCommands(nullptr);
    if (m_sim.Routines.Views == this)
        m_sim.Routines.Views = nullptr;
    if (platform::isMouseWheelHooked(*this)) {
        platform::unhookMouseWheel(*this);
        platform::setWheelHandler(nullptr);
    }
}

void frmVarnholt::showNoProject()
{
    // No secondary window may go on showing the project that went (an
    // import window would merge into the next one); a New Controller left
    // open would make a project after the close.
    UnloadAllForms();
    m_forms.unload(QStringLiteral("frmFileN"));
    m_organizer->LoadTreeView();
    m_grid->Clear();
    m_grid->hide();
    // The work area as at start: a tag view's scope row goes with the view,
    // and the page that says how to begin takes the area from the ladder's
    // top again, not from below the row.
    applyWorkFace(faceOf(WorkView::Ladder));
    m_ladderTabs->hide();
    m_leftBar->hide();
    m_botBar->hide();
    hideLadder();
    updateCaption(captionFor(QString(), QString()));
    m_status->fillModeEntries(false);
    showProjectCommands(false);
    // The status bar as at start-up: the rung panels went with the ladder.
    showStatusReady();
    Form_Resize();
}

void frmVarnholt::showNewController()
{
    varnholt::showNewController(m_forms, m_sim, *m_newSteps, this);
}

void frmVarnholt::showControllerProperties()
{
    frmContrProps &dialog = varnholt::showControllerProperties(m_forms, m_sim, this);
    // The controller list below the organizer shows the new description.
    connect(&dialog, &frmContrProps::descriptionStored, this, &frmVarnholt::showControllerDescription,
            Qt::UniqueConnection);
    // The student confirms with Enter at once.
    dialog.cmdContrPrOK->setFocus();
}

void frmVarnholt::quitProgram()
{
    m_exiting = true;
    m_timerEnd->stop();
    // The project's windows first, then New Controller; the panes and this
    // window go with the close.
    UnloadAllForms();
    m_forms.unload(QStringLiteral("frmFileN"));
    close();
}

bool frmVarnholt::closeEditorsAsking()
{
    // The definition window asks about its edits when its owner closes;
    // the unload at the end of the exit is one from code and asks nothing.
    return m_forms.unload(QStringLiteral("frmAOID"), platform::UnloadReason::Owner);
}

void frmVarnholt::hideIOMap()
{
    if (m_menus)
        m_menus->hideIOMap();
}

void frmVarnholt::closeEvent(QCloseEvent *event)
{
    // The exit under way closes the window itself once the worlds have had
    // their second and the words and the tag database are closed.
    if (!m_exiting && m_fileCommands && m_fileCommands->leaving()) {
        event->ignore();
        return;
    }
    // Every close request is the File menu's Exit, with its questions.
    if (!m_exiting && m_fileCommands && !m_fileCommands->Exit()) {
        event->ignore();
        return;
    }
    m_exiting = true;
    QMainWindow::closeEvent(event);
}

void frmVarnholt::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::LeftButton)
        checkWorldClosed();
    QMainWindow::mouseMoveEvent(event);
}

void frmVarnholt::mouseReleaseEvent(QMouseEvent *event)
{
    // A release on the window's own background keeps the I/O panel in front.
    bringIOPanelToFront();
    QMainWindow::mouseReleaseEvent(event);
}

void frmVarnholt::checkWorldClosed()
{
    if (m_worldClosedCheck)
        m_worldClosedCheck();
}

QString frmVarnholt::captionFor(const QString &projectName, const QString &projFileName)
{
    if (projectName.isEmpty())
        return QStringLiteral("  Varnholt");
    return projectCaption(projectName, projFileName);
}

void frmVarnholt::updateCaption()
{
    setWindowTitle(m_sim.ProjectLoaded ? captionFor(m_sim.ProjectName, m_sim.ProjFileName)
                                       : captionFor(QString(), QString()));
}

void frmVarnholt::updateCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void frmVarnholt::runStep(StartStep step)
{
    switch (step) {
    case StartStep::HookWheel:
        if (m_sim.EnableScrollMouse && platform::hookMouseWheel(*this))
            platform::setWheelHandler([this](const platform::WheelMessage &m) { routeWheel(m); });
        break;
    case StartStep::Hourglass:
        setHourglass(true);
        break;
    case StartStep::SetFormIcon:
        SetFormIcon(*this, QStringLiteral("VARNHOLT"), true);
        break;
    case StartStep::FileMenu:
        showRecentMenu();
        break;
    case StartStep::ModeSelector:
        m_status->fillModeEntries(false);
        break;
    case StartStep::LoadTreeView:
        LoadTreeView();
        break;
    case StartStep::ControllerGrid:
        showControllerGrid();
        break;
    case StartStep::StatusBar:
        showStatusReady();
        break;
    case StartStep::ControllerOK:
        m_status->setOkLamp(QColor(0, 255, 0));
        break;
    case StartStep::NormalPointer:
        setHourglass(false);
        break;
    case StartStep::TimerAndShow:
        show();
        // The project the command line opens may start a world or the I/O
        // panel, which open off the ladder's scroll bars: where those stand
        // on the screen is known once the desktop has placed the window.
        // The viewer's one-second timer counts from the window shown.
        for (int waited = 0; waited < 2000 && !(windowHandle() && windowHandle()->isExposed()); waited += 20)
            platform::waitMs(20);
        m_timerEnd->start();
        break;
    case StartStep::CommandLine:
        setHourglass(true);
        break;
    case StartStep::Palette:
        resetPalette();
        break;
    case StartStep::ClearTabStops:
        ClearTabStops(*this);
        break;
    default:
        // Saved tab stops, menus beyond the File menu's recent items and the
        // organizer skeleton: nothing of this window to restore.
        break;
    }
}

void frmVarnholt::setHourglass(bool on)
{
    if (on == m_hourglass)
        return;
    m_hourglass = on;
    if (on)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmVarnholt::enableProjectCommands()
{
    // A project may be open from here on: the controller's three modes, Offline first.
    m_status->fillModeEntries(true);
    showProjectCommands(m_sim.ProjectLoaded);
}

CrossRefWiring &frmVarnholt::crossRef()
{
    return *m_crossRef;
}

WorkAreaViews frmVarnholt::ioPanelWorkArea()
{
    return {[this] { return ETVisible || FVVisible; }, [this] { return m_crossRef && m_crossRef->pane(); }};
}

void frmVarnholt::UnloadAllForms()
{
    // The features' windows first: the trend window's quick trend not saved
    // closes with the others without asking.
    m_features.closeAllWindows();
    // The search windows and the scope list are their owners' own,
    // outside the registry.
    if (m_search)
        m_search->closeWindows();
    closeScopeDropDown();
    // The import windows belong to the organizer's hooks, not to the form
    // registry: they are unloaded where the list names them. A window that
    // refuses ends the walk, as the registry's own walk does.
    ImportWindows &imports = m_organizerWiring->hooks.importWindows();
    for (const QString &name : unloadAllFormsList()) {
        if (const std::optional<ComponentKind> kind = ImportWindows::kindNamed(name))
            imports.unload(*kind);
        else if (!m_forms.unloadInOrder({name}))
            break;
    }
    if (m_crossRef)
        m_crossRef->closeCrossRef();
}

void frmVarnholt::closePIDWindows()
{
    m_features.closeWindows(openkind::PidSetup);
}

void frmVarnholt::showControllerGrid()
{
    platform::FlexGrid &grid = *m_grid;
    grid.setRedraw(false);
    grid.setRows(5);
    grid.setCols(2);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    for (int col = 0; col < 2; ++col)
        grid.setColAlignment(col, platform::FlexGrid::AlignLeftCenter);
    grid.setColWidth(0, 1500);
    grid.setColWidth(1, 4000);
    for (int r = 0; r < 5; ++r) {
        grid.setTextMatrix(r, 0, QString::fromLatin1(kControllerRows[r]));
        grid.setTextMatrix(r, 1, QString());
    }
    grid.setTextMatrix(0, 1, QStringLiteral("5120-L63 ControlNexus5563 Controller"));
    grid.setTextMatrix(1, 1, m_sim.ProjectHeader.Description);
    grid.setTextMatrix(2, 1, QStringLiteral("0"));
    grid.setTextMatrix(3, 1, majorFaultLine(m_sim.Scan.MajorFault));
    grid.setTopRow(0);
    grid.setRedraw(true);
    grid.show();
    m_leftBar->show();
    m_botBar->show();
}

void frmVarnholt::showControllerDescription()
{
    platform::FlexGrid &grid = *m_grid;
    if (grid.Rows() == 5 && grid.TextMatrix(0, 1) == QLatin1String("5120-L63 ControlNexus5563 Controller"))
        grid.setTextMatrix(1, 1, m_sim.ProjectHeader.Description);
}

void frmVarnholt::showMajorFault()
{
    platform::FlexGrid &grid = *m_grid;
    if (grid.Rows() == 5 && grid.TextMatrix(3, 0) == QLatin1String(kControllerRows[3]))
        grid.setTextMatrix(3, 1, majorFaultLine(m_sim.Scan.MajorFault));
}

void frmVarnholt::showStatusReady()
{
    platform::StatusBar &bar = *m_statusBar;
    bar.clear();
    // Trouble with the tag database is told once, in place of "Ready", in
    // a panel wide enough for the whole notice.
    const QString notice = std::exchange(m_sim.TagStoreNotice, QString());
    m_statusReadyText = notice.isEmpty() ? QStringLiteral("Ready") : notice;
    platform::checkFixedKey(bar.add(QStringLiteral("LHSPanel"), m_statusReadyText,
            std::max({width() - 200, 100, panelWidthFor(bar, notice)}), platform::PanelBevel::None, 1));
    platform::checkFixedKey(bar.add(QStringLiteral("RHSPanel"), QString(), 100, platform::PanelBevel::Inset, 2));
}

void frmVarnholt::showRunFailure(const QString &text)
{
    platform::StatusBar &bar = *m_statusBar;
    if (text.isEmpty()) {
        if (!m_runFailure.isEmpty() && bar.style() == platform::StatusBarStyle::Simple && bar.simpleText() == m_runFailure)
            bar.setStyle(platform::StatusBarStyle::Normal);
        m_runFailure.clear();
        return;
    }
    m_runFailure = text;
    bar.setStyle(platform::StatusBarStyle::Simple);
    bar.setSimpleText(text);
}

void frmVarnholt::fileSaved(const QString &path)
{
    m_statusBar->setStyle(platform::StatusBarStyle::Simple);
    m_statusBar->setSimpleText(savedText(path));
}

QString frmVarnholt::savedText(const QString &path)
{
    return QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void frmVarnholt::projectSaved(const QString &path)
{
    // Saved under another name, the project is called after its file, and
    // so is the controller's scope in the tag views' Scope box.
    m_organizer->showProjectName(m_sim);
    const bool instructionTab =
        m_forms.isLoaded(QStringLiteral("frmAOIet")) || m_forms.isLoaded(QStringLiteral("frmAOIfv"));
    if (m_sim.ProgTagsVisible == kControllerScope && !instructionTab) {
        m_sim.COTree.TagScopeText = m_sim.ProjectName;
        m_txtScope->setText(m_sim.ProjectName);
    }
    QString text = savedText(path);
    // A notice the last run left about a rung holds only while the program
    // saved still has its cause (an operand naming no tag): mended, it goes;
    // not mended, it is told again after the save.
    if (!m_runFailure.isEmpty() && !m_sim.ScanningIsOn) {
        const std::optional<ScanProgram> program = scanProgramOf(m_sim, m_sim.Routines.Organizer.LatestProg);
        m_runFailure = program ? undeclaredOperandNotice(m_sim, *program).value_or(QString()) : QString();
    }
    if (!m_runFailure.isEmpty())
        text += QStringLiteral(". ") + m_runFailure;
    m_statusBar->setStyle(platform::StatusBarStyle::Simple);
    m_statusBar->setSimpleText(text);
}

void frmVarnholt::showProjectFile()
{
    if (QWidget *open = m_forms.find(QStringLiteral("frmContrProps")))
        static_cast<frmContrProps *>(open)->showProjectFile();
}

void frmVarnholt::forgetProjectNotices()
{
    m_runFailure.clear();
    m_statusBar->setStyle(platform::StatusBarStyle::Normal);
}

void frmVarnholt::showStartUpNotice(const QString &notice)
{
    platform::StatusBar &bar = *m_statusBar;
    const int index = bar.indexOf(QStringLiteral("LHSPanel"));
    if (index <= 0)
        return;
    platform::checkFixedKey(bar.setText(index, notice));
    platform::checkFixedKey(bar.setWidth(index, std::max(bar.panel(index)->width, panelWidthFor(bar, notice))));
}

void frmVarnholt::showOpenProgress(const QString &step)
{
    const QString key = QStringLiteral("LHSPanel");
    if (m_statusBar->indexOf(key) < 0)
        return;
    (void)m_statusBar->setText(key, step.isEmpty() ? m_statusReadyText : step);
    if (step.isEmpty() || !isVisible())
        return;
    // The open runs on this thread without returning to the event loop: the
    // window (shown just before, at start-up) and the line are painted here.
    // The student's input and the timers (the viewer's quit and hand-over
    // requests among them) wait for the open to end.
    platform::answerWindowSystem();
    m_statusBar->repaint();
}

void frmVarnholt::keepAnswering()
{
    // Between two steps of the open: paints and the window manager's pings
    // are answered, a key or click waits for the open to end.
    if (isVisible())
        platform::answerWindowSystem();
}

void frmVarnholt::showForceLamps()
{
    // The I/O module tags exist: the force group replaces the controller group.
    m_sim.ForceView.forceGroupShown = true;
    m_sim.ForceView.notify();
}

void frmVarnholt::restoreIfMinimised()
{
    if (isMinimized())
        showNormal();
}

IOPanel &frmVarnholt::ioPanel()
{
    if (!m_ioPanel)
        m_ioPanel = std::make_unique<IOPanel>(m_sim.IOPanel, m_sim.Analog, m_ioTags);
    return *m_ioPanel;
}

IOPanelHost &frmVarnholt::ioPanelHost()
{
    if (!m_ioPanelHost) {
        m_ioPanelHost = std::make_unique<IOPanelHost>(ioPanel(), this);
        m_ioPanelHost->onWindowMade = [this](QWidget &panel) { passFileKeys(panel); };
    }
    return *m_ioPanelHost;
}

void frmVarnholt::passFileKeys(QWidget &window)
{
    // A window of its own gets no key of the main window's menus: New, Open
    // and Save would do nothing there, without a word. Each key runs the
    // File item of the moment (the menu is made again with the recent
    // files), and only while that item is enabled, as in the menu.
    const struct {
        int item;
        QKeySequence::StandardKey key;
    } passed[] = {{0, QKeySequence::New}, {1, QKeySequence::Open}, {4, QKeySequence::Save}};
    for (const auto &p : passed) {
        auto *shortcut = new QShortcut(QKeySequence(p.key), &window);
        const int item = p.item;
        connect(shortcut, &QShortcut::activated, this, [this, item] {
            if (QAction *action = fileItem(item); action && action->isEnabled())
                action->trigger();
        });
    }
}

void frmVarnholt::bringIOPanelToFront()
{
    if (m_ioPanelHost)
        m_ioPanelHost->bringToFront();
}

void frmVarnholt::hideLadder()
{
    m_ladderView->picLadder().hide();
    m_ladderView->hide();
}

void frmVarnholt::clearProjectView()
{
    m_ladderView->closeEntries();
}

void frmVarnholt::exitProgram()
{
    // The viewer asked to quit: nothing is asked and nothing saved.
    m_timerEnd->stop();
    if (m_fileCommands && !m_exiting)
        m_fileCommands->Exit(true);
    else
        quitProgram();
}

void frmVarnholt::setViewerTimer(bool enabled)
{
    if (enabled) {
        // The work area is shown again after a file command; a docked tag
        // view stays over it alone: the ladder under it would show through
        // the view's margin above its grid.
        if (!ETVisible && !FVVisible)
            m_ladderView->show();
        m_timerEnd->start();
    } else {
        m_timerEnd->stop();
    }
}

void frmVarnholt::routeWheel(const platform::WheelMessage &message)
{
    WheelPanes panes;
    panes.organizer = m_organizer;
    panes.organizerScroll = &m_organizer->treeScroll();
    // Over the ladder the wheel moves the ladder, never the organizer.
    panes.form = this;
    panes.formScroll = m_ladderView->picLadder().verticalScrollBar();
    RouteWheel(message, panes);
}

void frmVarnholt::resetPalette()
{
    m_palette->showFavorites();
}

} // namespace varnholt
