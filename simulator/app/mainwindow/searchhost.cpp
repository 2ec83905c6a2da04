/*
 * Answers the search code's calls by reaching through the main window's access object to the pane,
 * view or wiring that holds the thing asked for. Nearly every method is a single forward and
 * nothing is cached here, so an answer is as current as the part it comes from. Selecting a search
 * hit is the exception: it has the layout positions turned into a point, writes the selection into
 * the shared simulator state, has the ladder view select at that point and scrolls last.
 */
#include "simulator/app/mainwindow/searchhost.h"

#include "platform/gfx/surfaceview.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/editing/windows/crossrefwindow/crossrefwiring.h"
#include "simulator/app/mainwindow/mainlayout.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/app/mainwindow/namelookups.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/organizer/frmcotree.h"
#include "simulator/app/organizer/openrout.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/state/simulator.h"

#include <QScrollBar>

namespace varnholt {

QMainWindow &MainWindowSearchHost::mainWindow()
{
    return m_window.mainWindow();
}

platform::StatusBar &MainWindowSearchHost::mainStatusBar()
{
    return m_window.mainStatusBar();
}

LadderView &MainWindowSearchHost::ladderView()
{
    return m_window.ladderView();
}

void MainWindowSearchHost::setHourglass(bool on)
{
    m_window.setHourglass(on);
}

void MainWindowSearchHost::openRoutine(const QString &program, const QString &routine)
{
    m_window.openRoutine(program, routine);
}

void MainWindowSearchHost::OpenRout()
{
    // The prefix is needed: inside the class the plain name finds this member, which takes no
    // arguments. The hourglass is not touched here; a caller that wants it sets it through
    // setHourglass.
    varnholt::OpenRout(m_sim, m_window.routineWindow());
}

void MainWindowSearchHost::MouseUpTheSel(int rung, int elem)
{
    // Where the element stands is the layout pass's to say.
    LadderView &view = m_window.ladderView();
    QScrollBar &scroll = *view.picLadder().verticalScrollBar();
    // The result rests on the bar's value at this moment, so the bar may move only after
    // selectUpper has used the point.
    const FoundSelection found = foundSelection(m_sim.LadderView.Posns, rung, elem, scroll.value(), scroll.maximum(),
                                                view.picLadder().viewport()->height());
    // The rung comes from the result, the element straight from the caller. Both are stored before
    // the view is told to select.
    m_sim.Routines.RungSel = found.RungSel;
    m_sim.Routines.InstrSel = elem;
    view.selectUpper(found.point.x(), found.point.y(), m_window.editTagsShown() || m_window.monitorShown());
    if (found.scrollTo)
        scroll.setValue(*found.scrollTo);
}

bool MainWindowSearchHost::organizerVisible() const
{
    return m_window.organizer().isVisible();
}

const OrganizerTree &MainWindowSearchHost::organizerModel() const
{
    return m_window.organizer().model();
}

int MainWindowSearchHost::organizerSelectedIndex() const
{
    // The tree's node becomes an index into the organizer model's nodes. A negative index means
    // there is no such node, so test it before indexing.
    frmCOTree &org = m_window.organizer();
    return org.modelIndex(org.organizerTree().selectedNode());
}

int MainWindowSearchHost::organizerClickedIndex() const
{
    // Starts from NodeClicked() and not from the tree's selected node, so this index and
    // organizerSelectedIndex can differ.
    frmCOTree &org = m_window.organizer();
    return org.modelIndex(org.NodeClicked());
}

bool MainWindowSearchHost::editTagsShown() const
{
    return m_window.editTagsShown();
}

bool MainWindowSearchHost::monitorShown() const
{
    return m_window.monitorShown();
}

DockedTagView *MainWindowSearchHost::editTagsView() const
{
    return m_window.editTagsView();
}

MonitorTagsView &MainWindowSearchHost::fv()
{
    return m_window.fv();
}

void MainWindowSearchHost::EditTagsClick()
{
    m_window.workArea().EditTagsClick();
}

void MainWindowSearchHost::showEditTagsOf(const QString &scope)
{
    // The second argument is fixed here; users of the host cannot choose it.
    m_window.showEditTagsOf(scope, false);
}

void MainWindowSearchHost::ReplaceAlias(const QString &oldName, const QString &newName)
{
    varnholt::ReplaceAlias(m_sim.Tags.Symbols, oldName, newName);
}

bool MainWindowSearchHost::aoiEditOpen() const
{
    return m_window.aoiEdit().isOpen();
}

bool MainWindowSearchHost::aoiEditShown() const
{
    return m_window.aoiEdit().isShown();
}

frmAOIet *MainWindowSearchHost::aoiEditPane() const
{
    // The pane can be null, so test the pointer before use, as SearchWiring::goToSources does.
    return m_window.aoiEdit().pane();
}

const aoiedit::EditSession &MainWindowSearchHost::aoiEditSession()
{
    return m_window.aoiEdit().session();
}

void MainWindowSearchHost::openAOIEdit(const QString &name, bool leftMonitorTags)
{
    m_window.aoiEdit().openForSearch(name, leftMonitorTags);
}

void MainWindowSearchHost::aoiEditHitShown()
{
    m_window.aoiEdit().searchHitShown();
}

bool MainWindowSearchHost::aoiMonitorOpen() const
{
    return m_window.aoiMonitor().isOpen();
}

bool MainWindowSearchHost::aoiMonitorShown() const
{
    return m_window.aoiMonitor().isShown();
}

frmAOIfv *MainWindowSearchHost::aoiMonitorPane() const
{
    return m_window.aoiMonitor().pane();
}

const aoimonitor::MonitorSession &MainWindowSearchHost::aoiMonitorSession()
{
    return m_window.aoiMonitor().session();
}

void MainWindowSearchHost::showGoToDialog(const editor::GoToRequest &request, const QString &aoiToUse)
{
    m_window.crossRef().showGoTo(request, aoiToUse);
}

void MainWindowSearchHost::showCrossRefPane(const CrossRefStart &start)
{
    m_window.crossRef().showCrossRef(start);
}

void MainWindowSearchHost::closeCrossRefPane()
{
    m_window.crossRef().closeCrossRef();
}

} // namespace varnholt
