/*
 * Ties the main window together: it builds the menus, toolbar and panes, then connects the
 * organizer, ladder, tag views, dialogs and status panel through callbacks. A user action usually
 * changes the shared Simulator state first, and the window then refills or redraws its views from
 * it, with FillTreeView() as the general refresh. ETVisible and FVVisible record which tag view is
 * up and steer selection, drawing and printing. Start-up work arrives one step at a time through
 * runStep(), and m_exiting keeps the exit questions from being asked again once closing is
 * decided.
 */
#include "simulator/mainwindow/frmvarnholt.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "simulator/mainwindow/aoimemberwiring.h"
#include "simulator/mainwindow/aoieditwiring.h"
#include "simulator/mainwindow/aoimonitorwiring.h"

#include "simulator/mainwindow/crossrefwiring.h"
#include "simulator/mainwindow/mainmenuswindow.h"

#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "simulator/ladderview/ladderkeysview.h"

#include "platform/clock/ticktimer.h"
#include "platform/clock/wait.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/treeview.h"
#include "platform/controls/toolbar.h"
#include "platform/forms/wheelhook.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "platform/images/images.h"
#include "platform/paths/paths.h"
#include "simulator/ladderview/ladderview.h"
#include "simulator/ladderview/operandediting.h"
#include "simulator/ladder/routinetables.h"
#include "simulator/lifecycle/projectlifecycle.h"
#include "simulator/mainwindow/controllerstatus.h"
#include "simulator/mainwindow/editmenusets.h"
#include "simulator/mainwindow/editmenuwindow.h"
#include "simulator/mainwindow/forceindicator.h"
#include "simulator/mainwindow/organizerhooks.h"
#include "simulator/mainwindow/ladderhooks.h"
#include "simulator/monitortags/fvwindow.h"
#include "simulator/mainwindow/searchwiring.h"
#include "simulator/mainwindow/frmcontrprops.h"
#include "simulator/mainwindow/organizerfill.h"
#include "simulator/modulewindows/modulewindows.h"
#include "simulator/organizer/frmfilen.h"
#include "simulator/organizer/placeholders.h"
#include "simulator/mainwindow/routewheel.h"
#include "simulator/mainwindow/workarea.h"
#include "simulator/mainwindow/workareawindow.h"
#include "simulator/organizer/frmcotree.h"
#include "simulator/organizer/trendclip.h"
#include "simulator/palettewindow/palettebar.h"
#include "simulator/pidsetup/pidwindowregistry.h"
#include "simulator/pidwindow/frmpid.h"
#include "simulator/state/simulator.h"
#include "simulator/trendwindow/frmtrend.h"
#include "simulator/trendwindow/frmtrpr.h"
#include "simulator/trendwindow/newtrendpages.h"
#include "simulator/udteditor/frmudt.h"
#include "simulator/aoidialogs/aoichangedialog.h"
#include "simulator/aoimemberdialogs/frmnewsm.h"
#include "simulator/aoiwindow/frmaoid.h"
#include "simulator/ladder/aoicalls.h"
#include "simulator/mainwindow/aoieditmenu.h"
#include "simulator/mainwindow/udteditmenu.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QTimer>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace varnholt {

