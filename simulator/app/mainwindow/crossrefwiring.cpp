/*
 * Runs the Cross Reference pane and the Go To dialog for the main window. Each opener's request is
 * reduced to a type, a name and a scope, which are kept as members, and open() builds a fresh
 * frmCross from them. closeCrossRef() takes back what open() did to the window caption and the
 * monitor view's selector, and open() calls it first, so at most one pane is held at a time. The
 * same object serves the pane and the dialog as their host. For Go To, rowNames() and selectRow()
 * must agree on the grid and on how an index maps to a row.
 */
#include "simulator/app/mainwindow/crossrefwiring.h"

#include "platform/controls/flexgrid.h"
#include "simulator/aoi/edit/editgrid.h"
#include "simulator/aoi/monitor/monitorgrid.h"
#include "simulator/aoi/windows/aoibrowserwindow/frmaoitg.h"
#include "simulator/aoi/windows/aoieditwindow/frmaoiet.h"
#include "simulator/aoi/windows/aoimonitorwindow/frmaoifv.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/formregistry.h"
#include "simulator/editing/crossref/refscan.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/app/mainwindow/searchwiring.h"
#include "simulator/editing/windows/monitortags/tagpanes.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/state/simulator.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>

namespace varnholt {

namespace {

// Both the text added to the caption and the mark by which it is found again, so adding and
// removing must use this one constant.
const QString kCaptionSuffix = QStringLiteral(" - [Cross Reference]");

platform::FlexGrid *gridOf(DockedTagView *view)
{
    return view ? view->view().findChild<platform::FlexGrid *>() : nullptr;
}

} // namespace

CrossRefWiring::CrossRefWiring(Simulator &sim, MainWindowAccess &window)
    : QObject(&window.mainWindow()), m_sim(sim), m_window(window)
{
}

// A request without show only stores its values; they then serve a later request that leaves them
// out.
void CrossRefWiring::showCrossRef(const CrossRefStart &start)
{
    if (start.ClickedOnName2)
        m_name = *start.ClickedOnName2;
    if (start.TypeToShow)
        m_typeToShow = *start.TypeToShow;
    if (start.scope)
        m_scope = *start.scope;
    if (start.show)
        open();
}

void CrossRefWiring::showCrossRef(int typeToShow, const QString &name, const QString &scope)
{
    m_typeToShow = typeToShow;
    m_name = name;
    m_scope = scope;
    open();
}

// Without a scope, type 0 works one out from the tag's name and the other types keep the last
// scope. value_or yields a QString, so the call goes to the overload above and not back to this
// one.
void CrossRefWiring::showCrossRef(int typeToShow, const QString &name, const std::optional<QString> &scope)
{
    showCrossRef(typeToShow, name, scope.value_or(typeToShow == 0 ? tagScope(name) : m_scope));
}

QString CrossRefWiring::tagScope(const QString &tag) const
{
    // A program's own tag is searched in that program; any other name over
    // the whole controller.
    const QString program = m_sim.Routines.Organizer.LatestProg;
    // The name is trimmed and cut to its root before the search, as the records are compared by
    // whole name.
    const QString root = crossref::tagRoot(tag.trimmed()).toString();
    const StagingRecords &st = m_sim.TagStaging;
    // TagData and TagData2 run in parallel, so one index reads the name and scope of the same tag;
    // the search begins at entry 1. The isEmpty test matters when no program is picked: a record
    // with an empty scope would otherwise match and give an empty scope.
    for (std::size_t i = 1; i < st.readable(); ++i)
        if (st.TagData[i].Name == root && st.TagData2[i].Scope == program && !program.isEmpty())
            return program;
    return m_sim.ProjectName;
}

void CrossRefWiring::showTagCrossRef(const QString &tag)
{
    // The tag views mark controller scope with kControllerScope, while the pane knows that scope
    // by the project's name, so the one is turned into the other here.
    const QString scope = m_sim.ProgTagsVisible == kControllerScope ? m_sim.ProjectName : m_sim.ProgTagsVisible;
    showCrossRef(0, tag, scope);
}

void CrossRefWiring::showLadderCrossRef(int typeToShow, const QString &name)
{
    const QString rout = m_sim.Routines.Organizer.LatestRout;
    // A non-empty result means that the routine on view belongs to an instruction, whose name then
    // serves as the scope in place of a program.
    const QString aoi = crossref::instructionNameRule(rout);
    if (typeToShow == 0)
        showCrossRef(0, name, aoi.isEmpty() ? tagScope(name) : aoi);
    else if (typeToShow == 2)
        showCrossRef(2, crossref::routineNameRule(name.isEmpty() ? rout : name),
                     aoi.isEmpty() ? m_sim.Routines.Organizer.LatestProg : aoi);
    else
        showCrossRef(typeToShow, name, m_scope);
}

void CrossRefWiring::showNodeCrossRef(const OrgRequest &request)
{
    const QStringList modules = crossref::nameList(m_sim, crossref::RefType::Module, {});
    // The name decides before the type does: a name in the module list is shown as type 7 whatever
    // type the request carries. Of the rest, type 2 alone takes its scope from the request.
    if (modules.contains(request.name))
        showCrossRef(7, request.name, m_scope);
    else if (request.crossRefType == 2)
        showCrossRef(2, request.name, request.program);
    else
        showCrossRef(request.crossRefType, request.name, m_scope);
}

void CrossRefWiring::showAOICrossRef(const QString &aoi, const QString &name)
{
    showCrossRef(0, name.trimmed(), aoi);
}

void CrossRefWiring::open()
{
    closeCrossRef();
    // The old pane goes at the next turn of the event loop; the new one is
    // a fresh child, so no state of a closed pane is ever read again.
    LadderView &ladder = m_window.ladderView();
    // As a child of the ladder view's parent the pane is the view's sibling and can be raised over
    // it; the main window stands in when there is no parent.
    QWidget *area = ladder.parentWidget() ? ladder.parentWidget() : &m_window.mainWindow();
    m_pane = new frmCross(m_sim, *this, area);
    // Placed before loading and showing, so the pane never appears at a default position.
    relayout();
    // An empty scope becomes the project's name for type 0 only; other types get it empty. The
    // stored m_scope is left as it was.
    m_pane->Form_Load({m_typeToShow, m_name, m_scope.isEmpty() && m_typeToShow == 0 ? m_sim.ProjectName : m_scope});
    m_pane->show();
    m_pane->raise();
    // The monitor view's selector sits above the ladder area, over the pane.
    m_window.aoiMonitor().coverDataContext(true);
    QMainWindow &main = m_window.mainWindow();
    if (!main.windowTitle().endsWith(kCaptionSuffix))
        main.setWindowTitle(main.windowTitle() + kCaptionSuffix);
}

void CrossRefWiring::closeCrossRef()
{
    if (m_pane) {
        // Hidden at once, because deleteLater() acts only when control is back in the event loop.
        // That delay lets a handler of the pane itself call this method.
        m_pane->hide();
        m_pane->deleteLater();
        // Cleared by hand, since the QPointer would go on naming the hidden pane until it is
        // deleted.
        m_pane = nullptr;
        m_window.aoiMonitor().coverDataContext(false);
    }
    // Done even when there is no pane, so a leftover suffix goes too: "Main - [Cross Reference]"
    // becomes "Main".
    QMainWindow &main = m_window.mainWindow();
    const QString title = main.windowTitle();
    if (title.endsWith(kCaptionSuffix))
        main.setWindowTitle(title.left(title.size() - kCaptionSuffix.size()));
}

void CrossRefWiring::relayout()
{
    if (!m_pane)
        return;
    const QWidget &ladder = m_window.ladderView();
    const QWidget *area = m_pane->parentWidget();
    // setGeometry() wants coordinates of the pane's parent. The ladder's position already is one
    // when both share that parent; otherwise it is mapped, which needs the area to be an ancestor
    // of the ladder.
    const QPoint at = ladder.parentWidget() == area ? ladder.pos() : ladder.mapTo(area, QPoint(0, 0));
    // The pane reaches to the right edge of the area, not of the ladder, and never gets smaller
    // than 200 by 150. With the ladder at x = 250, an area 900 wide gives 650, and one 400 wide
    // gives 200 instead of 150.
    m_pane->setGeometry(at.x(), at.y(), std::max(200, area->width() - at.x()), std::max(150, ladder.height()));
}

void CrossRefWiring::showGoTo(const editor::GoToRequest &request, const QString &aoiToUse)
{
    // Lives on the stack for the length of the modal run, so nothing may keep a pointer to it
    // afterwards.
    frmGoTo dlg(m_sim, *this, &m_window.mainWindow());
    dlg.open(request, aoiToUse);
    platform::dialogs().runModal(dlg);
}

void CrossRefWiring::showTagGoTo(const QString &tag)
{
    editor::GoToRequest r;
    r.PasstxtSet = r.txtSet = tag.trimmed();
    r.list = {"Cross Reference", "Edit", "Monitor", "Properties", "Tag"};
    // The index of "Tag" in the list, counted from 0; it must change with the list.
    r.selected = 4;
    showGoTo(r);
}

void CrossRefWiring::showAOIGoTo(const QString &aoi, const QString &name, bool definitionWindow)
{
    editor::GoToRequest r;
    r.PasstxtSet = r.txtSet = name.trimmed();
    // The shorter list lacks "Properties", so "Tag" moves from index 4 to 3.
    if (definitionWindow) {
        r.list = {"Cross Reference", "Edit", "Monitor", "Tag"};
        r.selected = 3;
    } else {
        r.list = {"Cross Reference", "Edit", "Monitor", "Properties", "Tag"};
        r.selected = 4;
    }
    showGoTo(r, aoi);
}

bool CrossRefWiring::openRoutine(const QString &program, const QString &routine)
{
    // Refused while a routine is being opened or the work area is busy; the pane then stays open.
    if (m_sim.COTree.OpeningRoutine || m_window.workArea().busy())
        return false;
    closeCrossRef();
    m_window.openRoutine(program, routine);
    const OrganizerPick &pick = m_sim.Routines.Organizer;
    // Success is read from the organizer's state after the call: the program and routine asked for
    // must be the latest pick, with a routine number above 0.
    return pick.LatestProg == program && pick.LatestRout == routine && pick.CurrentRout > 0;
}

void CrossRefWiring::MouseUpTheSel(int rung, int elem)
{
    m_window.search().MouseUpTheSel(rung, elem);
}

void CrossRefWiring::editTags(const QString &tag)
{
    closeCrossRef();
    m_window.workArea().EditTagsClick();
    // Stored before clickTag(), which is passed no name. Whether the tag editor shows is asked
    // after EditTagsClick(), so nothing is clicked when it did not come up.
    m_sim.ClickedOnTag = tag;
    if (DockedTagView *et = m_window.editTagsView(); et && m_window.workArea().ETVisible())
        et->clickTag();
}

void CrossRefWiring::monitorTags(const QString &tag)
{
    closeCrossRef();
    // As the ladder's Monitor: the tag's row in its own scope.
    if (monitorTag)
        monitorTag(tag);
}

bool CrossRefWiring::etVisible() const
{
    return m_window.workArea().ETVisible();
}

bool CrossRefWiring::fvVisible() const
{
    return m_window.workArea().FVVisible();
}

bool CrossRefWiring::ladderVisible() const
{
    return !etVisible() && !fvVisible() && m_window.ladderView().isVisible();
}

void CrossRefWiring::instrHelp()
{
    editor::HelpViews views;
    views.monitorShown = fvVisible();
    views.tagEditorShown = etVisible();
    views.ladderShown = ladderVisible();
    editor::DoInstrHelp(m_sim, views, QCoreApplication::applicationDirPath());
}

void CrossRefWiring::tagProperties(const QString &tag)
{
    (void)showTagProperties(m_sim, tag, &m_window.mainWindow(), nullptr);
}

void CrossRefWiring::routineProperties()
{
    const OrganizerPick &pick = m_sim.Routines.Organizer;
    const QString aoi = crossref::instructionNameRule(pick.LatestRout);
    OrgRequest r;
    // For an instruction's routine both the command and the meaning of the program field change:
    // the field then holds the instruction's name.
    r.cmd = aoi.isEmpty() ? OrgCommand::RoutineProps : OrgCommand::AOIRoutineProps;
    r.name = crossref::routineNameRule(pick.LatestRout);
    r.program = aoi.isEmpty() ? pick.LatestProg : aoi;
    m_window.organizerHooks().show(r);
}

int CrossRefWiring::lastRung() const
{
    const LadderState &lad = m_sim.Routines;
    // Program and routine numbers count from 1, and -1 answers a number outside the table, which
    // also covers having no routine open.
    if (lad.ProgNo < 1 || std::size_t(lad.ProgNo) >= lad.RungCounts.size())
        return -1;
    const std::vector<int> &counts = lad.RungCounts[std::size_t(lad.ProgNo)];
    if (lad.RoutNo < 1 || std::size_t(lad.RoutNo) >= counts.size())
        return -1;
    // With 5 stored rungs, numbered 0 to 4, the result is 5, the END rung.
    return counts[std::size_t(lad.RoutNo)]; // the END rung follows the stored ones
}

CrossRefWiring::SearchedGrid CrossRefWiring::searchedGrid() const
{
    // The two edit grids end with their new row, which names nothing.
    auto *def = qobject_cast<aoi::frmAOID *>(m_window.forms().find(QStringLiteral("frmAOID")));
    // The order settles which grid counts when several views are open, and selectRow() relies on
    // the same order. A hidden definition window is passed over.
    if (def && def->isVisible()) {
        aoi::MemberGridController &pars = def->parGrid();
        // With a heading, three members and the new row there are 5 rows, so the last one searched
        // is 3.
        return {&pars.grid(), pars.profile().traits->name, pars.grid().Rows() - 2};
    }
    if (frmAOIet *et = m_window.aoiEdit().pane())
        return {&et->grid(), aoiedit::col::Name, et->grid().Rows() - 2};
    if (frmAOIfv *fv = m_window.aoiMonitor().pane())
        return {&fv->grid(), aoimonitor::col::Name, fv->grid().Rows() - 1};
    platform::FlexGrid *grid = fvVisible() ? m_window.fv().monitorGrid
                                           : (etVisible() ? gridOf(m_window.editTagsView()) : nullptr);
    // Without a grid the last row is 0, so there is nothing to list or select.
    return {grid, 1, grid ? grid->Rows() - 1 : 0};
}

QStringList CrossRefWiring::rowNames() const
{
    const SearchedGrid s = searchedGrid();
    QStringList names;
    // Row 0 is the heading, so list index 0 is grid row 1; selectRow() adds the 1 back. Names are
    // given untrimmed, and blank rows are kept so that the indexes stay in step.
    for (int r = 1; s.grid && r <= s.lastRow; ++r)
        names << s.grid->TextMatrix(r, s.nameCol);
    return names;
}

void CrossRefWiring::selectRow(int index)
{
    // The definition window paints its own highlight and row marker: its
    // grid marks the row as a click on the row's header does.
    auto *def = qobject_cast<aoi::frmAOID *>(m_window.forms().find(QStringLiteral("frmAOID")));
    if (def && def->isVisible()) {
        def->parGrid().markRow(index + 1);
        return;
    }
    const SearchedGrid s = searchedGrid();
    // With a last row of 3 the valid indexes are 0 to 2; anything else leaves the selection alone.
    if (!s.grid || index < 0 || index + 1 > s.lastRow)
        return;
    platform::FlexGrid &grid = *s.grid;
    grid.setRow(index + 1);
    // Selecting from column 0 to the last column marks the whole row, and setTopRow() then scrolls
    // it to the top.
    grid.setCol(0);
    grid.setColSel(grid.Cols() - 1);
    grid.setTopRow(index + 1);
}

bool CrossRefWiring::aoiEditOpen() const
{
    return m_window.aoiEdit().isOpen();
}

bool CrossRefWiring::aoiViewOpen() const
{
    return aoiEditOpen() || m_window.aoiMonitor().isOpen();
}

void CrossRefWiring::openAOIView(bool edit, const QString &aoi, const QString &name)
{
    closeCrossRef();
    if (edit)
        m_window.aoiEdit().open(aoi, name);
    else
        m_window.aoiMonitor().open(aoi, name);
}

void CrossRefWiring::closeDefinitionWindow()
{
    // Later: the dialog may have been opened from the definition window's
    // own grid menu, whose handler is still running. Unapplied edits are
    // asked about as the window's close box asks.
    QTimer::singleShot(0, this, [this] {
        // Asked when the timer fires, as the window may have gone by then. Passing this as the
        // context drops the call if the wiring is destroyed first.
        platform::FormRegistry &forms = m_window.forms();
        if (forms.isLoaded(QStringLiteral("frmAOID")))
            (void)forms.unload(QStringLiteral("frmAOID"), platform::UnloadReason::ControlMenu);
    });
}

void CrossRefWiring::memberProperties(const QString &aoi, const QString &name)
{
    (void)openMemberProperties(m_window.forms(), m_sim, &m_window.mainWindow(), {aoi, name},
                               memberHooks ? memberHooks() : aoi::MemberDialogHooks{});
}

// The free function of the same name needs its qualifier, since the plain name would find this
// member.
void CrossRefWiring::closeAOITagBrowser()
{
    (void)varnholt::closeAOITagBrowser(m_window.forms());
}

QWidget *CrossRefWiring::openAOITagBrowser(const QString &aoiName, const QPoint &topLeft)
{
    if (!m_pane)
        return nullptr;
    // The pick reopens the pane on the picked name in the scope the pane
    // shows, which the main window keeps as it keeps every scope choice.
    QPointer<frmCross> pane = m_pane;
    CrossRefReceiver target;
    // The browser can outlast the pane, so the pane is held by a QPointer and a vanished one gives
    // an empty scope.
    target.scope = [pane] { return pane ? pane->request().scope : QString(); };
    target.setMainScope = [this](const QString &scope) { m_scope = scope; };
    // Reads m_scope at the time of the pick, so a scope chosen through setMainScope must be set
    // before the reload. The reload replaces the pane the browser was opened for.
    target.reload = [this](const QString &name) { showCrossRef(0, name, m_scope); };
    frmAOITg &browser = varnholt::openAOITagBrowser(m_window.forms(), m_sim, &m_window.mainWindow(), aoiName,
                                                    crossRefBrowserReceiver(m_pane, std::move(target)));
    browser.move(topLeft);
    browser.raise();
    return &browser;
}

} // namespace varnholt
