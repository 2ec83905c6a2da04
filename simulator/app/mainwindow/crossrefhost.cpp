/*
 * Answers the Cross Reference wiring's questions from the main window. Most methods pass straight
 * through to MainWindowAccess or one of its panes; the ones with logic of their own choose the
 * grid of an instruction view and adjust the description in a member dialog. The host keeps
 * references to the simulator and the window, so both must outlive it. MainCrossRef joins the two
 * halves: it makes the host, gives the base wiring a reference to it and then keeps ownership.
 */
#include "simulator/app/mainwindow/crossrefhost.h"

#include "platform/controls/flexgrid.h"
#include "simulator/aoi/edit/editgrid.h"
#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace varnholt {

namespace {

// Gives null when the form is not found and also when it is found but hidden, so callers treat a
// hidden definition window as absent and go on to the next view.
aoi::frmAOID *shownDefinitionWindow(MainWindowAccess &window)
{
    auto *def = qobject_cast<aoi::frmAOID *>(window.forms().find(QStringLiteral("frmAOID")));
    return def && def->isVisible() ? def : nullptr;
}

// The row of an instruction view's grid that shows member: the current
// row when it names it, else the first that does; 0 when none.
int memberRow(const platform::FlexGrid &grid, int nameCol, const QString &member)
{
    // The current row wins, so a name that occurs twice stays on the row in use: with "A", "B",
    // "A" in rows 1 to 3, current row 3 gives 3, while current row 2 falls to the loop and gives
    // 1. Only the grid's text is trimmed, so member must come without outer blanks.
    if (grid.Row() > 0 && grid.Row() < grid.Rows() && grid.TextMatrix(grid.Row(), nameCol).trimmed() == member)
        return grid.Row();
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, nameCol).trimmed() == member)
            return r;
    return 0;
}

} // namespace

CrossRefMainHost::CrossRefMainHost(Simulator &sim, MainWindowAccess &window,
                                   std::function<aoi::MemberDialogHooks()> memberHooks)
    : m_sim(sim), m_window(window), m_memberHooks(std::move(memberHooks))
{
}

QMainWindow &CrossRefMainHost::mainWindow()
{
    return m_window.mainWindow();
}

QWidget &CrossRefMainHost::ladderView()
{
    return m_window.ladderView();
}

platform::FormRegistry &CrossRefMainHost::forms()
{
    return m_window.forms();
}

void CrossRefMainHost::openRoutine(const QString &program, const QString &routine)
{
    m_window.openRoutine(program, routine);
}

bool CrossRefMainHost::workAreaBusy() const
{
    return m_window.workArea().busy();
}

void CrossRefMainHost::MouseUpTheSel(int rung, int elem)
{
    m_window.search().MouseUpTheSel(rung, elem);
}

bool CrossRefMainHost::etVisible() const
{
    return m_window.workArea().ETVisible();
}

bool CrossRefMainHost::fvVisible() const
{
    return m_window.workArea().FVVisible();
}

void CrossRefMainHost::editTagsClick()
{
    m_window.workArea().EditTagsClick();
}

void CrossRefMainHost::clickEditTagsTag()
{
    // The view can be missing, or exist while the tag editor is not on show; in both cases the
    // click is dropped.
    if (DockedTagView *et = m_window.editTagsView(); et && m_window.workArea().ETVisible())
        et->clickTag();
}

platform::FlexGrid *CrossRefMainHost::editTagsGrid() const
{
    DockedTagView *view = m_window.editTagsView();
    // Searches the view's child widgets at any depth. The result is null without a view or without
    // a grid in it, so callers must test it.
    return view ? view->view().findChild<platform::FlexGrid *>() : nullptr;
}

platform::FlexGrid *CrossRefMainHost::monitorTagsGrid() const
{
    return m_window.fv().monitorGrid;
}

void CrossRefMainHost::routineProperties(const QString &owner, const QString &routine, bool ofInstruction)
{
    OrgRequest r;
    // The owner travels in the program field for both commands: an instruction's name with
    // AOIRoutineProps, a program's name with RoutineProps.
    r.cmd = ofInstruction ? OrgCommand::AOIRoutineProps : OrgCommand::RoutineProps;
    r.name = routine;
    r.program = owner;
    r.nameFixed = true; // Go To shows the routine's properties; renaming is the organizer's
    m_window.organizerHooks().show(r);
}

bool CrossRefMainHost::aoiEditOpen() const
{
    return m_window.aoiEdit().isOpen();
}

bool CrossRefMainHost::aoiMonitorOpen() const
{
    return m_window.aoiMonitor().isOpen();
}

void CrossRefMainHost::openAOIEdit(const QString &aoi, const QString &name)
{
    m_window.aoiEdit().open(aoi, name);
}

void CrossRefMainHost::openAOIMonitor(const QString &aoi, const QString &name)
{
    m_window.aoiMonitor().open(aoi, name);
}

