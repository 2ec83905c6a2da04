#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"

#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"
#include "platform/controls/controlstatus.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/imagecombo.h"
#include "platform/controls/statusbar.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/keycodes.h"
#include "platform/images/images.h"
#include "simulator/ladder/model/aoicalls.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/ladder/scan/scandriver.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"

#include <QLabel>
#include <QToolButton>

#include <memory>
#include <utility>

namespace varnholt {

namespace {

const QString kFormName = QStringLiteral("frmAOIfv");
constexpr int kSelectorWidth = 230;
constexpr int kSelectorHeight = 22;

} // namespace

void ShowDC(DataContextControls &controls, const QString &Activity)
{
    controls.enabled = true;
    if (Activity == u"Hide") {
        controls.visible = false;
    } else if (Activity == u"Above") {
        controls.ImageCombo1 = {406, 162};
        controls.picDataC = {306, 165};
        controls.cmdDataC = {638, 166};
        controls.visible = true;
    } else if (Activity == u"RHS") {
        controls.ImageCombo1 = {698, 36};
        controls.picDataC = {608, 40};
        controls.cmdDataC = {928, 40};
        controls.visible = true;
    }
}

AOIMonitorWiring::AOIMonitorWiring(Simulator &sim, AOIMonitorWiringHost &host)
    : QObject(&host.mainWindow()), m_sim(sim), m_host(host), m_values(sim)
{
    QWidget *area = m_host.ladderArea();
    m_selector = new platform::ImageCombo(area ? area : &m_host.mainWindow());
    m_selector->setObjectName(QStringLiteral("ImageCombo1"));
    m_selector->resize(kSelectorWidth, kSelectorHeight);
    m_selector->hide();
    connect(m_selector, &platform::ImageCombo::click, this, &AOIMonitorWiring::selectorClicked);
    // Enter does nothing on the selector; the arrow keys pick as a click
    // does, once the combo has moved to the entry.
    connect(m_selector, &platform::ImageCombo::keyDown, this, [this](int &keyCode, int) {
        if (keyCode == platform::keys::Return)
            keyCode = 0;
        else if (keyCode == platform::keys::Up || keyCode == platform::keys::Down)
            QMetaObject::invokeMethod(this, &AOIMonitorWiring::selectorClicked, Qt::QueuedConnection);
    });
    // Left of the selector, its caption.
    m_picture = new QLabel(area ? area : &m_host.mainWindow());
    m_picture->setObjectName(QStringLiteral("picDataC"));
    m_picture->setPixmap(platform::images::picturePixmap(QStringLiteral("DATACONTEXT")));
    m_picture->adjustSize();
    m_picture->hide();
    // Beside the selector: go to the ladder rung of the call it shows.
    m_goToCall = new QToolButton(area ? area : &m_host.mainWindow());
    m_goToCall->setObjectName(QStringLiteral("cmdDataC"));
    m_goToCall->setArrowType(Qt::RightArrow);
    m_goToCall->setToolTip(QStringLiteral("Go to the call of this instance"));
    m_goToCall->resize(kSelectorHeight, kSelectorHeight);
    m_goToCall->hide();
    connect(m_goToCall, &QToolButton::clicked, this, &AOIMonitorWiring::goToSelectedCall);
}

AOIMonitorWiring::~AOIMonitorWiring() = default;

frmAOIfv *AOIMonitorWiring::pane() const
{
    return qobject_cast<frmAOIfv *>(m_host.forms().find(kFormName));
}

bool AOIMonitorWiring::isOpen() const
{
    return pane() != nullptr;
}

bool AOIMonitorWiring::isShown() const
{
    const frmAOIfv *view = pane();
    return view && view->isVisible();
}

bool AOIMonitorWiring::showsKey(const QWidget *receiver, const QString &key) const
{
    frmAOIfv *view = paneWithKey(pane(), receiver);
    return view && view->showsKey(key);
}

bool AOIMonitorWiring::runKey(const QWidget *receiver, const QString &key)
{
    frmAOIfv *view = paneWithKey(pane(), receiver);
    return view && view->runKey(key);
}

void AOIMonitorWiring::open(const QString &aoiName, const QString &clickedOnTag)
{
    unloadAOITabPane(m_host, kFormName);
    m_session.NameComingIn = aoiName;
    m_session.ClickedOnTag = clickedOnTag;
    (void)showAOITabPane<frmAOIfv>(
        m_host, kFormName, *m_selector,
        [this](QWidget *area) { return std::make_unique<frmAOIfv>(m_sim, m_session, m_values, *this, area); },
        [this] { relayout(); });
}

void AOIMonitorWiring::relayout()
{
    frmAOIfv *view = pane();
    if (!view || !view->parentWidget())
        return;
    m_host.placeTabPane(*view);
    if (m_controls.visible) {
        m_selector->move(m_controls.ImageCombo1 - QPoint(0, m_host.toolbarBand()));
        m_selector->raise();
    }
    syncGoToCall();
}

void AOIMonitorWiring::closeTagViews()
{
    // The work area leaves its tag view, closing its editors first; the
    // scope box names the instruction.
    m_host.leaveTagViews(m_session.NameComingIn);
}

void AOIMonitorWiring::unloadOtherPanes()
{
    unloadOtherAOITabPanes(m_host, QStringLiteral("frmAOIet"));
}

// The selector where ShowDC put its controls, shown unless a window covers it.
void AOIMonitorWiring::placeSelector()
{
    m_selector->setEnabled(m_controls.enabled);
    m_selector->setVisible(m_controls.visible && !m_covered);
    if (m_covered)
        m_shownWhenCovered = m_controls.visible;
    m_selector->move(m_controls.ImageCombo1 - QPoint(0, m_host.toolbarBand()));
    m_selector->raise();
    syncGoToCall();
}

void AOIMonitorWiring::syncGoToCall()
{
    m_picture->move(m_controls.picDataC - QPoint(0, m_host.toolbarBand()));
    m_picture->setVisible(!m_selector->isHidden());
    if (m_picture->isVisible())
        m_picture->raise();
    m_goToCall->move(m_controls.cmdDataC - QPoint(0, m_host.toolbarBand()));
    m_goToCall->setVisible(!m_selector->isHidden());
    // Only a call can be gone to: the definition entry has no rung.
    m_goToCall->setEnabled(m_selector->isEnabled() && selectedContextCall(m_sim) != nullptr);
    if (m_goToCall->isVisible())
        m_goToCall->raise();
}

void AOIMonitorWiring::goToSelectedCall()
{
    const AOICallRecord *shown = selectedContextCall(m_sim);
    if (!shown)
        return;
    const AOICallRecord call = *shown;
    m_goToCall->setEnabled(false);
    m_host.clearLadderParam();
    // The routine that holds the call opens, an ordinary one, so the
    // selector goes and the ladder is white and editable again.
    m_host.openRoutine(ProgName4No(m_sim, call.Prog), RoutName4No(m_sim, call.Prog, call.Rout));
    m_host.selectInLadder(call.Rung, call.Elem);
}

void AOIMonitorWiring::showDataContext(int aoiIndex)
{
    ShowDC(m_controls, QStringLiteral("Above"));
    if (aoiIndex > 0) {
        MakeAOIList(m_sim, aoiIndex);
        fillSelector();
    }
    placeSelector();
}

void AOIMonitorWiring::showRoutineDataContext(int aoiIndex)
{
    // Beside the tab of the ladder: the definition and the instances whose
    // values the instruction's routine shows.
    ShowDC(m_controls, QStringLiteral("RHS"));
    MakeAOIList(m_sim, aoiIndex);
    fillSelector();
    placeSelector();
}

void AOIMonitorWiring::editMenuState(const QString &region)
{
    m_host.monitorFocus(region);
}

void AOIMonitorWiring::editMenuReleased()
{
    m_host.monitorClosed();
}

void AOIMonitorEditTarget::run(EditOperation op)
{
    frmAOIfv *view = m_wiring.pane();
    if (op == EditOperation::CopyParams && view && view->isVisible())
        (void)view->CopySelectedRows();
}

void AOIMonitorDialogViews::RefreshPropertiesDialog(const QString & /*TagText*/)
{
    (void)refreshMemberProperties(m_host.forms(), m_session.NameComingIn);
}

void AOIMonitorDialogViews::RefreshDefinitionEditor(const QString & /*TagText*/)
{
    // The open window is loaded for this view's instruction, whichever it
    // showed, on the same place and tab page.
    auto *definition = qobject_cast<aoi::frmAOID *>(m_host.forms().find(QStringLiteral("frmAOID")));
    if (!definition || !definition->isVisible())
        return;
    const auto &defns = m_sim.Types.AOIDefns;
    for (std::size_t i = 1; i < defns.size(); ++i) {
        if (defns[i][defnfield::Name].compare(m_session.NameComingIn, Qt::CaseInsensitive) != 0)
            continue;
        m_host.setHourglass(true);
        // Unapplied edits there are asked about first; Cancel keeps them.
        (void)definition->PrepareAOI(i);
        m_host.setHourglass(false);
        return;
    }
}

void AOIMonitorWiring::hideDataContext()
{
    m_host.monitorClosed();
    ShowDC(m_controls, QStringLiteral("Hide"));
    m_selector->hide();
    m_covered = m_shownWhenCovered = false;
    // The ladder view reads a selector with entries as shown: an instance
    // left selected would grey a routine opened after the view.
    m_sim.Routines.DataContext = DataContextSelector{{DataContextEntry{}}, 0};
    m_selector->clear();
    syncGoToCall();
}

void AOIMonitorWiring::refillDataContext(int aoiIndex, bool disable)
{
    if (aoiIndex > 0) {
        MakeAOIList(m_sim, aoiIndex);
        fillSelector();
    }
    if (disable) {
        m_controls.enabled = false;
        m_selector->setEnabled(false);
    }
    syncGoToCall();
}

void AOIMonitorWiring::crossReference(const QString &aoi, const QString &name)
{
    m_host.showAOICrossRef(aoi, name);
}

void AOIMonitorWiring::goTo(const QString &aoi, const QString &name)
{
    m_host.showAOIGoTo(aoi, name, false);
}

void AOIMonitorWiring::tabSwitched(bool toEdit, const QString &aoi, const QString &rowName)
{
    if (!toEdit) {
        // "Monitor Tags" stays: nothing is laid over the map or the panel.
        m_host.tabStripPressed();
        return;
    }
    m_host.openEdit(aoi, rowName);
    aoiTabClicked(m_host);
}

bool AOIMonitorWiring::rowCommandShown(aoimonitor::RowCommand command) const
{
    return command == aoimonitor::RowCommand::EditTag || sharedRowCommandShown(m_rowWindows, command);
}

void AOIMonitorWiring::runRowCommand(aoimonitor::RowCommand command, const QString &aoi, int aoiIndex,
                                     const aoimonitor::MenuRow &row)
{
    if (command == aoimonitor::RowCommand::EditTag) {
        // The same hand-over as the tab strip's: this view goes, the Edit
        // Tags tab of the instruction shows the row.
        m_host.openEdit(aoi, row.name);
        m_host.bringIOPanelToFront();
        return;
    }
    runSharedRowCommand(m_sim, m_host, m_rowWindows, command, aoi, aoiIndex, row, dataContextShown());
}

void AOIMonitorWiring::coverDataContext(bool covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    if (covered) {
        m_shownWhenCovered = !m_selector->isHidden();
        m_selector->hide();
        syncGoToCall();
        return;
    }
    m_selector->setVisible(m_shownWhenCovered && isShown());
    if (m_selector->isVisible())
        m_selector->raise();
    m_shownWhenCovered = false;
    syncGoToCall();
}

bool AOIMonitorWiring::selectorHolds(const QWidget *w) const
{
    return w && (w == m_selector || m_selector->isAncestorOf(w));
}

bool AOIMonitorWiring::dataContextShown() const
{
    return m_selector->isEnabled() && (m_covered ? m_shownWhenCovered : m_selector->isVisible());
}

void AOIMonitorWiring::fillSelector()
{
    // Each entry stands for the call record of its position (the
    // definition first); the context is read from that record, never
    // parsed back from the entry's text.
    m_selector->clear();
    const DataContextSelector &dc = m_sim.Routines.DataContext;
    for (std::size_t i = 1; i < dc.entries.size(); ++i) {
        const DataContextEntry &e = dc.entries[i];
        const QString key = e.key.isEmpty() ? QStringLiteral("d%1").arg(i) : e.key;
        platform::checkFixedKey(m_selector->add(key, e.text, 0));
    }
    platform::checkFixedKey(m_selector->select(dc.selected));
    syncGoToCall();
}

void AOIMonitorWiring::selectorClicked()
{
    m_sim.Routines.DataContext.selected = m_selector->selectedIndex();
    syncGoToCall();
    // Every loaded pane of the two tabs, the Edit Tags view too, takes the
    // instruction the scope box names and is filled again for the pick.
    const QString scope = m_host.scopeText();
    platform::FormRegistry &forms = m_host.forms();
    const QStringList names = forms.loadedNames();
    const QList<QWidget *> windows = forms.loadedWindows();
    bool served = false;
    for (qsizetype i = 0; i < names.size() && i < windows.size(); ++i) {
        if (!names[i].contains(u"frmAOIet") && !names[i].contains(u"frmAOIfv"))
            continue;
        if (auto *view = dynamic_cast<DataContextPane *>(windows[i])) {
            view->takeDataContext(scope);
            served = true;
        }
    }
    // Without a pane, the instruction's routine on view shows the chosen
    // instance's values.
    if (!served)
        m_host.drawRoutine();
}

void AOIMonitorWiring::refreshAfterScan()
{
    frmAOIfv *view = pane();
    if (!view || !view->isVisible())
        return;
    // A read that failed leaves the rows below it for the next pass; the
    // scan goes on either way.
    const aoimonitor::RefreshOutcome outcome = view->UpdateAOIfvValue();
    if (outcome.failed)
        view->grid().Refresh();
}

bool AOIMonitorValueViews::monitorVisible() const
{
    return m_wiring.isShown();
}

void AOIMonitorValueViews::showMonitorValue(const QString &rowName, const QString &value)
{
    if (frmAOIfv *view = m_wiring.pane(); view && view->isVisible())
        (void)view->showDefault(rowName, value);
}

void connectAOIMonitorToScan(AOIMonitorWiring &wiring, ScanDriver &driver)
{
    driver.afterSegment = [&wiring, before = std::move(driver.afterSegment)] {
        wiring.refreshAfterScan();
        if (before)
            before();
    };
}

} // namespace varnholt
