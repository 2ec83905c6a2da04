/*
 * Connects the cross-reference pane and the Go To dialog to the main window. The show functions
 * settle a type, a name and a scope in three members, and open() builds a new pane from them over
 * the ladder. Actions that leave for another view, such as opening a routine or editing a tag,
 * close the pane first and then turn to the host or a hook. Closing also restores the window title
 * and uncovers the data context. The grid functions number names from 0 while grid rows count from
 * 1, so rowNames and selectRow have to keep the same shift.
 */
#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/formregistry.h"
#include "simulator/aoi/windows/aoibrowserwindow/frmaoitg.h"
#include "simulator/editing/crossref/refscan.h"
#include "simulator/editing/editor/laddercommands.h"
#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "simulator/state/simulator.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>

namespace varnholt {

namespace {

const QString kCaptionSuffix = QStringLiteral(" - [Cross Reference]");

} // namespace

CrossRefWiring::CrossRefWiring(Simulator &sim, CrossRefWiringHost &host, QObject *parent)
    : QObject(parent), m_sim(sim), m_host(host)
{
}

// Fields that start leaves out keep their value from the call before. Without show the values are
// only remembered for a later opening.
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

// With no scope given, a tag (type 0) gets the one tagScope finds and other types keep the last
// scope. value_or yields a plain QString, so the call goes to the overload above and not back into
// this one.
void CrossRefWiring::showCrossRef(int typeToShow, const QString &name, const std::optional<QString> &scope)
{
    showCrossRef(typeToShow, name, scope.value_or(typeToShow == 0 ? tagScope(name) : m_scope));
}

void CrossRefWiring::showLastTypeCrossRef(const QString &name)
{
    // An open pane is asked first, because the user may have changed the type in it; otherwise the
    // type saved by closeCrossRef counts.
    const int type = m_pane ? m_pane->request().TypeToShow : m_lastShownType;
    showCrossRef(type, name, m_scope);
}

QString CrossRefWiring::tagScope(const QString &tag) const
{
    // A program's own tag is searched in that program; any other name over
    // the whole controller.
    const QString program = m_sim.Routines.Organizer.LatestProg;
    const QString root = crossref::tagRoot(tag.trimmed()).toString();
    const StagingRecords &st = m_sim.TagStaging;
    // TagData and TagData2 are read with the same index, name from one and scope from the other,
    // and record 0 is passed over. With no program chosen nothing can match, so the project name
    // is returned.
    for (std::size_t i = 1; i < st.readable(); ++i)
        if (st.TagData[i].Name == root && st.TagData2[i].Scope == program && !program.isEmpty())
            return program;
    return m_sim.ProjectName;
}

void CrossRefWiring::showTagCrossRef(const QString &tag)
{
    // The controller's scope is passed on as the project name, the same form tagScope returns for
    // it.
    const QString scope = m_sim.ProgTagsVisible == kControllerScope ? m_sim.ProjectName : m_sim.ProgTagsVisible;
    showCrossRef(0, tag, scope);
}

void CrossRefWiring::showLadderCrossRef(int typeToShow, const QString &name)
{
    const QString rout = m_sim.Routines.Organizer.LatestRout;
    // Not empty when the open routine belongs to an Add-On Instruction. The instruction then takes
    // the program's place as the scope.
    const QString aoi = crossref::instructionNameRule(rout);
    if (typeToShow == 0)
        showCrossRef(0, name, aoi.isEmpty() ? tagScope(name) : aoi);
    else if (typeToShow == 2)
        showCrossRef(2, crossref::routineNameRule(name.isEmpty() ? rout : name),
                     aoi.isEmpty() ? m_sim.Routines.Organizer.LatestProg : aoi);
    else
        showCrossRef(typeToShow, name, m_scope);
}

void CrossRefWiring::showNodeCrossRef(int crossRefType, const QString &name, const QString &program)
{
    // The module list is asked before crossRefType: a name found there is shown as type 7 even
    // when the caller passed 2.
    const QStringList modules = crossref::nameList(m_sim, crossref::RefType::Module, {});
    if (modules.contains(name))
        showCrossRef(7, name, m_scope);
    else if (crossRefType == 2)
        showCrossRef(2, name, program);
    else
        showCrossRef(crossRefType, name, m_scope);
}

void CrossRefWiring::showAOICrossRef(const QString &aoi, const QString &name)
{
    showCrossRef(0, name.trimmed(), aoi);
}

void CrossRefWiring::open()
{
    // Runs even when the pane is only to show something else, so the title suffix and the data
    // context start from their closed state.
    closeCrossRef();
    // The old pane goes at the next turn of the event loop; the new one is
    // a fresh child, so no state of a closed pane is ever read again.
    QWidget &ladder = m_host.ladderView();
    QWidget *area = ladder.parentWidget() ? ladder.parentWidget() : &m_host.mainWindow();
    m_pane = new frmCross(m_sim, *this, area);
    relayout();
    // An empty scope for a tag is replaced by the project name for this load only; m_scope itself
    // stays empty.
    m_pane->Form_Load({m_typeToShow, m_name, m_scope.isEmpty() && m_typeToShow == 0 ? m_sim.ProjectName : m_scope});
    m_pane->show();
    m_pane->raise();
    // The monitor view's selector sits above the ladder area, over the pane.
    m_host.coverDataContext(true);
    QMainWindow &main = m_host.mainWindow();
    if (!main.windowTitle().endsWith(kCaptionSuffix))
        main.setWindowTitle(main.windowTitle() + kCaptionSuffix);
}

// May be called with no pane open; then only the title is checked for the suffix.
void CrossRefWiring::closeCrossRef()
{
    if (m_pane) {
        m_pane->hide();
        // A type chosen in the pane is the type it showed last.
        m_lastShownType = m_pane->request().TypeToShow;
        // Deferred, because the call may come from one of the pane's own handlers, which must be
        // able to finish. Clearing m_pane at once makes the rest of this turn see no pane.
        m_pane->deleteLater();
        m_pane = nullptr;
        m_host.coverDataContext(false);
    }
    QMainWindow &main = m_host.mainWindow();
    const QString title = main.windowTitle();
    if (title.endsWith(kCaptionSuffix))
        main.setWindowTitle(title.left(title.size() - kCaptionSuffix.size()));
}

void CrossRefWiring::relayout()
{
    if (!m_pane)
        return;
    const QWidget &ladder = m_host.ladderView();
    const QWidget *area = m_pane->parentWidget();
    // pos() counts from the ladder's parent and fits only when the pane shares that parent.
    // Otherwise mapTo converts the corner, which needs area to be an ancestor of the ladder.
    const QPoint at = ladder.parentWidget() == area ? ladder.pos() : ladder.mapTo(area, QPoint(0, 0));
    // Reaches to the right edge of the area, not just of the ladder: in an area 1000 wide with the
    // ladder at x 250 the pane is 750 wide. The minimums of 200 and 150 win even where the pane
    // then passes the edge.
    m_pane->setGeometry(at.x(), at.y(), std::max(200, area->width() - at.x()), std::max(150, ladder.height()));
    // The instruction panes it covers are placed again before it, which
    // raises them; the pane stays in front of what it was opened over.
    m_pane->raise();
}

void CrossRefWiring::showGoTo(const editor::GoToRequest &request, const QString &aoiToUse)
{
    frmGoTo dlg(m_sim, *this, &m_host.mainWindow());
    dlg.open(request, aoiToUse);
    platform::dialogs().runModal(dlg);
}

void CrossRefWiring::showTagGoTo(const QString &tag)
{
    editor::GoToRequest r;
    r.PasstxtSet = r.txtSet = tag.trimmed();
    r.list = {"Cross Reference", "Edit", "Monitor", "Properties", "Tag"};
    // The position of "Tag" in the list, counted from 0.
    r.selected = 4;
    showGoTo(r);
}

void CrossRefWiring::showAOIGoTo(const QString &aoi, const QString &name, bool definitionWindow)
{
    editor::GoToRequest r;
    r.PasstxtSet = r.txtSet = name.trimmed();
    if (definitionWindow) {
        r.list = {"Cross Reference", "Edit", "Monitor", "Tag"};
        // Without "Properties" the list is one shorter, so "Tag" moves from 4 to 3.
        r.selected = 3;
    } else {
        r.list = {"Cross Reference", "Edit", "Monitor", "Properties", "Tag"};
        r.selected = 4;
    }
    showGoTo(r, aoi);
}

bool CrossRefWiring::openRoutine(const QString &program, const QString &routine)
{
    // Refused before anything is closed, so the pane stays open when the routine cannot be opened
    // now.
    if (m_sim.COTree.OpeningRoutine || m_host.workAreaBusy())
        return false;
    closeCrossRef();
    m_host.openRoutine(program, routine);
    const OrganizerPick &pick = m_sim.Routines.Organizer;
    // Success is read back from the organizer: the routine counts as open only if the pick now
    // names it and CurrentRout is above 0.
    return pick.LatestProg == program && pick.LatestRout == routine && pick.CurrentRout > 0;
}

void CrossRefWiring::MouseUpTheSel(int rung, int elem)
{
    m_host.MouseUpTheSel(rung, elem);
}

void CrossRefWiring::editTags(const QString &tag)
{
    closeCrossRef();
    // A hook, when set, takes over the whole action. Otherwise the tag travels through
    // ClickedOnTag, set between the host's two clicks.
    if (editTag) {
        editTag(tag);
        return;
    }
    m_host.editTagsClick();
    m_sim.ClickedOnTag = tag;
    m_host.clickEditTagsTag();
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
    return m_host.etVisible();
}

bool CrossRefWiring::fvVisible() const
{
    return m_host.fvVisible();
}

bool CrossRefWiring::ladderVisible() const
{
    // Both grids are checked too, since Qt's isVisible stays true for a widget that is merely
    // covered by another.
    return !etVisible() && !fvVisible() && m_host.ladderView().isVisible();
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
    (void)showTagProperties(m_sim, tag, &m_host.mainWindow(), nullptr);
}

void CrossRefWiring::routineProperties()
{
    const OrganizerPick &pick = m_sim.Routines.Organizer;
    const QString aoi = crossref::instructionNameRule(pick.LatestRout);
    // The first argument is an instruction or a program; the last one tells the host which.
    m_host.routineProperties(aoi.isEmpty() ? pick.LatestProg : aoi, crossref::routineNameRule(pick.LatestRout),
                             !aoi.isEmpty());
}

// Gives the number of the END rung in the selected routine: with 5 stored rungs, 0 to 4, it
// returns 5. Programs and routines count from 1, and a selection outside the table gives -1.
int CrossRefWiring::lastRung() const
{
    const LadderState &lad = m_sim.Routines;
    if (lad.ProgNo < 1 || std::size_t(lad.ProgNo) >= lad.RungCounts.size())
        return -1;
    const std::vector<int> &counts = lad.RungCounts[std::size_t(lad.ProgNo)];
    if (lad.RoutNo < 1 || std::size_t(lad.RoutNo) >= counts.size())
        return -1;
    return counts[std::size_t(lad.RoutNo)]; // the END rung follows the stored ones
}

// Picks the grid by precedence: an instruction's grid, then Monitor Tags, then Edit Tags. With
// none shown the grid is null and lastRow 0, which callers must check before using it.
CrossRefWiring::SearchedGrid CrossRefWiring::searchedGrid() const
{
    if (const std::optional<SearchedGrid> pane = m_host.instructionGrid())
        return *pane;
    platform::FlexGrid *grid = fvVisible() ? m_host.monitorTagsGrid() : (etVisible() ? m_host.editTagsGrid() : nullptr);
    return {grid, 1, grid ? grid->Rows() - 1 : 0};
}

QStringList CrossRefWiring::rowNames() const
{
    const SearchedGrid s = searchedGrid();
    QStringList names;
    // Starts below the header row, so names[0] belongs to row 1. A null grid gives an empty list.
    for (int r = 1; s.grid && r <= s.lastRow; ++r)
        names << s.grid->TextMatrix(r, s.nameCol);
    return names;
}

void CrossRefWiring::selectRow(int index)
{
    // The definition window paints its own highlight and row marker.
    if (m_host.markDefinitionRow(index + 1))
        return;
    const SearchedGrid s = searchedGrid();
    // Index 4 means row 5, so lastRow must be at least 5.
    if (!s.grid || index < 0 || index + 1 > s.lastRow)
        return;
    platform::FlexGrid &grid = *s.grid;
    grid.setRow(index + 1);
    // From column 0 to the last one, so the whole row is highlighted.
    grid.setCol(0);
    grid.setColSel(grid.Cols() - 1);
    grid.setTopRow(index + 1);
}

bool CrossRefWiring::aoiEditOpen() const
{
    return m_host.aoiEditOpen();
}

bool CrossRefWiring::aoiViewOpen() const
{
    return aoiEditOpen() || m_host.aoiMonitorOpen();
}

void CrossRefWiring::openAOIView(bool edit, const QString &aoi, const QString &name)
{
    closeCrossRef();
    if (edit)
        m_host.openAOIEdit(aoi, name);
    else
        m_host.openAOIMonitor(aoi, name);
}

void CrossRefWiring::closeDefinitionWindow()
{
    // Later: the dialog may have been opened from the definition window's
    // own grid menu, whose handler is still running. Unapplied edits are
    // asked about as the window's close box asks.
    QTimer::singleShot(0, this, [this] {
        platform::FormRegistry &forms = m_host.forms();
        if (forms.isLoaded(QStringLiteral("frmAOID")))
            (void)forms.unload(QStringLiteral("frmAOID"), platform::UnloadReason::ControlMenu);
    });
}

void CrossRefWiring::memberProperties(const QString &aoi, const QString &name)
{
    m_host.memberProperties(aoi, name);
}

// The varnholt:: prefix is needed to reach the free function, because the bare name would find
// this member.
void CrossRefWiring::closeAOITagBrowser()
{
    (void)varnholt::closeAOITagBrowser(m_host.forms());
}

QWidget *CrossRefWiring::openAOITagBrowser(const QString &aoiName, const QPoint &topLeft)
{
    if (!m_pane)
        return nullptr;
    // The pick reopens the pane on the picked name in the scope the pane
    // shows, which the main window keeps as it keeps every scope choice.
    QPointer<frmCross> pane = m_pane;
    CrossRefReceiver target;
    // The pane may be deleted while the browser is still open; the QPointer then gives an empty
    // scope in place of a dangling read.
    target.scope = [pane] { return pane ? pane->request().scope : QString(); };
    target.setMainScope = [this](const QString &scope) { m_scope = scope; };
    // Reads m_scope when it runs, so a scope passed to setMainScope beforehand is the one
    // searched.
    target.reload = [this](const QString &name) { showCrossRef(0, name, m_scope); };
    frmAOITg &browser = varnholt::openAOITagBrowser(m_host.forms(), m_sim, &m_host.mainWindow(), aoiName,
                                                    crossRefBrowserReceiver(m_pane, std::move(target)));
    browser.move(topLeft);
    browser.raise();
    return &browser;
}

} // namespace varnholt