void CrossRefMainHost::coverDataContext(bool covered)
{
    m_window.aoiMonitor().coverDataContext(covered);
}

std::optional<CrossRefWiringHost::SearchedGrid> CrossRefMainHost::instructionGrid() const
{
    // The two edit grids end with their new row, which names nothing.
    if (aoi::frmAOID *def = shownDefinitionWindow(m_window)) {
        // The first view found wins: definition window, then edit view, then monitor view. Row 0
        // is the heading, so with 5 rows the members are rows 1 to 3, row 4 is the new row, and
        // the last searched row is 5 - 2 = 3.
        aoi::MemberGridController &pars = def->parGrid();
        return SearchedGrid{&pars.grid(), pars.profile().traits->name, pars.grid().Rows() - 2};
    }
    if (frmAOIet *et = m_window.aoiEdit().pane())
        return SearchedGrid{&et->grid(), aoiedit::col::Name, et->grid().Rows() - 2};
    // The monitor grid has no new row, so its last row counts as well: 5 rows give 4.
    if (frmAOIfv *fv = m_window.aoiMonitor().pane())
        return SearchedGrid{&fv->grid(), aoimonitor::col::Name, fv->grid().Rows() - 1};
    return std::nullopt;
}

bool CrossRefMainHost::markDefinitionRow(int row)
{
    // Its grid marks the row as a click on the row's header does.
    aoi::frmAOID *def = shownDefinitionWindow(m_window);
    // The result only tells whether the definition window is on view; the row number is passed on
    // as a grid row, not as an index from 0.
    if (def)
        def->parGrid().markRow(row);
    return def != nullptr;
}

void CrossRefMainHost::memberProperties(const QString &aoi, const QString &name)
{
    // The dialog is opened and filled first and its description replaced afterwards. An unset
    // m_memberHooks is swapped for empty hooks, because calling an empty std::function throws.
    aoi::frmEdtPL &dlg = openMemberProperties(m_window.forms(), m_sim, &m_window.mainWindow(), {aoi, name},
                                              m_memberHooks ? m_memberHooks() : aoi::MemberDialogHooks{});
    // The description as the instruction's open view shows it on the
    // member's row (EnableIn's and EnableOut's are the system's own, which
    // their entry does not store); the other fields are the entry the row
    // shows. Nothing is changed by this: Apply stays as it opened.
    const platform::FlexGrid *grid = nullptr;
    int nameCol = 0, descCol = 0;
    // The view must show the same instruction; otherwise a member of the same name in another
    // instruction would lend its description. The edit view is preferred when both match.
    if (frmAOIet *et = m_window.aoiEdit().pane(); et && m_window.aoiEdit().session().NameComingIn == aoi) {
        grid = &et->grid();
        nameCol = aoiedit::col::Name;
        descCol = aoiedit::col::Description;
    } else if (frmAOIfv *fv = m_window.aoiMonitor().pane(); fv && m_window.aoiMonitor().session().NameComingIn == aoi) {
        grid = &fv->grid();
        nameCol = aoimonitor::col::Name;
        descCol = aoimonitor::col::Description;
    }
    // Without a matching view, or when the view has no such row, the dialog keeps the description
    // it opened with.
    const int row = grid ? memberRow(*grid, nameCol, name) : 0;
    if (row == 0)
        return;
    const QString shown = grid->TextMatrix(row, descCol);
    if (shown == dlg.txtDesc->toPlainText())
        return;
    const bool applyEnabled = dlg.cmdApply->isEnabled();
    {
        // Keeps the text box's own signals from reaching their handlers while the text is set, so
        // it does not count as typing. The block ends the silence before Apply is put back.
        const QSignalBlocker quiet(dlg.txtDesc);
        dlg.txtDesc->setPlainText(shown);
    }
    dlg.cmdApply->setEnabled(applyEnabled);
}

MainCrossRef::MainCrossRef(Simulator &sim, MainWindowAccess &window)
    : MainCrossRef(sim, window, std::make_unique<CrossRefMainHost>(sim, window, [this] {
                       // memberHooks is read when a dialog opens, not here, so hooks assigned
                       // after construction still take effect.
                       return memberHooks ? memberHooks() : aoi::MemberDialogHooks{};
                   }))
{
}

// The base class is initialized before m_host, so *host is read while the pointer still owns the
// object. The move then passes on ownership without moving the object itself, and the base's
// reference stays valid.
MainCrossRef::MainCrossRef(Simulator &sim, MainWindowAccess &window, std::unique_ptr<CrossRefMainHost> host)
    : CrossRefWiring(sim, *host, &window.mainWindow()), m_host(std::move(host))
{
}

MainCrossRef::~MainCrossRef() = default;

void MainCrossRef::showNodeCrossRef(const OrgRequest &request)
{
    showNodeCrossRef(request.crossRefType, request.name, request.program);
}

} // namespace varnholt
