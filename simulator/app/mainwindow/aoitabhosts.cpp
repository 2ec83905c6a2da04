/*
 * Forwards the calls of an instruction's two tabs to the parts of the main window. What both tabs
 * need sits in one template, instantiated once per host interface; the two final classes add the
 * calls of a single tab. The adapters hold nothing but the window reference, so each call looks
 * its part up afresh and the window must outlive them. Requests for new members, definitions and
 * data types travel as an OrgRequest through the organizer's hooks, while pane placement works out
 * its geometry here.
 */
#include "simulator/app/mainwindow/aoitabhosts.h"

#include "platform/controls/imagecombo.h"
#include "platform/controls/statusbar.h"
#include "simulator/app/mainwindow/crossrefhost.h"
#include "simulator/app/mainwindow/mainlayout.h"
#include "simulator/app/mainwindow/mainwindowaccess.h"
#include "simulator/app/mainwindow/organizerhooks.h"
#include "simulator/editing/windows/findwindows/searchwiring.h"
#include "simulator/app/mainwindow/workarea.h"
#include "simulator/app/organizer/nodecommands.h"
#include "simulator/app/organizer/openrout.h"
#include "simulator/editing/windows/ladderview/ladderview.h"

#include <QMainWindow>

#include <algorithm>

namespace varnholt {

namespace {

// The main window's positions count the toolbar band in.
constexpr int kToolbarBand = 28;

// What name means depends on the command: an instruction for new members and definitions, a type
// for OpenDataType. The row stays 0 unless the caller passes one, as openAOIDefinition does.
void showOrganizerRequest(MainWindowAccess &window, OrgCommand cmd, const QString &name, int row = 0)
{
    OrgRequest request;
    request.cmd = cmd;
    request.name = name;
    request.row = row;
    window.organizerHooks().show(request);
}

} // namespace

template <typename Host>
QWidget &AOITabHostAdapter<Host>::mainWindow()
{
    return m_window.mainWindow();
}

template <typename Host>
platform::FormRegistry &AOITabHostAdapter<Host>::forms()
{
    return m_window.forms();
}

template <typename Host>
QWidget *AOITabHostAdapter<Host>::ladderArea()
{
    return m_window.ladderView().parentWidget();
}

template <typename Host>
int AOITabHostAdapter<Host>::toolbarBand() const
{
    return kToolbarBand;
}

// Works in the coordinates of the view's parent, so the view must already have one, and the ladder
// must lie somewhere below that parent for mapTo to hold.
template <typename Host>
void AOITabHostAdapter<Host>::placeTabPane(QWidget &view)
{
    const QWidget &ladder = m_window.ladderView();
    const QWidget *area = view.parentWidget();
    const QPoint at = ladder.parentWidget() == area ? ladder.pos() : ladder.mapTo(area, QPoint(0, 0));
    const int top = kAOIPaneHolderTop - kToolbarBand;
    int bottom = at.y() + ladder.height();
    const QWidget &status = m_window.mainStatusBar();
    // The bar and the area need not share a parent, so both are mapped to the main window and
    // subtracted: a bar at 700 and an area starting at 100 give a bottom of 600. Without a visible
    // bar the ladder's lower edge is the limit.
    if (status.isVisible())
        bottom = status.mapTo(&m_window.mainWindow(), QPoint(0, 0)).y()
                 - area->mapTo(&m_window.mainWindow(), QPoint(0, 0)).y();
    // The floors keep the size positive in a small window, though the pane may then reach past the
    // area: 400 wide with the ladder at 250 leaves 150, so 200 is set.
    view.setGeometry(at.x(), top, std::max(200, area->width() - at.x()), std::max(150, bottom - top));
    // The layout pass raises the ladder's own parts; the pane stays above them.
    view.raise();
}

template <typename Host>
void AOITabHostAdapter<Host>::drawRoutine()
{
    m_window.routineWindow().drawRoutine();
}

template <typename Host>
QString AOITabHostAdapter<Host>::scopeText() const
{
    return m_window.scopeBoxText();
}

template <typename Host>
void AOITabHostAdapter<Host>::closeCrossRef()
{
    m_window.crossRef().closeCrossRef();
}

template <typename Host>
void AOITabHostAdapter<Host>::leaveTagViews(const QString &aoi)
{
    m_window.workArea().aoiPaneShown();
    m_window.nameInstructionScope(aoi);
}

template <typename Host>
void AOITabHostAdapter<Host>::tabStripPressed()
{
    m_window.workArea().aoiPaneTabClicked();
}

template <typename Host>
void AOITabHostAdapter<Host>::bringIOPanelToFront()
{
    // The tab that takes the other's place is laid over the I/O map too:
    // a map the student had up comes back in front, then the I/O panel.
    if (auto *map = m_window.mainWindow().findChild<QWidget *>(QStringLiteral("picIOMap")); map && map->isVisible())
        map->raise();
    m_window.bringIOPanelToFront();
}

template <typename Host>
void AOITabHostAdapter<Host>::setHourglass(bool on)
{
    m_window.setHourglass(on);
}

template <typename Host>
void AOITabHostAdapter<Host>::showAOICrossRef(const QString &aoi, const QString &name)
{
    m_window.crossRef().showAOICrossRef(aoi, name);
}

template <typename Host>
void AOITabHostAdapter<Host>::showAOIGoTo(const QString &aoi, const QString &name, bool definitionWindow)
{
    m_window.crossRef().showAOIGoTo(aoi, name, definitionWindow);
}

// The name sent is that of the instruction, not of the new member; localTag alone picks the
// command.
template <typename Host>
void AOITabHostAdapter<Host>::newMember(const QString &aoi, bool localTag)
{
    showOrganizerRequest(m_window, localTag ? OrgCommand::NewLocalTag : OrgCommand::NewParameter, aoi);
}

template <typename Host>
void AOITabHostAdapter<Host>::openAOIDefinition(const QString &aoi, int row)
{
    showOrganizerRequest(m_window, OrgCommand::OpenAOIDefinition, aoi, row);
}

template <typename Host>
void AOITabHostAdapter<Host>::openDataType(const QString &type)
{
    showOrganizerRequest(m_window, OrgCommand::OpenDataType, type);
}

template <typename Host>
void AOITabHostAdapter<Host>::findAllTags(const QString &text)
{
    m_window.search().findAllTags(text);
}

// The header declares these two instantiations extern, so the member bodies above are compiled
// here. Another host interface needs its own line, or its users fail to link.
template class AOITabHostAdapter<AOIEditWiringHost>;
template class AOITabHostAdapter<AOIMonitorWiringHost>;

// Both tabs share one selector, held by the Monitor Tags wiring, so the Edit Tags side reaches it
// and its refills through aoiMonitor().
QWidget &AOIEditHostAdapter::dataContextSelector()
{
    return m_window.aoiMonitor().selector();
}

void AOIEditHostAdapter::showDataContext(int aoiIndex)
{
    m_window.aoiMonitor().showDataContext(aoiIndex);
}

void AOIEditHostAdapter::refillDataContext(int aoiIndex, bool disable)
{
    m_window.aoiMonitor().refillDataContext(aoiIndex, disable);
}

void AOIEditHostAdapter::openMonitor(const QString &aoi, const QString &rowName)
{
    m_window.aoiMonitor().open(aoi, rowName);
}

void AOIEditHostAdapter::editFocus(const QString &context)
{
    m_window.workArea().aoiEditFocus(context);
}

void AOIMonitorHostAdapter::openEdit(const QString &aoi, const QString &rowName)
{
    m_window.aoiEdit().open(aoi, rowName);
}

void AOIMonitorHostAdapter::monitorFocus(const QString &region)
{
    m_window.workArea().aoiMonitorFocus(region);
}

void AOIMonitorHostAdapter::monitorClosed()
{
    m_window.workArea().aoiMonitorClosed();
}

void AOIMonitorHostAdapter::clearLadderParam()
{
    m_window.ladderView().ClearParam();
}

void AOIMonitorHostAdapter::openRoutine(const QString &program, const QString &routine)
{
    m_window.openRoutine(program, routine);
}

void AOIMonitorHostAdapter::selectInLadder(int rung, int elem)
{
    m_window.search().MouseUpTheSel(rung, elem);
}

} // namespace varnholt