namespace {

// Pixels a status panel needs to show text whole (0 for no text).
int panelWidthFor(const QWidget &bar, const QString &text)
{
    // The 12 extra pixels are room around the text, so a text 300 pixels wide asks for 312. The 0
    // for an empty text lets the callers' std::max fall back on their other widths.
    return text.isEmpty() ? 0 : bar.fontMetrics().horizontalAdvance(text) + 12;
}

// New Controller's chain as the lifecycle and this window answer it.
class WindowNewControllerSteps : public NewControllerSteps {
public:
    WindowNewControllerSteps(frmVarnholt &window, Simulator &sim, ProjectLifecycle *&lifecycle,
                             ControllerParts *&controller)
        : m_window(window), m_sim(sim), m_lifecycle(lifecycle), m_controller(controller)
    {
    }
    QString currentFolder() const override
    {
        // With no project folder known, the ladders folder below the environment folder is the
        // starting point.
        return m_sim.FilePathAlone.isEmpty() ? m_sim.EnvFolder + u'/' + platform::paths::kLaddersFolder
                                             : m_sim.FilePathAlone;
    }
    ChainStart whenIdle(std::function<void()> chain) override
    {
        // Without a lifecycle there is nothing to wait for, so the chain runs inside this call.
        if (!m_lifecycle) {
            chain();
            return ChainStart::Ran;
        }
        // A running scan is told to stop and the chain waits for it; any
        // other wait refuses it.
        const bool scanning = m_controller && m_controller->scanning();
        // The scan state had to be read before this call, since the call may stop the scan. The
        // chain is moved away here and must not be used afterwards. A false answer means "after
        // the scan" if one was running, otherwise a refusal.
        if (m_lifecycle->runOrDefer(std::move(chain)))
            return ChainStart::Ran;
        return scanning ? ChainStart::AfterScan : ChainStart::Refused;
    }
    bool FileNewLines(QString &folder, const QString &name) override
    {
        // A missing lifecycle counts as a failed creation, whereas the steps without a result are
        // simply skipped.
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
    void enableProjectCommands() override { m_window.enableProjectCommands(); }
    void LoadAutoDontRun() override
    {
        if (m_lifecycle)
            m_lifecycle->LoadAutoDontRun();
    }
    void selectTopLeft() override { m_window.selectTopLeft(); }

private:
    frmVarnholt &m_window;
    Simulator &m_sim;
    // These two are references to the window's own pointers, not copies. The window creates this
    // object in its constructor, and a lifecycle or controller set later is still seen here.
    ProjectLifecycle *&m_lifecycle;
    ControllerParts *&m_controller;
};

// The order is the grid's row order. showControllerGrid() fills rows 0 and 2 by number, so moving
// an entry means changing those numbers too.
const char *const kControllerRows[] = {"Type", "Description", "Slot", "Major Fault", "Minor Fault"};

} // namespace

// Collects the 32 and 16 pixel images of the resource into one icon for the window. With topOwner
// set, the outermost parent gets the icon as well.
void SetFormIcon(QWidget &window, const QString &resourceName, bool topOwner)
{
    QIcon icon;
    for (int size : {32, 16}) {
        const QImage image = platform::images::programIcon(resourceName, size);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    // If neither size was found, the windows keep the icon they have rather than get an empty one.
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

// The order matters: the panes come before the code that uses the status panel, grid and
// organizer, and the wiring objects come before the hooks that hand work to them. The window makes
// itself known to the simulator only at the very end.
frmVarnholt::frmVarnholt(Simulator &sim, QWidget *parent) : QMainWindow(parent), m_sim(sim)
{
    setObjectName(QStringLiteral("frmVarnholt"));
    resize(1024, 740);
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("mnu_File"));
    m_editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("mnu_Edit"));
    m_editCommands = std::make_unique<EditMenuWindow>(m_sim, *this);
    buildToolbar();
    buildPanes();
    m_menus = new MainMenus(*this, m_sim);
    m_menus->buildMenuBar();
    // The force indicator follows the model in the simulator from here on. The destructor undoes
    // this link, because the simulator is only borrowed by the window.
    connectForceIndicator(m_sim, *m_status, this, [this] { showControllerProperties(); });
    m_newSteps = std::make_unique<WindowNewControllerSteps>(*this, m_sim, m_lifecycle, m_controller);
    m_organizerWiring = std::make_unique<OrganizerWiring>(
        m_sim, this, *m_grid, m_forms,
        [this] {
            setHourglass(true);
            OpenRout(m_sim, *this);
            setHourglass(false);
            activateWindow();
        },
        [this] { FillTreeView(); });
    // The organizer receives a pointer into m_organizerWiring, so the destructor takes it back
    // before the members go.
    m_organizer->setCommands(&m_organizerWiring->commands);
    connect(m_organizer, &frmCOTree::clickedNodeChanged, this, &frmVarnholt::updateToolbarPrint);
    m_search = new SearchWiring(m_sim, *this);
    m_crossRef = new CrossRefWiring(m_sim, *this);
    installCrossRefOpeners();
    m_aoiMonitor = new AOIMonitorWiring(m_sim, *this);
    m_aoiMonitor->setMemberHooks(aoiMemberHooks());
    m_editCommands->setAOIMonitor(&m_aoiMonitor->editTarget());
    m_aoiEdit = new AOIEditWiring(m_sim, *this);
    m_editCommands->setAOIEdit(&m_aoiEdit->editTarget());
    m_aoiEdit->setMemberHooks(aoiMemberHooks());
    const auto quickTrend = [this](const QString &tag, const QString &scope) { showQuickTrend(tag, scope); };
    m_aoiMonitor->setQuickTrend(quickTrend);
    m_aoiEdit->setQuickTrend(quickTrend);
    m_organizerWiring->hooks.setAOIMonitor([this](const OrgRequest &request) { m_aoiMonitor->open(request.name); });
    m_organizerWiring->hooks.setNewAOIMember([this](const OrgRequest &request) {
        // Only the New Local Tag command asks for a local tag; every other command reaching this
        // hook opens the dialog for a parameter.
        const int usage = request.cmd == OrgCommand::NewLocalTag ? kNewLocalTagUsage : kNewParameterUsage;
        (void)openNewMember(m_forms, m_sim, this, request.name, usage, aoiMemberHooks());
    });
    buildSideButtons();
    m_organizerWiring->hooks.importWindows().setLoadTree([this] { LoadTreeView(); });
    m_organizerWiring->hooks.setBrowseLogic([this] { m_search->showBrowseLogicForNode(); });
    m_organizerWiring->hooks.setModuleWindows(m_moduleWindows.get());
    m_organizerWiring->hooks.setTagViews([this](bool edit) { showTagViewFromOrganizer(edit); });
    m_organizerWiring->hooks.setCloseScopeDropDown([this] { closeScopeDropDown(); });
    m_organizerWiring->hooks.setOpenTrend([this](const QString &name) { showTrendWindow(name); });
    m_organizerWiring->hooks.setNewTrend([this] {
        showNewTrendWizard(m_sim, this, NewTrendHooks{[this](const QString &name) { showTrendWindow(name); },
                                                      [this] { FillTreeView(); }});
    });
    m_organizerWiring->hooks.setTrendDeleted([this](const QString &name) { closeDeletedTrend(m_forms, name); });
    m_organizerWiring->hooks.setTrendProperties([this](const QString &name) { showTrendProperties(this, name, {}); });
    m_organizerWiring->hooks.setDataTypeEditor([this](const OrgRequest &request) {
        // The editor is asked for first, then given its menu and focus callbacks, and only then
        // told what to show, so the callbacks are in place when it loads a type.
        auto &editor = udteditor::showDataTypeEditor(m_forms, m_sim, this, [this] { FillTreeView(); });
        wireDataTypeEditMenu(editor, workArea(), *m_editCommands);
        editor.editor().setFocusLadder([this] {
            // The student goes on in the ladder once the type is stored.
            activateWindow();
            QWidget &ladder = m_ladderView->picLadder();
            if (ladder.isEnabled() && ladder.isVisible())
                ladder.setFocus();
        });
        // A new type starts from the node's caption, while an existing one is looked up by its
        // name.
        if (request.cmd == OrgCommand::NewDataType)
            editor.showNew(request.caption);
        else
            (void)editor.GetUDTProps(request.name);
    });
    m_organizerWiring->hooks.setAOIDefinition([this](const OrgRequest &request) {
        // A node names the instruction by its row, its own name or, for one
        // of its routines, its program.
        std::size_t row = request.row > 0 ? std::size_t(request.row) : 0;
        // A row given in the request wins and the loop does not run: row 3 stays 3. Otherwise the
        // search starts at 1, because 0 means "not found", and ends at the first match. Empty
        // names are skipped so that an empty request name cannot match an empty row.
        for (std::size_t i = 1; row == 0 && i < m_sim.Types.AOIDefns.size(); ++i) {
            const QString &name = m_sim.Types.AOIDefns[i][0];
            if (!name.isEmpty() && (name == request.name || name == request.program))
                row = i;
        }
        // If no definition matches, nothing opens and no message is given.
        if (row > 0)
            openAOIDefinition(row);
    });
    // A new instruction's definition opens in the definition window when
    // the student asked for it in New Add-On Instruction.
    m_organizerWiring->hooks.setOpenAOIDefinition([this](const QString &name, bool show) {
        if (!show)
            return;
        for (std::size_t i = 1; i < m_sim.Types.AOIDefns.size(); ++i)
            if (m_sim.Types.AOIDefns[i][0] == name) {
                openAOIDefinition(i);
                return;
            }
    });
    m_timerEnd = new platform::TickTimer(this);
    // The timer is only set up here. The TimerAndShow step or setViewerTimer() starts it, after
    // which the closing check and the viewer flags are looked at about once a second.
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
    // Undo, Redo and the clipboard items are there before any view sets
    // the rest of the menu up.
    workArea();
    m_workHost->applyEditMenu(EditMenuModel{});
    ClearTabStops(*this);
    updateCaption();
    // From here simulator code can call back into this window, so the ladder view and the
    // organizer have to exist by now.
    m_sim.Routines.Views = this;
}

// Opens the definition window on one row of AOIDefns. Nearly all of the body fills the hooks
// through which that window acts on the organizer, ladder and tag views; the window itself is
// shown in the last lines. The hooks run long after this method has returned, so they may capture
// the window and copies, but no reference to a local.
void frmVarnholt::openAOIDefinition(std::size_t row)
{
    aoi::DefinitionWindowHooks hooks;
    hooks.focusLadder = [this] {
        activateWindow();
        QWidget &ladder = m_ladderView->picLadder();
        if (ladder.isEnabled() && ladder.isVisible())
            ladder.setFocus();
    };
    hooks.openLogic = [this](std::size_t aoiRow, const QString &name) {
        // The instruction's Logic routine is a routine of the current
        // program named "AOI_" + name + "_Logic".
        LadderState &lad = m_sim.Routines;
        OrganizerPick &pick = lad.Organizer;
        // The instruction "Motor" gives the routine "AOI_Motor_Logic".
        pick.LatestRout = QStringLiteral("AOI_") + name + QStringLiteral("_Logic");
        pick.CurrentRout = RoutNo4Name(m_sim, pick.CurrentProg, pick.LatestRout);
        lad.RoutNo = pick.CurrentRout;
        // The command receives no routine as an argument, so the program, routine name and routine
        // numbers in the shared pick must be set before it is called.
        m_organizerWiring->commands.mnuERout_Click(0);
        MakeAOIList(m_sim, int(aoiRow));
    };
    // Works like openLogic, except that the caller passes the routine's full name and nothing is
    // added to it.
    hooks.openRoutine = [this](std::size_t aoiRow, const QString &routine) {
        LadderState &lad = m_sim.Routines;
        OrganizerPick &pick = lad.Organizer;
        pick.LatestRout = routine;
        pick.CurrentRout = RoutNo4Name(m_sim, pick.CurrentProg, routine);
        lad.RoutNo = pick.CurrentRout;
        m_organizerWiring->commands.mnuERout_Click(0);
        MakeAOIList(m_sim, int(aoiRow));
    };
    // openRoutine is captured as a copy, since hooks is a local that is gone when this lambda
    // runs.
    hooks.newScanMode = [this, openRoutine = hooks.openRoutine](const QString &aoiName, const QString &mode) {
        const aoi::NewScanModeOutcome made =
            aoi::showNewScanMode(m_sim, aoiName, mode, m_forms.find(QStringLiteral("frmAOID")));
        // False tells the caller that no routine was made, and no view is refilled.
        if (!made.created)
            return false;
        LoadTreeView();
        m_sim.Lifecycle.JustStarted = true;
        FillTreeView();
        if (made.openRoutine) {
            // After the definition window's handler has returned: closing it
            // asks about unapplied edits, and a No keeps it open, edits and all.
            QTimer::singleShot(0, this, [this, openRoutine, aoiName, routine = made.routine] {
                // If the definition window is still loaded and refuses to close, the routine is
                // not opened. If it was closed in the meantime, the work simply goes on.
                if (m_forms.isLoaded(QStringLiteral("frmAOID"))
                    && !m_forms.unload(QStringLiteral("frmAOID"), platform::UnloadReason::ControlMenu))
                    return;
                // The row is looked up again by name, because this runs after the refill and after
                // the handler's return, when an earlier row number may no longer fit. If the name
                // has gone, nothing opens.
                for (std::size_t i = 1; i < m_sim.Types.AOIDefns.size(); ++i)
                    if (m_sim.Types.AOIDefns[i][0] == aoiName) {
                        openRoutine(i, routine);
                        break;
                    }
            });
        }
        return true;
    };
    hooks.routineRemoved = [this](const aoi::ScanModeRemoval &removal) {
        LoadTreeView();
        FillTreeView();
        // The whole tree opens so the student sees the instruction's routines
        // that are left; the routine numbers follow the removed rows.
        platform::TreeView &tree = m_organizer->organizerTree();
        // The tree counts its nodes from 1 to count(), both included.
        for (int i = 1; i <= tree.count(); ++i)
            tree.setExpanded(tree.node(i), true);
        // The renumbering comes before the reopening below, which works with routine numbers.
        NumberRouts(m_sim);
        // The ladder is reopened and drawn again only if the removed routine was the one on view;
        // otherwise the student's place is left alone.
        if (removal.wasOpen) {
            m_organizerWiring->commands.mnuERout_Click(0);
            m_ladderView->DoDispLadder(ETVisible || FVVisible);
        }
    };
    hooks.applyViews.confirmChange = [this](const QString &name) {
        AOIChangeFlags flags;
        ShowAOIChange(m_sim, name, flags, m_forms.find(QStringLiteral("frmAOID")));
        return flags;
    };
    hooks.applyViews.viewsAfterApply = [this](const QString &name) {
        // The organizer refill also rebuilds the tag view shown.
        m_sim.COTree.Skip4FileNew = true;
        // The flag set just above holds for this one refill, since FillTreeView() clears it again.
        LoadTreeView();
        FillTreeView();
        // Read after the refill and kept, so that drawing and selecting below use the same answer.
        const bool tagViewShown = ETVisible || FVVisible;
        m_ladderView->DoDispLadder(tagViewShown);
        // A view that showed another definition now shows the applied one.
        showAOIViewsAgain(name);
        (void)reshowMemberProperties(m_forms, m_sim, name);
        // With the ladder on view the old selection may point at elements that have changed, so
        // the ladder's variables are cleared and the selection starts again at the top left.
        if (m_ladderView->picLadder().isVisible()) {
            m_ladderView->ClearVars();
            m_ladderView->selectUpper(0, 0, tagViewShown);
        }
    };
    hooks.applyViews.openCrossRef = [this](const QString &name) {
        if (m_crossRef)
            m_crossRef->showLadderCrossRef(5, name);
    };
    hooks.editMenuState = aoiEditMenuHook(m_forms, workArea(), *m_editCommands);
    hooks.crossReference = [this](const QString &aoiName, const QString &name) {
        if (m_crossRef)
            m_crossRef->showAOICrossRef(aoiName, name);
    };
    hooks.goTo = [this](const QString &aoiName, const QString &name) {
        if (m_crossRef)
            m_crossRef->showAOIGoTo(aoiName, name, true);
    };
    // The wait pointer covers only the opening of the window and not the time it stays in use.
    setHourglass(true);
    aoi::showAOIDefinition(m_forms, m_sim, this, row, hooks);
    setHourglass(false);
}

// Makes a new set of hooks on each call. Every member dialog opened from this window gets one, so
// a change to a parameter or local tag always ends in showAOIViewsAgain().
aoi::MemberDialogHooks frmVarnholt::aoiMemberHooks()
{
    aoi::MemberDialogHooks hooks;
    hooks.viewsChanged = [this](const QString &aoi) { showAOIViewsAgain(aoi); };
    return hooks;
}

// Reloads the Monitor and Edit views on the given instruction. Each is touched only if it is on
// view, so a change made in a dialog does not open one of them.
void frmVarnholt::showAOIViewsAgain(const QString &aoi)
{
    if (m_aoiMonitor->isShown())
        m_aoiMonitor->open(aoi);
    // The Edit Tags tab reloads on the same row.
    if (m_aoiEdit->isShown()) {
        // The name in the current row is read before the reload replaces the grid's contents. It
        // goes along as the member to return to, without the blanks around it.
        const platform::FlexGrid &grid = m_aoiEdit->pane()->grid();
        m_aoiEdit->open(aoi, grid.TextMatrix(grid.Row(), aoiedit::col::Name).trimmed());
    }
}

void frmVarnholt::installCrossRefOpeners()
{
    // The hooks are held through a more general type. The cast relies on the object really being a
    // LadderWindowHooks, here and in installLadderKeys().
    auto &ladder = static_cast<LadderWindowHooks &>(*m_ladderHooks);
    ladder.crossRef = [this](int type, const QString &name) { m_crossRef->showLadderCrossRef(type, name); };
    ladder.goToDialog = [this](const editor::GoToRequest &request) { m_crossRef->showGoTo(request); };
    // The cross reference windows call back through these two members, so m_crossRef must exist
    // first; the constructor creates it just before calling this method.
    m_crossRef->monitorTag = [this](const QString &tag) { monitorFromLadder(tag); };
    m_crossRef->memberHooks = [this] { return aoiMemberHooks(); };
    m_organizerWiring->hooks.setCrossRef([this](const OrgRequest &request) { m_crossRef->showNodeCrossRef(request); },
                                         [this] { m_crossRef->closeCrossRef(); });
}

// Creates the ladder's key handling and fills the ladder hooks that need other parts of the
// window. The key preview set last passes the window's keys on to it.
void frmVarnholt::installLadderKeys()
{
    m_ladderKeys = new LadderKeysView(m_sim, *m_ladderView);
    m_ladderKeys->setStatusBar(m_statusBar);
    m_ladderKeys->setCloseWindows([this] { UnloadAllForms(); });
    static_cast<LadderWindowHooks &>(*m_ladderHooks).editRungComment = [this] { m_ladderKeys->EditRungComment(); };
    static_cast<LadderWindowHooks &>(*m_ladderHooks).openQuickTrend = [this](const QString &tag, const QString &scope) {
        showQuickTrend(tag, scope);
    };
    static_cast<LadderWindowHooks &>(*m_ladderHooks).editMemberProperties = [this](const QString &operand) {
        // The member is looked up by the operand together with the routine last picked, so the
        // same operand can give another answer in another routine.
        const auto member = instructionMemberOf(m_sim, m_sim.Routines.Organizer.LatestRout, operand);
        if (member)
            (void)openMemberProperties(m_forms, m_sim, this, *member, aoiMemberHooks());
        // The answer says whether the operand is a member of the instruction, not whether the
        // dialog opened.
        return member.has_value();
    };
    static_cast<LadderWindowHooks &>(*m_ladderHooks).findAll = [this](const QString &name) {
        m_search->findAllRoutines(name);
    };
    // Sends the same request as the organizer's own command, so both ways lead to one dialog and
    // one follow-up.
    static_cast<LadderWindowHooks &>(*m_ladderHooks).newAOI = [this] {
        OrgRequest request;
        request.cmd = OrgCommand::NewAOI;
        m_organizerWiring->hooks.show(request);
    };
    platform::setKeyPreview(*this, [this](platform::KeyMessage &m) {
        // The docked tag views close their own cell editors on Escape and the
        // organizer its property windows; the ladder's Escape (close every
        // window, drop the entry) is not theirs.
        if (m.keyCode == platform::keys::Escape && handlesItsOwnEscape(m.receiver))
            return;
        // Only Escape is held back for those panes. Their other keys still reach the ladder's key
        // handling.
        m_ladderKeys->KeyDown(m);
    });
}

// Tells whether the widget receiving the key lies in a pane that deals with Escape itself. Panes
// that have not been created yet are skipped, and without a receiver the answer is no, so the
// ladder gets the key.
bool frmVarnholt::handlesItsOwnEscape(const QWidget *receiver) const
{
    if (!receiver)
        return false;
    // isAncestorOf() does not count a widget as its own ancestor, so the pane itself is compared
    // separately.
    const auto holds = [receiver](const QWidget &pane) { return &pane == receiver || pane.isAncestorOf(receiver); };
    for (DockedTagView *view : {m_et, m_fvPane.get()})
        if (view && holds(view->view()))
            return true;
    // The instruction's Parameters and Local Tags view: its grid swallows
    // Escape and its cell editors close on it; the view stays.
    if (const QWidget *pane = m_aoiMonitor ? m_aoiMonitor->pane() : nullptr; pane && holds(*pane))
        return true;
    if (const QWidget *pane = m_aoiEdit ? m_aoiEdit->pane() : nullptr; pane && holds(*pane))
        return true;
    return m_organizer && holds(*m_organizer);
}

// Connects the ladder's request for a PID setup window to the registry. The registry decides when
// a window is needed and calls the factory given here, which makes this window the parent.
void frmVarnholt::installPIDWindows()
{
    m_pidWindows = std::make_unique<pidsetup::PidWindowRegistry>(
        m_sim, [this](pidsetup::PidWindowRegistry &registry, int pidNo, const QString &addr) {
            return new frmPID(m_sim, &registry, pidNo, addr, this);
        });
    m_ladderView->operandEditing().openPIDSetup = [this](int pidNo, const QString &addr) {
        m_pidWindows->open(pidNo, addr);
    };
}

frmVarnholt::~frmVarnholt()
{
    // The forms outlive the work area and the Edit menu (members declared
    // before them): the definition window's link to both goes first, or its
    // hide on the way out would reach them after they are gone.
    if (QWidget *definition = m_forms.find(QStringLiteral("frmAOID")))
        delete definition->findChild<QObject *>(QStringLiteral("aoiEditTarget"), Qt::FindDirectChildrenOnly);
    // The simulator and the organizer hold links to things this window is about to destroy. They
    // are cut while both ends still exist.
    disconnectForceIndicator(m_sim, *m_status);
    m_organizer->setCommands(nullptr);
    // Another window may have registered itself since, and its entry must stay.
    if (m_sim.Routines.Views == this)
        m_sim.Routines.Views = nullptr;
    // The wheel handler captures this window, so it has to go together with the hook. The check
    // covers the case in which the hook was never installed.
    if (platform::isMouseWheelHooked(*this)) {
        platform::unhookMouseWheel(*this);
        platform::setWheelHandler(nullptr);
    }
}

void frmVarnholt::SplitInstr(int prog, int rout, int rung, int elem)
{
    m_ladderView->SplitInstr(prog, rout, rung, elem);
}

void frmVarnholt::DrawLadder()
{
    m_ladderView->DrawLadder();
}

void frmVarnholt::SelectAtPoint(double x, double y)
{
    m_ladderView->selectUpper(x, y, ETVisible || FVVisible);
}

// Selects an element as if its picture had been clicked, by working out a point from the stored
// positions. Element 0 stands for the rung itself and uses the left edge at the rung's top. The
// positions must therefore belong to the ladder as last drawn.
void frmVarnholt::SelectShown(int rung, int elem, bool onWire)
{
    const ElemPosns &posns = m_sim.LadderView.Posns;
    if (elem == 0) {
        SelectAtPoint(0, posns.RungTop(rung));
        return;
    }
    const ElemPosn &c = posns.at(rung, elem);
    // With ElemX 100, HitWidth 40 and ElemY 200 the point is (120, 200) on the wire, or (120, 187)
    // above it. Dividing by 2.0 keeps the half for odd widths: 35 gives 17.5.
    SelectAtPoint(c.ElemX + c.HitWidth / 2.0, onWire ? c.ElemY : c.ElemY - 13);
}

void frmVarnholt::RefillOrganizer()
{
    FillTreeView();
}

void frmVarnholt::LoadTreeView()
{
    m_organizer->LoadTreeView();
}

// Gives a trend window its callbacks. Both ways of opening one pass through here, so a window
// opened for a quick trend can do the same as one opened from the organizer.
void frmVarnholt::wireTrendWindow(frmTrend &w)
{
    w.refillOrganizer = [this] { FillTreeView(); };
    // The name is read from the window when the command is used and not when it is wired, so a
    // trend renamed in between is still found. The empty page leaves the choice of page to the
    // dialog.
    w.chartProperties = [this](frmTrend &t) { showTrendProperties(&t, t.TrendName, {}); };
    w.propertiesPage = [this](frmTrend &t, int page) { showTrendProperties(&t, t.TrendName, TrendPage(page)); };
}

void frmVarnholt::showTrendWindow(const QString &name)
{
    wireTrendWindow(openTrend(m_forms, m_sim, this, name));
}

void frmVarnholt::showQuickTrend(const QString &tag, const QString &scope)
{
    wireTrendWindow(openQuickTrend(m_forms, m_sim, this, tag, scope));
}

// The dialog is created when the form list has none under this name. Its callbacks are set on each
// call, before it is opened for the given owner and trend.
void frmVarnholt::showTrendProperties(QWidget *owner, const QString &name, std::optional<TrendPage> page)
{
    auto &dlg = static_cast<frmTrPr &>(
        m_forms.form(QStringLiteral("frmTrPr"), [this] { return std::make_unique<frmTrPr>(m_sim); }));
    // An Apply reloads the trend window on the trend, under its new name after a rename.
    dlg.reloadChart = [this](const QString &trend) {
        // The trend window may be closed while the properties are open; then there is nothing to
        // reload.
        if (auto *w = static_cast<frmTrend *>(m_forms.find(QStringLiteral("frmTrend")))) {
            w->TrendName = trend;
            w->LoadTrend();
        }
    };
    dlg.refillOrganizer = [this] { FillTreeView(); };
    (void)openTrendProperties(m_forms, m_sim, owner, name, page);
}

// Refills everything that follows the project: organizer, caption, controller grid and the tag
// view on show. At most one tag view is refreshed, and a flag alone is not enough: the view must
// exist and not be hidden within this window.
void frmVarnholt::FillTreeView()
{
    m_organizer->FillTreeView(m_sim, trendNodeNames(m_sim));
    m_sim.COTree.Skip4FileNew = false;
    // The caption comes from the organizer's model, so the organizer has to be filled first.
    setWindowTitle(m_organizer->model().caption());
    showControllerGrid();
    // The tag view shown follows the refilled project.
    if (FVVisible && m_fv && m_fv->isVisibleTo(this))
        m_fvPane->refresh();
    else if (ETVisible && m_et && m_et->view().isVisibleTo(this))
        m_et->refresh();
    // The panel file is read when a project opens or is created, never on a
    // refill: a refill must not throw away what the student set on the panel.
    EndFill(m_sim);
}

void frmVarnholt::pushIOPanelInputs()
{
    // Without force views there is no one to pass the panel's inputs to, and the call does
    // nothing.
    if (m_sim.ForceViews)
        m_sim.ForceViews->ioPanelGoOnline();
}

OrganizerCommands &frmVarnholt::organizerCommands()
{
    return m_organizerWiring->commands;
}

OrganizerWindowHooks &frmVarnholt::organizerHooks()
{
    return m_organizerWiring->hooks;
}

void frmVarnholt::openMainRoutine(const QString &program, const QString &routine)
{
    // The routine is opened first, because the organizer then walks to the one on view.
    openRoutine(program, routine);
    // The organizer walks to the routine on view; a project whose last
    // program has no routine leaves the selection where it is.
    const LadderState &ladder = m_sim.Routines;
    // Programs count from 1, so ProgCount is also the last program's index: with two programs
    // RoutCounts[2] is read. A negative count becomes 0 before the conversion, which would
    // otherwise turn it into a huge index.
    const std::size_t last = std::size_t(std::max(ladder.ProgCount, 0));
    m_organizer->showMainRoutine(last < ladder.RoutCounts.size() && ladder.RoutCounts[last] > 0);
}

// Puts the program and routine into the shared pick, as names and as numbers, and then has the
// picked routine opened. OpenRout() gets only the simulator and this window, so the pick must be
// complete before the call.
void frmVarnholt::openRoutine(const QString &program, const QString &routine)
{
    OrganizerPick &pick = m_sim.Routines.Organizer;
    // Stays 0 if no program has the name. The search starts at 1, so 0 can never be a match, and
    // the routine number is then looked up with program 0.
    int prog = 0;
    for (int p = 1; p < int(m_sim.Routines.ProgNames.size()); ++p)
        if (m_sim.Routines.ProgNames[std::size_t(p)] == program) {
            prog = p;
            break;
        }
    pick.LatestProg = program;
    pick.LatestRout = routine;
    pick.CurrentProg = prog;
    pick.CurrentRout = RoutNo4Name(m_sim, prog, routine);
    setHourglass(true);
    OpenRout(m_sim, *this);
    setHourglass(false);
}

void frmVarnholt::showLadderMode(const QString &tabCaption)
{
    workArea().ladderShown();
    platform::checkFixedKey(m_ladderTabs->setCaption(1, tabCaption));
    m_ladderTabs->show();
    m_ladderView->show();
    // hideLadder() hides the view and its picture separately, so both must be shown again here.
    m_ladderView->picLadder().show();
    // The routine opened next starts at its first rung, whatever the last
    // one was scrolled to.
    m_ladderView->picLadder().setScrollPosition({0, 0});
}

void frmVarnholt::hideTagViews()
{
    // Cell editors close first: a half-entered row goes with them.
    if (m_fv && m_fv->isVisibleTo(this))
        m_fvPane->CloseAll();
    if (m_et && m_et->view().isVisibleTo(this))
        m_et->CloseAll();
    // Both views are hidden whatever the flags say, so the flags and the screen agree afterwards.
    if (m_fv)
        m_fv->hide();
    if (m_et)
        m_et->view().hide();
    ETVisible = false;
    FVVisible = false;
    m_tagTabs->hide();
    // Print depends on the two flags and on the node picked, so it is worked out again only after
    // the flags are cleared.
    updateToolbarPrint();
}

// Closes the windows and the selector that belong to the routine on view. Forms that are not
// loaded are skipped, and the two wiring objects are tested because they may not exist yet.
void frmVarnholt::closeLadderPanes()
{
    for (const char *name : {"frmAOIet", "frmAOIfv", "frmCross"})
        if (m_forms.isLoaded(QString::fromLatin1(name)))
            m_forms.unload(QString::fromLatin1(name));
    if (m_crossRef)
        m_crossRef->closeCrossRef();
    if (m_aoiMonitor)
        m_aoiMonitor->hideDataContext();
}

void frmVarnholt::selectTopLeft()
{
    m_ladderView->selectUpper(0, 0, ETVisible || FVVisible);
}

void frmVarnholt::showDataContext(int aoiRow)
{
    // An ordinary routine hides the selector; an instruction's routine
    // shows it at its right-hand place.
    if (!m_aoiMonitor)
        return;
    // Row 0 stands for an ordinary routine, as instruction rows start at 1.
    if (aoiRow == 0)
        m_aoiMonitor->hideDataContext();
    else
        m_aoiMonitor->showRoutineDataContext(aoiRow);
}

// The list passed in is not used; the menu is taken from the work area's model instead.
void frmVarnholt::setEditMenu(const QStringList &)
{
    // The ladder set is the one the work area's model holds since the
    // ladder came back.
    const EditMenuModel &menu = workArea().editMenu();
    m_workHost->applyEditMenu(menu);
}

QMenu *frmVarnholt::editLadderElementMenu()
{
    // The menu is built on the first request and kept, so its actions are connected only once.
    if (m_editLadLE)
        return m_editLadLE;
    m_editLadLE = new QMenu(this);
    m_editLadLE->setObjectName(QStringLiteral("mnuEditLadLE"));
    static const char *const captions[] = {
        "Edit Element &Comment\tCtrl+D", "&Move Branch Rail...", "-", "To&ggle Bit\tCtrl+T", "-", "&Force On", "-",
        "F&orce Off", "-", "R&emove Force", "-", "Add I&nput Parameter", "Add Re&turn Parameter",
        "&Remove Instruction Parameter", "Remove All Unknown Parameters"};
    // Separators are counted too, so the number given to clickLadderElement() is the position in
    // the list above: Toggle Bit is 3, Force On 5 and Remove Force 9. Adding or removing a line
    // shifts every number after it.
    int index = 0;
    for (const char *caption : captions) {
        if (QLatin1String(caption) == QLatin1String("-"))
            m_editLadLE->addSeparator();
        else
            connect(m_editLadLE->addAction(QString::fromLatin1(caption)), &QAction::triggered, this,
                    [this, index] { m_editCommands->clickLadderElement(index); });
        ++index;
    }
    return m_editLadLE;
}

void frmVarnholt::drawRoutine()
{
    // The pass draws the ladder in ladder mode whatever the size.
    Form_Resize();
    // Draws here only if the resize pass did not, so the ladder is drawn once and not twice.
    if (!m_layout.redrawLadder)
        m_ladderView->DrawLadder();
}

// Maps a toolbar key to its item in the fixed Edit items, or -1 for a button that is not an edit
// button. buildToolbar() uses it both to enable these buttons and to carry out their clicks.
int frmVarnholt::editItemOfButton(const QString &key)
{
    static const std::pair<const char *, int> items[] = {
        {"Cut", kEditCut}, {"Copy", kEditCopy}, {"Paste", kEditPaste}, {"Undo", kEditUndo}, {"Redo", kEditRedo}};
    for (const auto &[button, item] : items)
        if (key == QLatin1String(button))
            return item;
    return -1;
}

void frmVarnholt::buildToolbar()
{
    // Only the buttons whose commands exist are enabled; the rest stand
    // disabled until their commands arrive.
    m_toolbarImages = platform::ImageList(QSize(16, 16));
    for (const QString &key : platform::images::toolbarIconKeys())
        platform::checkFixedKey(m_toolbarImages.add(key, platform::images::toolbarIcon(key)));
    m_toolbar = new platform::Toolbar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    // The toolbar gets a pointer to the image list, which is why the list is a member and is
    // filled before the buttons are added.
    m_toolbar->setImageList(&m_toolbarImages);
    const struct {
        const char *key;
        const char *toolTip;
    } buttons[] = {{"New", "New"},         {"Open", "Open"},
                   {"Save", "Save"},       {nullptr, nullptr},
                   {"Print", "Print"},     {nullptr, nullptr},
                   {"Cut", "Cut"},         {"Copy", "Copy"},
                   {"Paste", "Paste"},     {nullptr, nullptr},
                   {"Undo", "Undo"},       {"Redo", "Redo"},
                   {nullptr, nullptr},     {"FindPrev", "Find Previous"},
                   {"FindNext", "Find Next"}, {"FindAll", "Find All"},
                   {nullptr, nullptr},     {"TogCO", "Toggle Controller Organizer Window"},
                   {nullptr, nullptr},     {"VeriRout", "Verify Routine"},
                   {"VeriCont", "Verify Controller"}, {nullptr, nullptr},
                   {"ZoomIn", "Zoom In"},  {"ZoomOut", "Zoom Out"}};
    for (const auto &b : buttons) {
        // An entry without a key marks a gap between button groups.
        if (!b.key) {
            platform::checkFixedKey(m_toolbar->addSeparator());
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        platform::checkFixedKey(m_toolbar->add(key, key, QString::fromLatin1(b.toolTip)));
        // Save and Print start disabled here as well, but showProjectCommands() and
        // setToolbarPrint() switch them later with the project and the selection.
        platform::checkFixedKey(m_toolbar->setButtonEnabled(key,
            key == u"New" || key == u"Open" || key == u"FindAll" || editItemOfButton(key) >= 0));
    }
    // The order of the tests matters: the edit buttons, Find All and Print work without file
    // commands, so they are dealt with before the check that ends the handler when there are none.
    connect(m_toolbar, &platform::Toolbar::buttonClick, this, [this](const QString &key, int) {
        // The edit buttons are the Edit menu's items, chosen by their captions.
        if (const int item = editItemOfButton(key); item >= 0) {
            m_editCommands->click(editFixedItems()[std::size_t(item)].caption);
            return;
        }
        if (key == u"FindAll") {
            m_search->toolbarFindAll();
            return;
        }
        if (key == u"Print") {
            printFromToolbar();
            return;
        }
        if (!m_fileCommands)
            return;
        if (key == u"New")
            m_fileCommands->New();
        else if (key == u"Open")
            m_fileCommands->Open();
        else if (key == u"Save")
            m_fileCommands->Save();
    });
    auto *bar = addToolBar(QStringLiteral("Standard"));
    bar->setObjectName(QStringLiteral("StandardToolbar"));
    bar->setMovable(false);
    bar->addWidget(m_toolbar);
}

std::optional<NodeTarget> frmVarnholt::toolbarNode() const
{
    // Before any click the node the organizer shows selected counts.
    int index = m_organizer->modelIndex(m_organizer->NodeClicked());
    if (index < 0)
        index = m_organizer->modelIndex(m_organizer->organizerTree().selectedNode());
    // No node at all gives an empty result, which the print code receives as it is.
    if (index < 0)
        return std::nullopt;
    return targetOf(m_organizer->model(), index);
}

void frmVarnholt::printFromToolbar()
{
    // The project is tested again although the button follows it, so a click cannot print without
    // one.
    if (!m_organizerWiring || !m_sim.ProjectLoaded)
        return;
    // The graph window in front, else the tag listing under a tag view, else
    // the routine last clicked in the organizer.
    (void)m_organizerWiring->print.printToolbar(FVVisible || ETVisible, toolbarNode());
}

// Sets the Print button from the same tag view flag and node that printFromToolbar() passes on, so
// the button and the command judge by the same input. Hiding or showing views can call this early,
// hence the test for the toolbar and organizer.
void frmVarnholt::setToolbarPrint(bool open)
{
    if (!m_toolbar || !m_organizer)
        return;
    const bool printable = open && m_organizerWiring
                           && m_organizerWiring->print.toolbarPrints(FVVisible || ETVisible, toolbarNode());
    platform::checkFixedKey(m_toolbar->setButtonEnabled(QStringLiteral("Print"), printable));
}

void frmVarnholt::updateToolbarPrint()
{
    setToolbarPrint(m_sim.ProjectLoaded);
}

// Finds a File menu action by the number stored on it, not by its position. An action without that
// property reads as 0, so new actions in this menu should carry a number of their own.
QAction *frmVarnholt::fileItem(int index) const
{
    for (QAction *action : m_fileMenu->actions())
        if (action->property("itemIndex").toInt() == index)
            return action;
    return nullptr;
}

// Switches everything that needs an open project: Close, Save and Save As (items 2, 4 and 5), the
// Save and Print buttons, the PLC button and the items in the other menus.
void frmVarnholt::showProjectCommands(bool open)
{
    for (int index : {2, 4, 5})
        if (QAction *item = fileItem(index))
            item->setEnabled(open);
    platform::checkFixedKey(m_toolbar->setButtonEnabled(QStringLiteral("Save"), open));
    setToolbarPrint(open);
    m_cmdPLC->setEnabled(open);
    if (m_menus)
        m_menus->enableProjectItems(open);
}

// Brings the window to the state without a project. The caption and the commands are given their
// empty values directly and not read from ProjectLoaded, so the result does not depend on when
// that flag is cleared.
void frmVarnholt::showNoProject()
{
    // A New Controller left open would make a project after the close.
    m_forms.unload(QStringLiteral("frmFileN"));
    m_organizer->LoadTreeView();
    m_grid->Clear();
    m_grid->hide();
    // This also works out the Print button; showProjectCommands(false) at the end turns it off for
    // good.
    hideTagViews();
    m_ladderTabs->hide();
    m_leftBar->hide();
    m_botBar->hide();
    hideLadder();
    updateCaption(captionFor(QString(), QString()));
    m_status->fillModeEntries(false);
    showProjectCommands(false);
}

void frmVarnholt::showNewController()
{
    // The namespace is spelled out because the plain name would find this method and not the free
    // function.
    varnholt::showNewController(m_forms, m_sim, *m_newSteps, this);
}

void frmVarnholt::showControllerProperties()
{
    // The student confirms with Enter at once.
    varnholt::showControllerProperties(m_forms, m_sim, this).cmdContrPrOK->setFocus();
}

// Closes without questions. m_exiting must be set before close(), since closeEvent() reads it
// during that call.
void frmVarnholt::quitProgram()
{
    m_exiting = true;
    m_timerEnd->stop();
    close();
}

// The title bar, the Exit item and close() all end here. While m_exiting is false, Exit() decides:
// if it returns false the event is ignored and the window stays. Without file commands there is
// nobody to ask, and the window closes.
void frmVarnholt::closeEvent(QCloseEvent *event)
{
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
    // The comparison is exact, so a drag with a second button held down does not count.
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

// Carries out one start-up step. The caller fixes the order, and several steps lean on others: a
// Hourglass step needs a later NormalPointer or another setHourglass(false), and TimerAndShow is
// what puts the window on the screen.
void frmVarnholt::runStep(StartStep step)
{
    switch (step) {
    case StartStep::HookWheel:
        // The handler is set only when scrolling is enabled and the hook took hold, so no handler
        // is left behind without a hook.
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
        m_timerEnd->start();
        show();
        break;
    case StartStep::CommandLine:
        // The pointer stays in its waiting form after this step, until other code such as
        // openRoutine() ends with setHourglass(false).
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
        // organizer skeleton belong to windows still to come.
        break;
    }
}

// The state is a simple flag and not a count. After two calls with true, a single false brings the
// normal pointer back, so an inner operation also ends the wait pointer of an outer one.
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
    // The commands follow the project flag even here, so calling this without an open project
    // enables none of them.
    showProjectCommands(m_sim.ProjectLoaded);
}

// Unloads the listed forms in their given order. The PID windows and the cross reference are kept
// by their own owners and are therefore closed separately.
void frmVarnholt::UnloadAllForms()
{
    m_forms.unloadInOrder(unloadAllFormsList());
    closePIDWindows();
    if (m_crossRef)
        m_crossRef->closeCrossRef();
}

void frmVarnholt::closePIDWindows()
{
    if (m_pidWindows)
        m_pidWindows->closeAll();
}

void frmVarnholt::showControllerGrid()
{
    platform::FlexGrid &grid = *m_grid;
    // Painting is off until the grid is complete, so the rows do not appear one after another.
    // Every path must reach setRedraw(true) below.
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
    // Only Type (row 0) and Slot (row 2) have a value; the loop has just emptied the others, which
    // also removes old text on a refill.
    grid.setTextMatrix(0, 1, QStringLiteral("5120-L63 ControlNexus5563 Controller"));
    grid.setTextMatrix(2, 1, QStringLiteral("0"));
    grid.setTopRow(0);
    grid.setRedraw(true);
    grid.show();
    // showNoProject() hides these bars and the grid, and they come back here with the next refill.
    m_leftBar->show();
    m_botBar->show();
}

void frmVarnholt::showStatusReady()
{
    platform::StatusBar &bar = *m_statusBar;
    bar.clear();
    // Trouble with the tag database is told once, in place of "Ready", in
    // a panel wide enough for the whole notice.
    const QString notice = std::exchange(m_sim.TagStoreNotice, QString());
    // Kept as a member so that showOpenProgress() can put the same line back when an open has
    // ended. The notice has already been taken out of the simulator, so the next call shows
    // "Ready".
    m_statusReadyText = notice.isEmpty() ? QStringLiteral("Ready") : notice;
    // A window 1024 wide gives 824 for the panel, and a window of 250 still gives 100. A notice
    // that needs 912 pixels wins over the 824.
    platform::checkFixedKey(bar.add(QStringLiteral("LHSPanel"), m_statusReadyText,
            std::max({width() - 200, 100, panelWidthFor(bar, notice)}), platform::PanelBevel::None, 1));
    platform::checkFixedKey(bar.add(QStringLiteral("RHSPanel"), QString(), 100, platform::PanelBevel::Inset, 2));
}

void frmVarnholt::showStartUpNotice(const QString &notice)
{
    platform::StatusBar &bar = *m_statusBar;
    const int index = bar.indexOf(QStringLiteral("LHSPanel"));
    // Without the left panel there is nowhere to show the notice, and it is dropped.
    if (index <= 0)
        return;
    platform::checkFixedKey(bar.setText(index, notice));
    // The panel can grow for the notice but is never made narrower. m_statusReadyText is left
    // alone, so an empty step in showOpenProgress() later replaces the notice with the ready text.
    platform::checkFixedKey(bar.setWidth(index, std::max(bar.panel(index)->width, panelWidthFor(bar, notice))));
}

// Shows the current step of opening a project, or the ready text again when the step is empty. A
// status bar that has no such panel yet is left as it is.
void frmVarnholt::showOpenProgress(const QString &step)
{
    const QString key = QStringLiteral("LHSPanel");
    if (m_statusBar->indexOf(key) < 0)
        return;
    (void)m_statusBar->setText(key, step.isEmpty() ? m_statusReadyText : step);
    // Only a real step on a visible window needs the painting below; the closing call with an
    // empty step leaves it to the event loop.
    if (step.isEmpty() || !isVisible())
        return;
    // The open runs on this thread without returning to the event loop: the
    // window (shown just before, at start-up) and the line are painted here.
    // The student's input and the timers (the viewer's quit and hand-over
    // requests among them) wait for the open to end; counted as a message
    // loop all the same, so that nothing else run here starts an open or a
    // reset.
    platform::WaitGuard loop;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    // Paints the line at once, where update() would only ask for it and wait for the event loop.
    m_statusBar->repaint();
}

// Builds the whole File menu anew: the fixed items, the submenus, then the recent projects and
// Exit from the lifecycle's list. Clearing the menu removes the old actions, so no other code
// should hold on to one; fileItem() looks them up each time.
void frmVarnholt::showRecentMenu()
{
    m_fileMenu->clear();
    // Items 0 to 16; those whose commands come later stand disabled.
    const struct {
        const char *caption;
        QKeySequence::StandardKey shortcut;
    } fixed[] = {
        {"&New...", QKeySequence::New},   {"&Open...", QKeySequence::Open},
        {"&Close", QKeySequence::UnknownKey}, {"-", QKeySequence::UnknownKey},
        {"&Save", QKeySequence::Save},    {"Save &As...", QKeySequence::UnknownKey},
        {"-", QKeySequence::UnknownKey},  {"Ne&w Component", QKeySequence::UnknownKey},
        {"&Import Component", QKeySequence::UnknownKey}, {"-", QKeySequence::UnknownKey},
        {"Co&mpact", QKeySequence::UnknownKey}, {"-", QKeySequence::UnknownKey},
        {"Page Set&up...", QKeySequence::UnknownKey}, {"&Generate Report...", QKeySequence::UnknownKey},
        {"&Print", QKeySequence::UnknownKey}, {"Print Op&tions...", QKeySequence::UnknownKey},
        {"-", QKeySequence::UnknownKey},
    };
    for (int index = 0; index < int(std::size(fixed)); ++index) {
        const QString caption = QString::fromLatin1(fixed[index].caption);
        QAction *action = caption == u"-" ? m_fileMenu->addSeparator() : m_fileMenu->addAction(caption);
        // Separators carry their number as well, so the numbering has no gaps and item 4 is Save,
        // although a separator stands before it.
        action->setProperty("itemIndex", index);
        if (fixed[index].shortcut != QKeySequence::UnknownKey)
            action->setShortcut(fixed[index].shortcut);
        if (caption == u"-")
            continue;
        // Page Setup and Print Options only show their dialogs; the rest of
        // the items wait for their commands.
        action->setEnabled(index <= 5 || index == 12 || index == 15);
        connect(action, &QAction::triggered, this, [this, index] {
            if (!m_fileCommands)
                return;
            switch (index) {
            case 0: m_fileCommands->New(); break;
            case 1: m_fileCommands->Open(); break;
            case 2: m_fileCommands->Close(); break;
            case 4: m_fileCommands->Save(); break;
            case 5: m_fileCommands->SaveAs(); break;
            default: break;
            }
        });
        // This is a second handler because the one above returns early without file commands, and
        // these two dialogs do not need any.
        connect(action, &QAction::triggered, this, [this, index] {
            switch (index) {
            case 12: showPlaceholder(m_forms, QStringLiteral("frmPageS"), this); break;
            case 15: showPlaceholder(m_forms, QStringLiteral("frmPrOpt"), this); break;
            default: break;
            }
        });
    }
    // The submenus hang on actions that have just been replaced, so they are attached again. The
    // first call may come before the menus exist.
    if (m_menus)
        m_menus->attachFileSubmenus(*m_fileMenu);
    const RecentMenu &menu = m_sim.Lifecycle.Menu;
    for (auto it = menu.items.cbegin(); it != menu.items.cend(); ++it) {
        const int index = it.key();
        if (it.value() == u"-") {
            m_fileMenu->addSeparator()->setProperty("itemIndex", index);
            continue;
        }
        QAction *action = m_fileMenu->addAction(it.value());
        action->setProperty("itemIndex", index);
        // Exit uses the window's close(), so it goes through closeEvent() like any other close
        // request.
        if (index == menu.ExitItemIndex)
            connect(action, &QAction::triggered, this, &QWidget::close);
        else
            connect(action, &QAction::triggered, this, [this, index] {
                // Recent projects are counted from 1: the item at kFirstRecentItem gives 1 and the
                // one two places further gives 3. The lifecycle is asked directly only while there
                // are no file commands.
                if (m_fileCommands)
                    m_fileCommands->OpenRecent(index - kFirstRecentItem + 1);
                else if (m_lifecycle)
                    m_lifecycle->openRecent(index - kFirstRecentItem + 1);
            });
    }
    // New actions start with their default state, so Close, Save and Save As are matched to the
    // project again.
    if (m_toolbar)
        showProjectCommands(m_sim.ProjectLoaded);
}

void frmVarnholt::showForceLamps()
{
    // The I/O module tags exist: the force group replaces the controller group.
    m_sim.ForceView.forceGroupShown = true;
    // This method changes the model only. Without the notification the status panel would go on
    // showing the lamps of the empty controller.
    m_sim.ForceView.notify();
}

void frmVarnholt::restoreIfMinimised()
{
    if (isMinimized())
        showNormal();
}

// Builds the panel on first use and returns the same one afterwards. ioPanelHost() gets its panel
// from here, so either method may be called first.
IOPanel &frmVarnholt::ioPanel()
{
    if (!m_ioPanel)
        m_ioPanel = std::make_unique<IOPanel>(m_sim.IOPanel, m_sim.Analog, m_ioTags);
    return *m_ioPanel;
}

IOPanelHost &frmVarnholt::ioPanelHost()
{
    if (!m_ioPanelHost)
        m_ioPanelHost = std::make_unique<IOPanelHost>(ioPanel(), this);
    return *m_ioPanelHost;
}

void frmVarnholt::bringIOPanelToFront()
{
    // A panel that was never opened is not created just to be brought forward.
    if (m_ioPanelHost)
        m_ioPanelHost->bringToFront();
}

void frmVarnholt::hideLadder()
{
    m_ladderView->picLadder().hide();
    m_ladderView->hide();
}

// If closing is already decided, or there are no file commands, the window closes directly;
// otherwise Exit(true) does the work. The timer stops first so that its check does not run again
// meanwhile.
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
    // Starting the timer also shows the ladder view, but stopping it does not hide the view again.
    if (enabled) {
        m_ladderView->show();
        m_timerEnd->start();
    } else {
        m_timerEnd->stop();
    }
}

// Collects the places that can scroll and leaves the choice between them to RouteWheel(). The
// struct is filled anew for each message, so it always holds the current scroll bars.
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

void frmVarnholt::setGraphWindowPrint(printing::GraphWindowPrint graphs)
{
    m_organizerWiring->print.setGraphWindows(std::move(graphs));
    // The new graph windows can change what Print would act on, so the button is worked out again.
    updateToolbarPrint();
}

} // namespace varnholt
